# One read site `o.m` (not a call) that keeps what the class answered,
# while the class and the instance change under it: rebinding, a static
# method, a descriptor added later, an instance field, __getattribute__,
# __new__ and a native base's method.
import random


class Base:
    def m(self):
        return "base m"


class C(Base):
    def m(self):
        return "C m"


def read(o):
    return o.m


o = C()
for step in range(9):
    if step == 1:
        C.m = lambda self: "rebound"
    elif step == 2:
        C.m = staticmethod(lambda: "static")
    elif step == 3:
        class Desc:
            def __get__(self, inst, owner):
                return lambda: "descriptor"
        C.m = Desc()
    elif step == 4:
        del C.m
    elif step == 5:
        o.m = lambda: "field"
    elif step == 6:
        del o.m
        C.__getattribute__ = lambda self, name: (lambda: "getattribute " + name)
    elif step == 7:
        del C.__getattribute__
        del Base.m
    try:
        got = read(o)
        print(step, got(), type(got).__name__)
    except AttributeError as e:
        print(step, "AttributeError:", e)

Base.m = lambda self: "back"
b1, b2 = read(o), read(o)
print(b1(), b1 is b2, b1 == b2, b1.__self__ is o, b1.__func__ is Base.m)


class N:
    def __new__(cls, *args):
        return super().__new__(cls)


n = N()
print([type(read_new := n.__new__).__name__ for _ in range(3)], read_new(N).__class__.__name__)

rng = random.Random(3)
draws = []
for _ in range(4):
    g = rng.getrandbits
    draws.append(g(16))
print(draws, g.__self__ is rng)

# A field of the name on another instance of the class: each instance
# answers its own way at the same site.
class P:
    def m(self):
        return "class m"

    __slots__ = ("__weakref__",)


class Q(P):
    pass


q1, q2 = Q(), Q()
for step in range(3):
    if step == 1:
        q2.m = lambda: "q2 field"
    elif step == 2:
        del q2.m
    print(step, read(q1)(), read(q2)())
