import weakref


class Node:
    def __init__(self, name):
        self.name = name


n = Node("a")
r = weakref.ref(n)
print(r() is n, r().name, weakref.ref(n) == r, isinstance(r, weakref.ReferenceType))
try:
    weakref.ref(3)
except TypeError as e:
    print("TypeError:", e)
cache = weakref.WeakValueDictionary()
cache["a"] = n
print(cache["a"].name, "a" in cache, len(cache), list(cache))
ws = weakref.WeakSet([n])
print(n in ws, len(ws))
calls = []
f = weakref.finalize(n, calls.append, "done")
print(f.alive, f(), calls, f.alive, f())
