# What a class statement records: name, module, bases, docstring, the body's
# namespace, and classes made by type() with three arguments.

class Shape:
    """A shape."""
    sides = 0

    def area(self):
        return 0


class Square(Shape):
    sides = 4


print(Shape.__name__, Shape.__module__, Shape.__doc__)
print(Shape, Square.__bases__)
print(type(Shape) is type, type(Square()) is Square)
print(sorted(Shape.__dict__))

Dyn = type("Dyn", (Shape,), {"sides": 7, "extra": "yes"})
print(Dyn.__name__, Dyn.sides, Dyn.extra, Dyn().area(), Shape in Dyn.__mro__)
Plain = type("Plain", (object,), {})
first, = Plain.__bases__
print(len(Plain.__bases__), Plain.__mro__ == (Plain, first))

for args in [("X", [], {}), ("X", (1,), {}), (1, (), {}), ("X", (), []), (1, 2)]:
    try:
        type(*args)
    except TypeError as e:
        print("TypeError:", e)

print(type(1) is int, type("s") is str, type(int) is type, type(len) is type(print), type(len) is type)


def make(n):
    class Local:
        size = n

        def get(self):
            return self.size + n
    return Local


L = make(3)
print(L.size, L().get(), L.__name__)


class Order:
    a = 1

    def f(self):
        pass

    b = 2


print(list(Order.__dict__))
