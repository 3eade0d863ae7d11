# Calls of functions with a *args parameter and positionals only bind the
# surplus into a fresh tuple, as the general binder does; too few, named
# arguments and defaults still take the binder and its messages.
def rest(*args):
    return args


def lead(a, *more):
    return (a, more)


def two(a, b=7, *more):
    return (a, b, more)


def kw(a, *more, k=5):
    return (a, more, k)


def kws(a, *more, **named):
    return (a, more, sorted(named.items()))


calls = [
    ("rest()", lambda: rest()),
    ("rest(1)", lambda: rest(1)),
    ("rest(1, 'x', None)", lambda: rest(1, "x", None)),
    ("lead(1)", lambda: lead(1)),
    ("lead(1, 2, 3)", lambda: lead(1, 2, 3)),
    ("lead()", lambda: lead()),
    ("lead(a=1)", lambda: lead(a=1)),
    ("lead(1, a=2)", lambda: lead(1, a=2)),
    ("lead(*[1, 2])", lambda: lead(*[1, 2])),
    ("two(1)", lambda: two(1)),
    ("two(1, 2)", lambda: two(1, 2)),
    ("two(1, 2, 3, 4)", lambda: two(1, 2, 3, 4)),
    ("kw(1, 2)", lambda: kw(1, 2)),
    ("kw(1, 2, k=3)", lambda: kw(1, 2, k=3)),
    ("kws(1, 2, z=3)", lambda: kws(1, 2, z=3)),
    ("kws(1)", lambda: kws(1)),
    ("(lambda *a: a)(4, 5)", lambda: (lambda *a: a)(4, 5)),
    ("(lambda x, *a: (x, a))(4)", lambda: (lambda x, *a: (x, a))(4)),
]
for text, call in calls:
    try:
        print(text, "->", call())
    except TypeError as e:
        print(text, "-> TypeError:", e)

# The surplus is a tuple of its own each call, holding the very objects.
items = [[1], [2]]
got = rest(*items)
again = rest(items[0], items[1])
print(type(got).__name__, type(again).__name__, got[0] is items[0], again[1] is items[1], got == again)


def keep(*args):
    args += (99,)
    return args


print(keep(1), keep(), keep(1, 2))


# Methods and classes with *args, bound and called plainly.
class Box:
    def __init__(self, first, *rest):
        self.parts = (first, rest)

    def put(self, *xs):
        return (type(self).__name__, xs)


b = Box(1, 2, 3)
print(b.parts, b.put(), b.put(4, 5), Box.put(b, 6), Box("only").parts)


# Recursion through the surplus, and a callee rebound while its arguments
# are evaluated: the function read first is the one called.
def depth(*xs):
    return len(xs) if len(xs) < 3 else depth(*xs[1:]) + depth(xs[0])


print(depth(1, 2, 3, 4, 5))


def swap():
    global lead
    old = lead
    lead = lambda *a: ("new", a)
    return old


first = lead(swap(), 8, 9)
print(first[0] is not None, first[1], lead(1))
