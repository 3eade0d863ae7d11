# Decorators on classes and methods; staticmethod, classmethod and property.

def register(cls):
    cls.registered = True
    return cls


def twice(fn):
    def wrapper(*args):
        return fn(*args) * 2
    return wrapper


@register
class Widget:
    count = 0

    def __init__(self, size):
        self._size = size

    @twice
    def double_size(self):
        return self._size

    @staticmethod
    def kind():
        return "widget"

    @classmethod
    def make(cls, size):
        cls.count = cls.count + 1
        return cls(size)

    @property
    def size(self):
        return self._size

    @size.setter
    def size(self, value):
        self._size = value


w = Widget.make(3)
print(Widget.registered, Widget.count, w.size, w.double_size())
w.size = 10
print(w.size, w.kind(), Widget.kind())


def replace(cls):
    return "replaced " + cls.__name__


@replace
class Gone:
    pass


print(Gone)


class Plain:
    def method(self):
        return 1


m = Plain().method
print(m())

s = staticmethod(len)
c = classmethod(len)
print(type(s) is staticmethod, type(c) is classmethod)
for bad in [(), (1, 2)]:
    try:
        staticmethod(*bad)
    except TypeError as e:
        print("TypeError:", e)
    try:
        classmethod(*bad)
    except TypeError as e:
        print("TypeError:", e)


def getter(self):
    "the doc"
    return 1


print(property(getter).__doc__, property(getter, doc="mine").__doc__)
