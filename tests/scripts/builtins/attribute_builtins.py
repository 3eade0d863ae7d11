# getattr, hasattr, setattr and delattr over the attribute protocol: only a
# missing attribute becomes the default or False.
class Box:
    @property
    def broken(self):
        raise ValueError("property failed")


b = Box()
setattr(b, "size", 3)
print(getattr(b, "size"), hasattr(b, "size"), hasattr(b, "colour"), getattr(b, "colour", "none"))
delattr(b, "size")
print(hasattr(b, "size"))
try:
    getattr(b, "size")
except AttributeError as e:
    print("AttributeError:", e)
try:
    hasattr(b, "broken")
except ValueError as e:
    print("ValueError:", e)
try:
    getattr(b, 5)
except TypeError as e:
    print("TypeError:", e)


# A miss found without an error object and one raised by called code read
# the same: the default, or False.
class Lazy:
    @property
    def gone(self):
        raise AttributeError("computed away")

    def __getattr__(self, name):
        if name == "made":
            return "by __getattr__"
        raise AttributeError(name)


class Rows(list):
    pass


import math

rows = Rows([1, 2])
cases = [(Lazy(), "gone"), (Lazy(), "made"), (Lazy(), "other"), (rows, "sparse"), (rows, "append"),
         (5, "real"), (5, "nothing"), ("s", "upper"), (math, "pi"), (math, "tau2"), (Rows, "sparse"),
         (None, "x"), ([], "__len__")]
for obj, name in cases:
    got = getattr(obj, name, "-")
    print(type(obj).__name__, name, hasattr(obj, name), got if not callable(got) else "callable")
rows.sparse = "kept"
print(getattr(rows, "sparse", None), hasattr(rows, "sparse"))
