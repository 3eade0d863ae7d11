# Field stores on slotted classes, many times over, with the declarations
# changed in between. The language reads __slots__ at every store, so a
# declaration rebound or a list declaration grown later counts at once
# (CPython fixes slots when the class is made: the lines marked "later"
# differ there).


def store(obj, name, value):
    try:
        setattr(obj, name, value)
        return getattr(obj, name)
    except AttributeError as e:
        return "AttributeError: " + str(e)


class Point:
    __slots__ = ("x", "y")

    def __init__(self, x, y):
        self.x = x
        self.y = y


class Base:
    __slots__ = ()


class Listed(Base):
    __slots__ = ["a"]


class Open:
    __slots__ = ("a",)


class Deep(Point):
    __slots__ = "z"


pts = [Point(i, -i) for i in range(5)]
print([(q.x, q.y) for q in pts])
for _ in range(3):
    print(store(pts[0], "x", 9), store(pts[0], "w", 1), store(Deep(1, 2), "z", 3), store(Deep(1, 2), "y", 4), store(Deep(1, 2), "q", 5))
print(store(Open(), "b", 2))

l = Listed()
for _ in range(3):
    print(store(l, "a", 1), store(l, "b", 2))
Listed.__slots__.append("b")
print("later", store(l, "b", 2))
Listed.__slots__ = ("c",)
print("later", store(Listed(), "a", 1), store(Listed(), "c", 3))
Point.__slots__ = ("x", "y", "w")
print("later", store(Point(1, 2), "w", 7), store(Deep(1, 2), "w", 8))
Point.__slots__ = "x"
print("later", store(Point.__new__(Point), "y", 7))
del Point.__slots__
print("later", store(Point.__new__(Point), "anything", 1))
