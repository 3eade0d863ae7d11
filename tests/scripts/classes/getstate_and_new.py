# object.__getstate__ (the state pickling saves) for plain, slotted and
# dict-less objects, a class's own __getstate__ reaching it through super(),
# pickle and copy built on it, and __new__ read through an instance.
import copy
import pickle


class Plain:
    def __init__(self):
        self.a = 1
        self.b = [2]


class Empty:
    pass


class Slotted:
    __slots__ = ("x", "y")

    def __init__(self):
        self.x = 1


class SlotsAndDict:
    __slots__ = ("x", "__dict__")

    def __init__(self):
        self.x = 1
        self.z = 2


class NoRoom:
    __slots__ = ()


class Private:
    __slots__ = ("__secret", "shown")

    def __init__(self):
        self.__secret = "s"
        self.shown = "v"


# The class name's leading underscores are dropped; a name of underscores
# only mangles nothing.
class __Lead:
    __slots__ = ("__secret",)

    def __init__(self):
        self.__secret = "l"


class _:
    __slots__ = ("__secret",)

    def __init__(self):
        self.__secret = "u"


class Child(Slotted):
    __slots__ = ("w",)

    def __init__(self):
        super().__init__()
        self.w = 3


class Numbers(list):
    pass


def show(label, fn):
    try:
        print(label, "->", fn())
    except Exception as e:
        print(label, "->", type(e).__name__ + ":", e)


p = Plain()
CASES = [
    ("plain", lambda: p.__getstate__()),
    ("plain is its __dict__", lambda: p.__getstate__() is p.__dict__),
    ("empty", lambda: Empty().__getstate__()),
    ("slotted", lambda: Slotted().__getstate__()),
    ("slots and dict", lambda: SlotsAndDict().__getstate__()),
    ("no room", lambda: NoRoom().__getstate__()),
    ("private slot", lambda: Private().__getstate__()),
    ("private slot, underscored class", lambda: __Lead().__getstate__()),
    ("private slot, class _", lambda: _().__getstate__()),
    ("inherited slots", lambda: Child().__getstate__()),
    ("list subclass", lambda: Numbers([1]).__getstate__()),
    ("int", lambda: (5).__getstate__()),
    ("str", lambda: "ab".__getstate__()),
    ("unbound on a plain object", lambda: object.__getstate__(p)),
    ("an argument", lambda: p.__getstate__(1)),
    ("unbound on an int", lambda: object.__getstate__(3)),
    ("hasattr", lambda: (hasattr(object, "__getstate__"), hasattr(int, "__getstate__"), hasattr(Plain, "__getstate__"))),
]
for label, fn in CASES:
    show(label, fn)


class Cache:
    """Leaves its lock out of the pickle and makes a new one on load."""

    def __init__(self):
        self.data = {"k": 1}
        self.lock = object()

    def __getstate__(self):
        state = super().__getstate__().copy()
        del state["lock"]
        return state

    def __setstate__(self, state):
        self.__dict__.update(state)
        self.lock = "fresh"


c = pickle.loads(pickle.dumps(Cache()))
print("custom state", c.data, c.lock)
s = Child()
s.y = 4
for label, clone in (("copy", copy.copy), ("deepcopy", copy.deepcopy),
                     ("pickle", lambda o: pickle.loads(pickle.dumps(o)))):
    r = clone(s)
    print(label, type(r).__name__, r.x, r.y, r.w)
m = SlotsAndDict()
r = pickle.loads(pickle.dumps(m))
print("slots and dict pickled", r.x, r.z)
r = pickle.loads(pickle.dumps(Private()))
print("private pickled", r.__getstate__())

print("__new__ through an instance", hasattr(p, "__new__"), type(p.__new__(Plain)).__name__)
print("__new__ of a class defining it", type(Numbers().__new__(Numbers)).__name__)


class Made:
    def __new__(cls, *args):
        return super().__new__(cls)


print("__new__ of a script class through an instance", type(Made().__new__(Made)).__name__)
