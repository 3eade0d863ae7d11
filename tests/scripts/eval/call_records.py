# Function records made in numbers, bound by name after their maker is gone,
# defaults rewritten between calls, the recursion limit met on the plain
# call path, and calls made by builtins; methods keep their super() context
# through all of it.

def makers():
    out = []
    for i in range(3):
        out.append(lambda a, b=i, *, c=i * 10: (a, b, c))
    return out

fs = makers()
print([f(1) for f in fs])
print([f(1, c=7) for f in fs])
print([f(b=5, a=2) for f in fs])
print(fs[0].__code__.co_varnames, fs[2].__code__.co_argcount)


def adder(x, y=1):
    return x + y

print(adder(1), adder(y=3, x=1))
adder.__defaults__ = (10,)
print(adder(1))
adder.__defaults__ = None
try:
    adder(1)
except TypeError as e:
    print("TypeError", e)
adder.__defaults__ = (2,)
print(adder(1))


def kw(a, *, k=1):
    return a, k

print(kw(0))
kw.__kwdefaults__ = {"k": 5}
print(kw(0))
kw.__kwdefaults__ = None
try:
    kw(0)
except TypeError as e:
    print("TypeError", e)


def annotated(a: int, b: "text" = "x") -> bool:
    return True

plain = lambda q: q
print(annotated.__annotations__, plain.__annotations__)
plain.marker = 3
print(plain.marker, plain.__module__, plain.__name__)
plain.__name__ = "renamed"
print(plain.__name__, plain(4))


def down(n):
    return down(n + 1)

for attempt in range(2):
    try:
        down(0)
    except RecursionError as e:
        print("RecursionError", attempt, type(e).__name__)
print(adder(1))


class Base:
    def who(self):
        return "base"


class Child(Base):
    def who(self):
        return "child/" + super().who()

    def deep(self, n):
        if n == 0:
            return down(0)
        return self.deep(n - 1)

    def keyed(self, items):
        return sorted(items, key=lambda v: (super(Child, self).who(), -v))


c = Child()
try:
    c.deep(5)
except RecursionError:
    print("method unwound")
print(c.who())
print(c.keyed([3, 1, 2]))
print(sorted(["bb", "a", "ccc"], key=len))
print(list(map(adder, [1, 2, 3])))
print(list(map(lambda a, b: a * b, [1, 2], [3, 4])))
print(list(filter(lambda v: v % 2, range(6))))
print(max([3, 9, 4], key=lambda v: -v))
print(list(map(Child.who, [c, c])))


def gen(n, step=1):
    for i in range(0, n, step):
        yield i

g = gen(5)
gen.__defaults__ = (2,)
print(list(g), list(gen(5)))


def counter():
    n = 0

    def bump(by=1):
        nonlocal n
        n += by
        return n
    return bump

bumps = [counter() for _ in range(3)]
for i, b in enumerate(bumps):
    b(i)
print([b() for b in bumps])


# Functions that outlive the text they were made from keep their names.
import gc
made = [eval("lambda a, b=%d: a + b" % i) for i in range(3)]
space = {}
exec("def mul(p, q=1):\n    return p * q\n", space)
mul = space.pop("mul")
del space
gc.collect()
filler = [eval("lambda long_parameter_name_one, long_parameter_name_two: 0") for _ in range(20)]
print([f(b=5, a=1) for f in made], made[1].__code__.co_varnames)
print(mul(q=3, p=2), mul.__code__.co_varnames)
