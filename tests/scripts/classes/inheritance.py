# Inheritance: method resolution order, overriding, class and instance
# attributes, subclass tests.

class A:
    kind = "a"

    def who(self):
        return "A"

    def hello(self):
        return "hello from " + self.who()


class B(A):
    def who(self):
        return "B"


class C(A):
    kind = "c"

    def who(self):
        return "C"


class D(B, C):
    pass


print([k.__name__ for k in D.__mro__])
print([k.__name__ for k in D.mro()])
print(D().hello(), D.kind, B.kind)
print(A in D.__mro__, D in A.__mro__, isinstance(D(), C))
print(len(A.__bases__), D.__bases__ == (B, C))


class Twice(B, B):
    pass


print([k.__name__ for k in Twice.__mro__])


class Point:
    dims = 2

    def __init__(self, x, y):
        self.x = x
        self.y = y

    def norm2(self):
        return self.x * self.x + self.y * self.y


class Point3(Point):
    dims = 3

    def __init__(self, x, y, z):
        Point.__init__(self, x, y)
        self.z = z

    def norm2(self):
        return Point.norm2(self) + self.z * self.z


p = Point3(1, 2, 3)
print(p.norm2(), p.dims, Point.dims, p.x, p.z)
Point.dims = 5
print(Point(0, 0).dims, Point3.dims)
p.dims = 9
print(p.dims, Point3.dims)
print(type(p) is Point3, type(p).__name__)


class Empty:
    pass


try:
    Empty(1)
except TypeError as e:
    print("TypeError:", e)
