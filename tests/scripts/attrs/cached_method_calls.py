# Method calls and operators on instances go through per-site caches; every
# change that CPython would see between two runs of the same call site is
# seen here too.

class Base:
    def m(self, k):
        return "base" + str(k)

    def __add__(self, other):
        return "add"


class Child(Base):
    pass


def call(o, k=1):
    return o.m(k)


def plus(a, b):
    return a + b


c = Child()
out = [call(c) for _ in range(3)]
Base.m = lambda self, k: "rebound" + str(k)         # replaced where it was found
out.append(call(c))
Child.m = lambda self, k: "child" + str(k)          # shadowed by the subclass
out.append(call(c))
del Child.m
out.append(call(c))
print(out)

# A field of the method's name on one instance takes over that instance only.
a, b = Child(), Child()
out = [call(a), call(b)]
a.m = lambda k: "field" + str(k)
out += [call(a), call(b)]
del a.m
out.append(call(a))
print(out)

# An instance whose fields moved into a __dict__.
d = Child()
out = [call(d)]
d.__dict__["m"] = lambda k: "dict" + str(k)
out.append(call(d))
del d.__dict__["m"]
out.append(call(d))
print(out)

# __getattribute__ added to the class after the site has run.
e = Child()
out = [call(e)]
Base.__getattribute__ = lambda self, name: (lambda k: "hooked " + name)
out.append(call(e))
del Base.__getattribute__
out.append(call(e))
print(out)


# The method is found before the arguments run: rebinding it while they
# run changes the next call, not this one.
class Swap:
    def m(self, k):
        return "first"


def rebind():
    Swap.m = lambda self, k: "second"
    return 0


s = Swap()
print([s.m(rebind()), s.m(0)])

# Operators: the special method replaced, added on a subclass, removed.
x, y = Child(), Child()
out = [plus(x, y) for _ in range(2)]
Base.__add__ = lambda self, other: "add2"
out.append(plus(x, y))
Child.__add__ = lambda self, other: "child add"
out.append(plus(x, y))
del Child.__add__
del Base.__add__
try:
    plus(x, y)
except TypeError as err:
    out.append(str(err))
print(out)
