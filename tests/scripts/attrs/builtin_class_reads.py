# v.__class__ of built-in values at one site, from a local and from an
# expression: plain kinds, the collections' dict kinds, subclasses of
# built-in types (with and without their own __class__ or
# __getattribute__), records that are not plain values, and the errors
# of an unbound local or an operand that fails.
import collections
import math


class S(str):
    pass


class OwnClass(int):
    __class__ = property(lambda self: "own __class__")


class Takes(list):
    def __getattribute__(self, name):
        return "took " + name


Pair = collections.namedtuple("Pair", "a b")


def f():
    pass


values = [
    None, True, 7, 2 ** 80, -2.5, "text", b"raw", bytearray(b"x"), [1], (1, 2), {}, {1}, frozenset({2}),
    1j, range(3), slice(1, 2), ..., NotImplemented,
    collections.OrderedDict(), collections.defaultdict(int), collections.Counter("aab"), collections.deque(),
    Pair(1, 2), S("s"), OwnClass(3), Takes(),
    f, len, str, math, S, [].append, (x for x in ()),
]


def of_local(v):
    return v.__class__


def of_item(vs, i):
    return vs[i].__class__


for i, v in enumerate(values):
    a, b = of_local(v), of_item(values, i)
    print(i, a if isinstance(a, str) else a.__name__, a is b)


def kinds(vs):
    # The type tests the way the application writes them.
    out = []
    for v in vs:
        c = v.__class__
        if c is str:
            out.append("str")
        elif c is int or c is float:
            out.append("number")
        elif c is list or c is tuple:
            out.append("sequence")
        else:
            out.append("other")
    return out


print(kinds(["a", S("b"), 1, True, 2.0, [], (), Pair(1, 2), {}, None]))


def unbound():
    if False:
        v = 1
    return v.__class__


def failing(d):
    return d["missing"].__class__


for fn, arg in ((unbound, None), (failing, {})):
    try:
        fn() if arg is None else fn(arg)
    except Exception as e:
        print(type(e).__name__, e)

# A module-level read goes the same way.
print([v.__class__.__name__ for v in (1, "", [], {})])
print(getattr(math, "__class__").__name__, getattr(math, "__cl" + "ass__") is type(math))
