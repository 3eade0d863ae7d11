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
