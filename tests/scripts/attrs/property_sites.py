# Property reads the evaluator caches per site: each change to the class,
# the property or the instance is seen by the next run of the same read.


class Box:
    def __init__(self, v):
        self._v = v

    @property
    def v(self):
        return self._v * 2


class Plain:
    pass


def read_v(o):
    return o.v


def attempt(f):
    try:
        return f()
    except Exception as e:
        return type(e).__name__ + ": " + str(e)


b = Box(1)
log = [read_v(b), read_v(b)]

# The getter replaced on the class, then the property replaced by a value.
Box.v = property(lambda self: "new getter")
log.append(read_v(b))
Box.v = "plain"
log.append(read_v(b))
Box.v = property(lambda self: self._v + 100)
log.append(read_v(b))
print(log)

# A getter that raises.
class Failing:
    @property
    def v(self):
        raise AttributeError("inside getter")


print([attempt(lambda: read_v(x)) for x in (Failing(), Failing())])

# One site, a base and a subclass that overrides the property with a
# plain class attribute, another with a method, and one with no getter.
class Sub(Box):
    v = "class value"


class Meth(Box):
    def v(self):
        return "method"


class NoGet(Box):
    v = property(None, lambda self, x: None)


objs = [Box(2), Sub(3), Box(4), Meth(5), NoGet(6)]
print([attempt(lambda: str(read_v(o)) if not callable(read_v(o)) else "callable") for o in objs])

# __getattribute__ added to the class later takes every read.
def ga(self, name):
    return "intercepted " + name


Box.__getattribute__ = ga
print(read_v(Box(7)))
del Box.__getattribute__
print(read_v(Box(7)))

# A getter that deletes its own property from the class while it runs.
class Once:
    @property
    def v(self):
        del Once.v
        Once.v = "after"
        return "first"


o = Once()
print([read_v(o), read_v(o), read_v(Once())])

# A property whose getter is a built-in callable.
class Wrapped:
    v = property(len)

    def __len__(self):
        return 3


print([attempt(lambda: read_v(Wrapped())) for _ in range(2)])

# The same reads at module level.
res = []
for o in [Box(1), Sub(1), Box(2), Meth(1)]:
    res.append(o.v if not callable(o.v) else o.v())
print(res)
