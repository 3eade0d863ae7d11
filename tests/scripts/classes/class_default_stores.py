# Stores through one site into instances whose class (or a base) holds a
# plain default of the name (`rngs = ()`): the store goes to the instance,
# and the default, rebound in place to a property or a descriptor (the
# class namespace keeps its keys), must take over the next store.


class Deps(set):
    rngs = ()


class Plain:
    rngs = None


class Child(Plain):
    pass


class Doubling:
    def __get__(self, obj, owner=None):
        return ("got", obj.__dict__.get("_d"))

    def __set__(self, obj, v):
        obj.__dict__["_d"] = v * 2


def put(obj, v):
    try:
        obj.rngs = v
    except AttributeError:
        return "AttributeError"  # worded apart from CPython's
    return obj.rngs


def grow(obj, v):
    obj.rngs += (v,)
    return obj.rngs


def rounds(label, kinds):
    out = []
    for i in range(3):
        out.append([put(k(), (i,)) for k in kinds])
    print(label, out)


rounds("defaults", [Deps, Plain, Child])
d = Deps((1, 2))
print(grow(d, "a"), grow(d, "b"), Deps.rngs, vars(d), d.__dict__, sorted(d))

Plain.rngs = property(lambda self: "prop", lambda self, v: print("setter", v))
rounds("property", [Plain, Child])
Plain.rngs = 0
rounds("plain again", [Plain, Child])
Plain.rngs = Doubling()
rounds("descriptor", [Plain, Child])
Plain.rngs = property(lambda self: "read-only")
rounds("read-only", [Plain, Child])
Plain.rngs = "text"
rounds("text", [Plain, Child])
Deps.rngs = property(lambda self: "deps prop")
rounds("deps property", [Deps])
del Deps.rngs
rounds("deps without default", [Deps])
c = Child()
c.rngs = 5
print(vars(c), Plain.rngs, Child.rngs)


class Counter:
    total = 0.0


def bump(o, n):
    for _ in range(n):
        o.total += 1.5
    return o.total


o = Counter()
print(bump(o, 3), vars(o), Counter.total)
Counter.total = property(lambda self: 10.0, lambda self, v: print("total set", v))
print(bump(Counter(), 2))
