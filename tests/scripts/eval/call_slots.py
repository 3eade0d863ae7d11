# Plain calls whose arguments go straight into the callee's slots: defaults,
# argument code that changes the callee, errors part-way through the
# arguments, captured parameters, the depth limit and super().
import gc
import weakref


def pair(a, b=2, c=None):
    return a, b, c


def regrade(v):
    pair.__defaults__ = (v, "new")
    return "x"


print(pair(1), pair(1, 5), pair(1, 5, 6))
print(pair(regrade(30)))      # defaults read after the arguments ran
print(pair(regrade(40), 7))
pair.__defaults__ = (2, None)


def fail():
    raise ValueError("in argument")


class Tracked:
    made = []

    def __init__(self):
        Tracked.made.append(weakref.ref(self))


def three(a, b, c):
    return a


try:
    three(Tracked(), fail(), Tracked())
except ValueError as e:
    print("error", e)
print("released", [r() is None for r in Tracked.made])


def adder(n):
    def add(x):
        return x + n
    n += 1
    return add


print(adder(10)(1))


class Node:
    pass


def cyclic():
    a = Node()
    a.me = [a]
    return a


def keep(x, y):
    global held
    held = weakref.ref(x)
    return len(x.me)


print(keep(cyclic(), cyclic()), held() is not None)
gc.collect()
print("cycle collected", held() is None)


def deep(n):
    return deep(n + 1) if n < 100000 else n


for _ in range(2):
    try:
        deep(0)
    except RecursionError as e:
        print("depth", e)
print(deep(99990))


def inner(x):
    y = x - x
    return x / y


def outer(x):
    z = x
    return inner(z)


try:
    outer(3)
except ZeroDivisionError as e:
    tb = e.__traceback__
    lines = []
    while tb is not None:
        lines.append((tb.tb_frame.f_code.co_name, tb.tb_lineno))
        tb = tb.tb_next
    print(lines)


class Base:
    def who(self, tag="base"):
        return tag


class Child(Base):
    def who(self, tag="child"):
        return super().who(tag) + "+"

    def lost(self):
        del self
        try:
            return super().who()
        except RuntimeError as e:
            return str(e)


c = Child()
print(c.who(), Child.who(c), c.lost())
