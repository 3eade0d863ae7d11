# Creating instances many times while the classes' __new__, __init__ and
# abstract methods change between the calls (the messages are the 3.12
# dialect's; __abstractmethods__ is found along the MRO like any attribute).
log = []


class Base:
    pass


class A(Base):
    def __init__(self, x=0):
        self.x = x


def make(cls, *args):
    try:
        obj = cls(*args)
        return type(obj).__name__ + ":" + str(getattr(obj, "x", "-"))
    except TypeError as e:
        return "TypeError: " + str(e)


for _ in range(3):
    print(make(A, 1), make(Base))


def init2(self, x=0):
    self.x = x * 10


A.__init__ = init2
print("init replaced", make(A, 2), make(A, 3))


def new_base(cls, *args):
    log.append(cls.__name__)
    return object.__new__(cls)


Base.__new__ = new_base
print("new on base", make(A, 4), make(Base, 5), log)
del A.__init__
print("init deleted", make(A, 6), make(Base))


class Other:
    pass


def new_other(cls, *args):
    return Other()


A.__new__ = new_other
A.__init__ = init2
print("new returns other", make(A, 8))
A.__new__ = staticmethod(lambda cls, *a: 42)
print("new returns 42", A(1), A())
A.__new__ = new_base
print("back", make(A, 9), log)


# __abstractmethods__ set, emptied, replaced and removed on an ABC.
from abc import ABC, abstractmethod


class Shape(ABC):
    @abstractmethod
    def area(self):
        pass


class Sq(Shape):
    pass


for _ in range(2):
    print("abstract", make(Sq), make(Shape))
Sq.__abstractmethods__ = frozenset()
print("emptied", make(Sq))
Sq.__abstractmethods__ = frozenset({"h", "g"})
print("replaced", make(Sq))
del Sq.__abstractmethods__
print("removed", make(Sq))


class G:
    @classmethod
    def __class_getitem__(cls, item):
        return (cls.__name__, item)


print(G[int], [G()[0] if hasattr(G(), "__getitem__") else "no item" for _ in range(2)])
G.__class_getitem__ = classmethod(lambda cls, item: "changed " + str(item))
print(G["x"])
