# Calls that pass exactly the callee's parameters, positionally: the
# callee is the one read before the arguments ran, its other locals start
# unbound, and the shapes that need the binder (generators, *args,
# keyword-only, more locals than fit on the stack) still get it. The calls
# are made from function bodies, whose call sites are compiled.


def original(a, b):
    return ("original", a, b)


def rebind():
    global original
    original = lambda a, b: ("replacement", a, b)
    return 2


def drop():
    global original
    del original
    return 3


def swaps():
    print(original(1, rebind()))
    print(original(1, 2))
    print(original(drop(), 4))
    try:
        original(1, 2)
    except NameError as e:
        print("NameError", e)


swaps()


def late(x):
    if x:
        y = 1
    return y


def none():
    return z


z = "global z"


def unbound():
    for fn, arg in [(late, 1), (late, 0), (none, None)]:
        try:
            print(fn.__name__, fn(arg) if arg is not None else fn())
        except UnboundLocalError as e:
            print(fn.__name__, "UnboundLocalError", e)


unbound()


def gen(a, b):
    yield a
    yield b


def star(a, *rest):
    return a, rest


def kwonly(a, *, b="kw"):
    return a, b


def captured(x):
    return lambda: x


def withdefault(a, b=10):
    return a + b


# A frame too large for the stack: seventy locals.
names = ", ".join("v%d" % i for i in range(70))
exec("def wide(a, b):\n    %s = range(70)\n    return a + b + v69\n" % names)


def shapes():
    withdefault.__defaults__ = (100,)
    print(list(gen(1, 2)), star(1), kwonly(1), captured(5)(), withdefault(1, 2), withdefault(1))
    print(wide(1, 2))


shapes()


def count(n):
    return 0 if n == 0 else 1 + count(n - 1)


def depth():
    print(count(500))
    try:
        count(5000)
    except RecursionError as e:
        print("RecursionError", e)
    print(count(900))


depth()
