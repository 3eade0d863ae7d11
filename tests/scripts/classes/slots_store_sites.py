# Stores through one attribute site (`obj.x = v`) on slotted classes, many
# times over, with the declarations rebound or changed in place in between:
# the site's cache must not outlive the declaration that allowed the store.
# The language reads __slots__ at every store (CPython fixes slots when the
# class is made: the lines marked "later" differ there).


def put(obj, v):
    try:
        obj.x = v
        return obj.x
    except AttributeError as e:
        return "AttributeError: " + str(e)


class P:
    __slots__ = ("x", "y")


class L:
    __slots__ = ["x"]


class Open(P):
    pass


class Guarded:
    __slots__ = ("x",)


for _ in range(3):
    print(put(P(), 1), put(L(), 2), put(Open(), 3), put(Guarded(), 4))
P.__slots__ = ("y",)
print("later", put(P(), 5), put(Open(), 6))
P.__slots__ = ("x", "y")
print(put(P(), 7), put(P(), 8))
L.__slots__.remove("x")
print("later", put(L(), 9))
L.__slots__.append("x")
print(put(L(), 10))


def guard(self, name, value):
    object.__setattr__(self, name, value * 100)


Guarded.__setattr__ = guard
print(put(Guarded(), 11), put(Guarded(), 12))
del Guarded.__setattr__
print(put(Guarded(), 13))
