# Instances pickle with what they hold: a class derived from a built-in
# type keeps its built-in value (and its own attributes), a fully slotted
# class its slots, at every protocol that CPython allows for them.
import copy
import pickle


class L(list):
    pass


class D(dict):
    pass


class S(str):
    pass


class I(int):
    pass


class T(tuple):
    pass


class Slotted:
    __slots__ = ("a", "b")

    def __init__(self, a, b):
        self.a = a
        self.b = b


class SlottedChild(Slotted):
    __slots__ = ("c",)


def describe(o):
    own = {n: getattr(o, n) for n in ("a", "b", "c", "note") if hasattr(o, n)}
    return type(o).__name__, (list(o) if isinstance(o, (list, tuple)) else o) if not isinstance(o, Slotted) else None, own


lst = L([1, [2, 3]])
lst.note = "kept"
values = [lst, D(a=1, b=[2]), S("text"), I(42), T((1, "x"))]
for proto in range(6):
    print(proto, [describe(pickle.loads(pickle.dumps(v, proto))) for v in values])
child = SlottedChild(1, [2])
child.c = "c"
for proto in range(2, 6):
    print(proto, describe(pickle.loads(pickle.dumps(Slotted(1, "two"), proto))),
          describe(pickle.loads(pickle.dumps(child, proto))))
print(describe(copy.deepcopy(lst)), describe(copy.copy(child)))
