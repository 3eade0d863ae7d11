# Stores the evaluator caches (module, class and `global` names, augmented
# attribute assignments) and shared string literals: every change to a
# namespace or a class is seen by the next store of the same statement.

# A module global rebound in a loop, deleted, then bound again by the same
# statement; a read between the stores sees each value.
seen = []
for i in range(6):
    x = i * 10
    if i == 2:
        del x
        seen.append("x" in globals())
        x = "back"
    seen.append(x)
print(seen)

# A function's `global` store, with the global deleted and re-created from
# outside between calls.
def bump():
    global counter
    counter = counter + 1 if "counter" in globals() else 100
    return counter

out = [bump(), bump()]
del counter
out.append(bump())
counter = -5
out.append(bump())
print(out)

# The same store statement run in two class bodies: each class gets its own.
made = []
for tag in ("a", "b"):
    class K:
        v = tag
        v = v + v
    made.append(K.v)
print(made)

# `global` in a class body sends the body's stores of that name to the
# module, also when the class statement runs again.
for i in range(2):
    class G:
        global w
        w = "module %d" % i
        u = "class"
    print(hasattr(G, "w"), w, G.u)

# A module-level store after `global` at module level (a no-op there).
global z
for i in range(3):
    z = i
print(z)

# Augmented assignment of attributes: instance fields, a class attribute
# read first then shadowed by a field, a property, __setattr__, __slots__
# and a field that moves into __dict__.
class Counter:
    total = 1000

    def __init__(self):
        self.n = 0

c = Counter()
for i in range(5):
    c.n += i
    c.total += 1
print(c.n, c.total, Counter.total)

class Prop:
    def __init__(self):
        self._v = 1

    @property
    def v(self):
        return self._v * 10

    @v.setter
    def v(self, value):
        self._v = value

p = Prop()
for i in range(3):
    p.v += 1
print(p._v)

class Logged:
    def __init__(self):
        object.__setattr__(self, "log", [])
        object.__setattr__(self, "n", 0)

    def __setattr__(self, name, value):
        self.log.append((name, value))
        object.__setattr__(self, name, value)

lg = Logged()
for i in range(3):
    lg.n += 2
print(lg.n, lg.log)

class Slotted:
    __slots__ = ("n",)

    def __init__(self):
        self.n = 1

s = Slotted()
for i in range(3):
    s.n += 1
print(s.n)

def bump_all(objs):
    for o in objs:
        o.n += 1

a, b = Counter(), Counter()
bump_all([a, b, a])
vars(a)
bump_all([a, b, a])
print(a.n, b.n, sorted(vars(a).items()))

# The class gains __setattr__ after the site ran.
class Late:
    def __init__(self):
        self.n = 1

late = Late()
def grow(o):
    o.n += 1
grow(late)
def loud(self, name, value):
    print("setattr", name, value)
    object.__setattr__(self, name, value * 10)
Late.__setattr__ = loud
grow(late)
print(late.n)

# A string literal is one value for every run of the expression; values
# made from it are new ones.
def lit():
    return "shared literal"

def built():
    s = "ab"
    s += "c"
    return s

print(lit() is lit(), built(), built(), built() is built())
texts = []
for i in range(3):
    t = "item"
    t = t + str(i)
    texts.append(t)
print(texts, "item")
