# `obj.name op= value` and `local.name` reads in function bodies, whose
# sites answer from the field cache: every change to the class, the
# instance or the receiver's name between two runs of a site is seen.

class Body:
    def __init__(self, x, items):
        self.x = x
        self.items = items


def bump(b, d):
    b.x += d
    return b.x


def grow(b, more):
    b.items += more
    return b.items


def read(b):
    return b.x


def rebinding_receiver(b, other):
    # The receiver is evaluated before the right side rebinds its name.
    b.x += (b := other).x
    return b.x


def unbound_receiver(flag):
    if flag:
        b = Body(1, [])
    return b.x


b = Body(1, [])
print([bump(b, d) for d in (1, 2.5, -0.5, 10**20)])
print(bump(Body(0.25, []), 0.5), bump(Body("a", []), "b"))

# A list field grows in place: the field keeps the same list.
lst = [0]
g = Body(0, lst)
print(grow(g, [1]) is lst, grow(g, (2,)), lst)

# The walrus rebinds the name, not the receiver already evaluated.
p, q = Body(1, []), Body(100, [])
print(rebinding_receiver(p, q), p.x, q.x)

# An unset local receiver is an UnboundLocalError, also after hits.
print(unbound_receiver(True), unbound_receiver(True))
try:
    unbound_receiver(False)
except UnboundLocalError as e:
    print(type(e).__name__)

# A property added later takes the augmented store (the instance's own
# field still answers the read: fields come first).
c = Body(1, [])
bump(c, 1)
bump(c, 1)
log = []
Body.x = property(lambda self: 40, lambda self, v: log.append(v))
print(bump(c, 2), log)
del Body.x
print(bump(c, 1))

# The field deleted between runs: the read fails as the protocol says.
del c.x
try:
    bump(c, 1)
except AttributeError as e:
    print(e)

# __setattr__ added later sees the augmented store.
d = Body(1, [])
bump(d, 1)
Body.__setattr__ = lambda self, n, v: object.__setattr__(self, n, v * 2)
print(bump(d, 1))
del Body.__setattr__

# Fields moved into the instance's dict after a __dict__ read.
e = Body(1, [])
bump(e, 1)
ns = e.__dict__
print(bump(e, 1), ns["x"], read(e))

# One site, instances of two classes laid out differently.
class Other:
    def __init__(self):
        self.pad = None
        self.x = 0.5

mixed = [Body(1, []), Other(), Body(2.0, []), Other()]
print([bump(m, 1) for m in mixed], [read(m) for m in mixed])

# A failing operator leaves the field as it was.
f = Body(1, [])
try:
    bump(f, "s")
except TypeError as err:
    print(type(err).__name__, f.x)
