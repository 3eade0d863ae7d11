# Calls whose arguments go straight into the callee's slots (positionals,
# named arguments, defaults) must bind and fail exactly as the general
# binder does; the messages are the binder's.
def f(a, b=10, c=20):
    return (a, b, c)


def g(a, /, b, c=3):
    return (a, b, c)


def h(a, b):
    return (a, b)


calls = [
    ("f(1)", lambda: f(1)),
    ("f(1, 2)", lambda: f(1, 2)),
    ("f(1, c=5)", lambda: f(1, c=5)),
    ("f(a=1, b=2)", lambda: f(a=1, b=2)),
    ("f(c=1, a=2)", lambda: f(c=1, a=2)),
    ("f(1, 2, 3, 4)", lambda: f(1, 2, 3, 4)),
    ("f(1, a=2)", lambda: f(1, a=2)),
    ("f(1, d=2)", lambda: f(1, d=2)),
    ("f(b=2)", lambda: f(b=2)),
    ("f()", lambda: f()),
    ("g(1, b=2)", lambda: g(1, b=2)),
    ("g(1, 2, c=4)", lambda: g(1, 2, c=4)),
    ("h(1)", lambda: h(1)),
    ("h(b=1)", lambda: h(b=1)),
    ("h(1, **{'b': 2})", lambda: h(1, **{"b": 2})),
    ("h(*[1], b=2)", lambda: h(*[1], b=2)),
]
for text, call in calls:
    try:
        print(text, "->", call())
    except TypeError as e:
        print(text, "-> TypeError:", e)

# A default is the object made when the def ran, shared by every call.
def make(seed):
    def add(x, acc=[seed]):
        acc.append(x)
        return acc
    return add

add = make(0)
add(1)
print(add(2), make(5)(6))
print(f.__defaults__, h.__defaults__, (lambda: 0).__defaults__, (lambda x=1: x).__defaults__)


# Zero-argument super() in a method, in a lambda and a nested def called
# while the method runs (the innermost running method decides, also for a
# lambda, which CPython refuses), and under a method of another class.
class Base:
    def who(self, tag="base"):
        return tag + ":" + type(self).__name__


class Child(Base):
    def who(self, tag="child"):
        inner = lambda: super().who(tag)
        def nested():
            return super(Child, self).who("nested")
        return [inner(), nested(), super().who()]


class Other:
    def run(self, obj):
        return obj.who()


print(Other().run(Child()))
print(Child().who(tag="named"))

# Dict displays: key before value, left to right, later keys win, ** spreads
# in place.
order = []


def k(x):
    order.append(("k", x))
    return x


def v(x):
    order.append(("v", x))
    return x


d = {k("a"): v(1), **{"b": 2, "a": 0}, k("b"): v(3)}
print(d, order)
try:
    {**[1, 2]}
except TypeError as e:
    print("TypeError:", e)


def counters():
    total = 0

    def bump(n=1):
        nonlocal total
        total += n
        return total
    return bump


c = counters()
c()
print(c(n=5))
G = 0


def setg():
    global G
    G += 1
    return G


setg()
print(setg())


def annotated(a: int, b: "str" = "x") -> list:
    return [a, b]


print(annotated.__annotations__, f.__annotations__)


# f(*t): a tuple's items, a subclass's, a namedtuple's, an iterator's; the
# binder's errors for a wrong count.
from collections import namedtuple


class T(tuple):
    def __iter__(self):
        return iter(("from", "iter"))


P = namedtuple("P", "x y")


def star(*rest):
    return rest


for spread in [(1, 2), (), T((3, 4)), P(5, 6), (x for x in "ab"), [7]]:
    print(star(*spread))
print(h(*(1, 2)), h(*P(5, 6)), h(*T(())))
try:
    h(*(1, 2, 3))
except TypeError as e:
    print("TypeError:", e)
