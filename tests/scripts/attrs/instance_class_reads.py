# v.__class__ read at one site from instances of several classes, while a
# class gains and loses __getattribute__, beside classes that define
# __class__ themselves or take every read over, and after a reassignment.
class A:
    pass


class B(A):
    pass


class P:
    __slots__ = ("x",)

    def __init__(self):
        self.x = 1


def cls_of(v):
    return v.__class__


objs = [A(), B(), P(), A()]
out = []
for i in range(6):
    if i == 3:
        A.__getattribute__ = lambda self, name: "late " + name
    if i == 4:
        del A.__getattribute__
    out.append([str(cls_of(o)) for o in objs])
print(out)


class G:
    def __getattribute__(self, name):
        return "via getattribute " + name


g = G()
print(cls_of(g), cls_of(g))


class Own(A):
    __class__ = property(lambda self: "own property")


print(cls_of(Own()), cls_of(Own()), cls_of(A()), cls_of(3), cls_of(A))
a = A()
a.__class__ = B
print(cls_of(a))
