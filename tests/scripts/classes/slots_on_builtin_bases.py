# A class derived from a built-in value type and declaring __slots__ has no
# __dict__: only its declared names can be stored (the named tuples of
# collections are such classes). The message is this language's wording
# (CPython 3.11 stops after the attribute name).
from collections import namedtuple


def store(obj, name):
    try:
        setattr(obj, name, 1)
        return "stored " + name
    except AttributeError as e:
        return "AttributeError: " + str(e)


class L(list):
    __slots__ = ()


class S(str):
    __slots__ = ()


class I(int):
    __slots__ = ()


class Tagged(list):
    __slots__ = ("tag",)


class D(dict):
    __slots__ = ()


class Free(L):
    pass


class Open(list):
    __slots__ = ("__dict__",)


Point = namedtuple("Point", "x y")

cases = [
    ("list", L([1])),
    ("str", S("a")),
    ("int", I(3)),
    ("dict", D(a=1)),
    ("subclass without slots", Free()),
    ("slots with __dict__", Open()),
    ("named tuple", Point(1, 2)),
]
for label, obj in cases:
    print(label, hasattr(obj, "__dict__"), store(obj, "extra"))

t = Tagged([5])
print(store(t, "tag"), t.tag, t + [6], I(3) + 1)
l = L([1, 2])
l.append(3)
print(l, len(l), type(l).__name__)
