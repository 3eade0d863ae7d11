# getattr(x, "name", d) and hasattr(x, "name") with a literal name keep
# what one call found for the next: each case reads through one pair of
# sites twice (the second answered from what the first kept), changes the
# object or its class, and reads twice again.
import math


def probe(o):
    return shown(getattr(o, "g", "-")), hasattr(o, "g")


def shown(v):
    return v if v is None or isinstance(v, (bool, int, str)) else type(v).__name__


def fresh():
    class K:
        pass

    return K


def with_field():
    o = fresh()()
    o.g = "field"
    return o


def derived():
    class D(fresh()):
        pass

    return D()


def with_method():
    class K:
        def g(self):
            return 1

    return K()


def with_property(error):
    class K:
        @property
        def g(self):
            raise error("from getter")

    return K()


def slotted():
    class K:
        __slots__ = ("g", "h")

    return K()


class WithClassG:
    g = "other class"


class Items(list):
    pass


def add_hook(o):
    type(o).__getattr__ = lambda self, name: "hook:" + name


def drop_class_attr(o):
    del type(o).g


CASES = [
    ("field set later", fresh()(), [lambda o: setattr(o, "g", 1)]),
    ("field deleted", with_field(), [lambda o: delattr(o, "g")]),
    ("class attribute added", fresh()(), [lambda o: setattr(type(o), "g", "class")]),
    ("class attribute removed", fresh()(), [lambda o: setattr(type(o), "g", "class"), drop_class_attr]),
    ("__getattr__ added", fresh()(), [add_hook]),
    ("written through __dict__", fresh()(), [lambda o: o.__dict__.__setitem__("g", "dict")]),
    ("base's attribute added", derived(), [lambda o: setattr(type(o).__bases__[0], "g", "base")]),
    ("method rebound", with_method(), [lambda o: setattr(type(o), "g", "rebound")]),
    ("getter raising AttributeError", with_property(AttributeError), []),
    ("slot set later", slotted(), [lambda o: setattr(o, "g", 5), lambda o: delattr(o, "g")]),
    ("other field set", fresh()(), [lambda o: setattr(o, "h", 1), lambda o: setattr(o, "g", 2)]),
    ("list subclass", Items(), [lambda o: setattr(o, "g", "field")]),
    ("module", math, []),
    ("int", 5, []),
    ("class object", fresh(), [lambda o: setattr(o, "g", "class")]),
]

for label, obj, steps in CASES:
    seen = [probe(obj), probe(obj)]
    for step in steps:
        step(obj)
        seen += [probe(obj), probe(obj)]
    print(label, seen)

# One pair of sites seeing instances of several classes in turn, the
# instances of one class differing in their fields.
K = fresh()
bare, filled = K(), K()
filled.g = "filled"
mixed = [bare, filled, with_method(), WithClassG(), bare, fresh()(), filled]
print("in turn", [probe(o) for o in mixed * 2])

# A getter's other errors still reach the caller.
try:
    probe(with_property(ValueError))
except ValueError as e:
    print("getter error", e)


# Without a default, a miss raises as a plain read does.
def strict(o):
    return getattr(o, "g")


for o in [with_field(), fresh()(), fresh()(), with_field()]:
    try:
        print("strict", strict(o))
    except AttributeError as e:
        print("strict", type(e).__name__, e)


# Names bound to other callables are called as they are.
def shadowed(o):
    def getattr(o, name, d):
        return "own getattr " + name

    def hasattr(o, name):
        return "own hasattr " + name

    return getattr(o, "g", None), hasattr(o, "g")


print("shadowed", shadowed(with_field()), probe(with_field()))
