# int, tuple and bytes values hold their items inside the object, so a
# subclass may declare no slots of its own; other built-in bases may.


class Mixin:
    pass


class Tup(tuple):
    pass


CASES = [
    ("tuple, one name", (tuple,), ("w",)),
    ("tuple, single string", (tuple,), "w"),
    ("tuple, empty tuple", (tuple,), ()),
    ("tuple, empty list", (tuple,), []),
    ("int, __dict__", (int,), ("__dict__",)),
    ("int, __weakref__", (int,), ("__weakref__",)),
    ("bytes, list of names", (bytes,), ["a", "b"]),
    ("subclass of a tuple subclass", (Tup,), ("w",)),
    ("mixin before int", (Mixin, int), ("w",)),
    ("str", (str,), ("w",)),
    ("list", (list,), ("w",)),
    ("float", (float,), ("w",)),
    ("dict", (dict,), ("w",)),
]
for label, bases, slots in CASES:
    try:
        cls = type("T", bases, {"__slots__": slots})
        print(label, "-> made", cls.__slots__)
    except TypeError as e:
        print(label, "-> TypeError:", e)
