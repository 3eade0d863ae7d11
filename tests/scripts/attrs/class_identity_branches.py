# `x.__class__ is T` and `is not` as the condition of an if, a while and
# an and/or chain, x a local: plain built-in values of every kind, the
# kinds that share a record (set and frozenset, int and bool), subclasses
# of tuple and set, classes whose __class__ is a property or a plain class
# attribute, T a shadowed builtin name (a global and a local called
# `tuple`), and the errors of an unbound local or a right side that fails.
class Tup(tuple):
    pass


class Bag(set):
    pass


class Claims:
    __class__ = property(lambda self: str)


class Says(list):
    __class__ = tuple


values = [None, True, 0, 2 ** 70, 1.5, "s", b"b", (1,), [1], {1: 2}, {1}, frozenset({1}),
          Tup((1,)), Bag({1}), Claims(), Says([7]), len, Tup]
kinds = [int, bool, float, str, bytes, tuple, list, dict, set, frozenset, type, Tup, Bag]


def branch(v, t):
    if v.__class__ is t:
        return "is"
    elif not (v.__class__ is t):
        return "not"
    return "never"


def negated(v, t):
    if v.__class__ is not t:
        return True
    return False


def chained(v):
    if v.__class__ is int or v.__class__ is float:
        return "number"
    if v.__class__ is not str and v.__class__ is not bytes:
        return "other"
    return "text"


def looped(v):
    n = 0
    while v.__class__ is tuple and n < 3:
        n += 1
        v = v[0] if n == 2 else v
    return n


for v in values:
    row = "".join("1" if branch(v, t) == "is" else "0" for t in kinds)
    assert all(negated(v, t) == (branch(v, t) == "not") for t in kinds)
    print(type(v).__name__, row, chained(v), looped(v) if v.__class__ is tuple else "-")


# The right side is read after the left: it may rebind the local.
def rebinds():
    x = "a"
    if x.__class__ is (x := 5).__class__:
        return "same", x
    return "differ", x


print(*rebinds())

# A global called `tuple`, then a local one.
tuple = list


def shadow_global(v):
    if v.__class__ is tuple:
        return "global list"
    return "not"


def shadow_local(v, tuple=dict):
    if v.__class__ is tuple:
        return "local dict"
    return "not"


print(shadow_global([1]), shadow_global((1,)), shadow_local({}), shadow_local([]))
del tuple


def unbound():
    if x.__class__ is int:
        return 1
    x = 1


def fails(v):
    if v.__class__ is missing_name:
        return 1


def raises_inside(v):
    if v.__class__ is [][0]:
        return 1


for call, arg in ((unbound, None), (fails, 1), (fails, Claims()), (raises_inside, "s")):
    try:
        call(*([] if arg is None else [arg]))
    except Exception as e:
        print(call.__name__, type(e).__name__, e)
