# Attribute and method-call sites that see instances of several classes in
# turn: each class keeps its own answer, and every change to one of the
# classes is seen at once.
class A:
    def __init__(self):
        self.x = 1
        self.y = 2

    def m(self):
        return "A"


class B(A):
    def __init__(self):
        self.y = 20
        self.x = 10

    def m(self):
        return "B"


class C:
    def __init__(self):
        self.z = 0
        self.y = 300
        self.x = 100

    def m(self):
        return "C"


def run(objs):
    out = []
    for o in objs:
        o.x += 1
        out.append((o.m(), o.x, o.y))
    return out


objs = [A(), B(), A(), B(), C(), A(), C()]
print(run(objs))
B.m = lambda self: "B2"
print(run(objs))
A.__getattribute__ = lambda self, n: 7 if n == "y" else object.__getattribute__(self, n)
print(run(objs))
del A.__getattribute__
print(run(objs))
del B.m
print(run(objs))
objs[2].m = lambda: "own"
print(run(objs))
