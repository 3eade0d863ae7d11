# Weak references: lifetime by reference count, sharing, hashing, equality,
# callbacks and the errors of objects that cannot be weakly referenced.
import weakref


class C:
    def __init__(self, name):
        self.name = name

    def __eq__(self, other):
        return isinstance(other, C) and self.name == other.name

    def __hash__(self):
        return hash(self.name)


def f():
    pass


a = C("a")
r = weakref.ref(a)
print(r() is a, r.__callback__, type(r).__name__, weakref.ReferenceType is weakref.ref)
print(weakref.ref(a) is r, weakref.ref(a, None) is r)
print(weakref.getweakrefcount(a), weakref.getweakrefs(a) == [r])
del a
print(r(), weakref.getweakrefcount(r))
print(repr(r).startswith("<weakref at 0x"), repr(r).endswith("; dead>"))

# Callbacks: newest first, each with its own reference, after the object died.
log = []
b = C("b")
r1 = weakref.ref(b, lambda w: log.append(("first", w is r1, w())))
r2 = weakref.ref(b, lambda w: log.append(("second", w is r2, w())))
plain = weakref.ref(b)
print(weakref.getweakrefs(b) == [plain, r2, r1], r1 is not r2)
b = None
print(log, r1.__callback__)

# A reference that dies first never calls back.
c = C("c")
r3 = weakref.ref(c, lambda w: log.append("never"))
del r3
del c
print("never" not in log)

# Hash and equality follow the referent while it lives.
x, y = C("same"), C("same")
rx, ry = weakref.ref(x), weakref.ref(y)
print(rx == ry, rx != ry, hash(rx) == hash(x), rx == 1, {rx: 1}[ry])
del x
print(rx == ry, rx == rx, hash(rx) == hash("same"))
z = C("z")
rz = weakref.ref(z)
del z
try:
    hash(rz)
except TypeError as e:
    print("TypeError:", e)

# Functions, classes, methods, sets, generators and modules can be referenced.
def gen():
    yield 1


for obj in [f, C, C("m").__init__, set(), frozenset([1]), gen(), weakref]:
    print(type(obj).__name__, weakref.ref(obj)() is obj)
print(repr(weakref.ref(f)).endswith("(f)>"))

for obj in [1, "s", (1,), [], {}, None, 2.5, b"b"]:
    try:
        weakref.ref(obj)
    except TypeError as e:
        print("TypeError:", e)


class Slotted:
    __slots__ = ("a",)


class SlottedWeak:
    __slots__ = ("a", "__weakref__")


for cls in (Slotted, SlottedWeak):
    try:
        print(cls.__name__, weakref.ref(cls())() is None)
    except TypeError as e:
        print("TypeError:", e)

for args in [(), (f, None, 3)]:
    try:
        weakref.ref(*args)
    except TypeError as e:
        print("TypeError:", e)
try:
    weakref.ref(f, callback=None)
except TypeError as e:
    print("TypeError:", e)
try:
    weakref.ref(weakref.ref(f))
except TypeError as e:
    print("TypeError:", e)
print(weakref.ref[int])


# A subclass with its own fields, as the weak dictionaries use.
class Named(weakref.ref):
    __slots__ = ("key",)

    def __new__(cls, ob, callback, key):
        self = weakref.ref.__new__(cls, ob, callback)
        self.key = key
        return self

    def __init__(self, ob, callback, key):
        super().__init__(ob, callback)


seen = []
d = C("d")
n = Named(d, lambda w: seen.append(w.key), "k")
print(n() is d, n.key, isinstance(n, weakref.ref), n is not weakref.ref(d))
del d
print(seen)
