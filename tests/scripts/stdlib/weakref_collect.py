# Weak references to objects in reference cycles: the cycle dies at
# gc.collect(), references to its members are cleared, callbacks run before
# collect() returns, and references that are garbage themselves stay silent.
import gc
import weakref


class Node:
    def __init__(self, name):
        self.name = name
        self.other = None


log = []
a, b = Node("a"), Node("b")
a.other, b.other = b, a
ra = weakref.ref(a, lambda w: log.append("a gone"))
rb = weakref.ref(b)
del a, b
print(ra() is not None, rb().name)
gc.collect()
print(ra(), rb(), log)

# A reference held only by the cycle it refers into: no callback.
c = Node("c")
c.other = c
c.ref = weakref.ref(c, lambda w: log.append("c gone"))
watch = weakref.ref(c)
del c
gc.collect()
print(watch(), log)

# A callback that reads other references to the dead cycle sees them cleared.
d, e = Node("d"), Node("e")
d.other, e.other = e, d
re_ = weakref.ref(e)
rd = weakref.ref(d, lambda w: log.append(("d gone", re_())))
del d, e
gc.collect()
print(log[-1])

# A self-referencing generator.
def gen():
    me = yield
    yield me


g = gen()
next(g)
g.send(g)
rg = weakref.ref(g)
del g
gc.collect()
print(rg())

# A class is a cycle (its methods point back at it).
def make():
    class Local:
        def method(self):
            return self
    return weakref.ref(Local)


rc = make()
gc.collect()
print(rc())

# A callback's error is reported and does not stop the program.
def broken(w):
    raise ValueError("in callback")


f = Node("f")
rf = weakref.ref(f, broken)
del f
print("after the failing callback", rf())
