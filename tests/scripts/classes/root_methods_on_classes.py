# The root class's methods read from a class that does not define them, and
# called through `object` on an instance whose class overrides them: they
# act as the root class does, not as the override.
class Plain:
    pass


class Own:
    def __repr__(self):
        return "Own:" + str(object.__repr__(self).startswith("<"))

    def __str__(self):
        return "own str"

    def __eq__(self, other):
        return True

    def __hash__(self):
        return 5

    def __format__(self, spec):
        return "own format " + spec

    def __init__(self):
        object.__init__(self)
        self.ready = True


class Meta(type):
    pass


class WithMeta(metaclass=Meta):
    pass


names = ["__format__", "__repr__", "__str__", "__eq__", "__ne__", "__lt__", "__hash__", "__init_subclass__",
         "__subclasshook__", "__sizeof__", "__dir__", "__reduce_ex__", "__class__", "__doc__", "__len__", "__iter__",
         "__call__"]
p = Plain()
for n in names:
    print(n, hasattr(Plain, n), hasattr(p, n), hasattr(object, n))

print([getattr(Plain, n) is getattr(object, n) for n in ["__repr__", "__eq__", "__lt__", "__format__", "__hash__"]])
print(Plain.__format__(p, "") == str(p), object.__format__(p, "") == str(p), format(p, "") == str(p))
print(Plain.__eq__(p, p), Plain.__eq__(p, 1), Plain.__ne__(p, p), Plain.__lt__(p, p))
print(Plain.__hash__(p) == hash(p), Plain.__subclasshook__(int), Plain.__init_subclass__())
print(Plain.__class__, WithMeta.__class__.__name__, type(p.__doc__).__name__)

o = Own()
print(repr(o), object.__str__(o), object.__eq__(o, 1), object.__ne__(o, 1), o.ready)
print(object.__hash__(o) == 5, object.__hash__(o) == object.__hash__(o), hash(o))
print(object.__format__(o, ""), format(o, "x"))

for call in [lambda: Plain.__format__(p, "x"), lambda: Plain.__init_subclass__(1)]:
    try:
        call()
    except TypeError as e:
        print("TypeError:", e)
try:
    object.__repr__()
except TypeError:
    print("object.__repr__() needs an argument")
