# `d[k] = v` into dicts from function bodies, through a local dict and key
# and through other expressions: equal keys keep the first key object and
# its place, keys whose hashing or comparing runs code, unhashable keys,
# and dict subclasses, which take their own __setitem__ when they have one.
# An unhashable key's message names the dict-key use (CPython 3.11 gives
# only "unhashable type: ..."); everything else prints as CPython 3.11.
from collections import OrderedDict, defaultdict


class Loud(dict):
    def __setitem__(self, k, v):
        print("Loud.__setitem__", k, v)
        super().__setitem__(k, v * 2)


class Quiet(dict):
    pass


class Key:
    def __init__(self, name, target=None):
        self.name = name
        self.target = target

    def __hash__(self):
        return hash(self.name)

    def __eq__(self, other):
        if self.target is not None:
            # Comparing changes the dict being stored into.
            self.target["side"] = "effect"
            self.target = None
        return isinstance(other, Key) and other.name == self.name

    def __repr__(self):
        return "Key(%s)" % self.name


class BadHash:
    def __hash__(self):
        raise ValueError("no hash here")


def locals_store(d, keys):
    for k in keys:
        try:
            d[k] = len(str(k))
        except (TypeError, ValueError) as e:
            print(type(e).__name__, e)
    return d


class Holder:
    def __init__(self, d):
        self.d = d

    def put(self, k, v):
        self.d[k] = v
        return self.d


d = locals_store({}, ["a", "bb", "a", 1, 1.0, True, (1, 2), [1], {}, None, BadHash()])
print(d, [type(k).__name__ for k in d])
print(locals_store(Loud(), ["x", "yy"]))
q = locals_store(Quiet(), ["x", "yy", "x"])
print(q, type(q).__name__)
print(locals_store(OrderedDict(), ["z", "a", "z"]))
dd = defaultdict(list)
locals_store(dd, ["k"])
print(dict(dd))

target = {}
k1 = Key("one")
target[k1] = 1
locals_store(target, [Key("one", target)])
print(target)

h = Holder({"a": 0})
print(h.put("b", 1), h.put("a", 2))
print(Holder(Loud()).put("c", 3))


def grow_while_iterating():
    d = {"a": 1}
    k = "b"
    try:
        for x in d:
            d[k] = 2
    except RuntimeError as e:
        print("RuntimeError", e)
    # Rebinding an existing key while iterating is allowed.
    for x in d:
        v = d[x] + 10
        d[x] = v
    return d


print(grow_while_iterating())


# The key stays the caller's: a local key is still bound and the same object
# after the store, whether it was new or replaced a value; a new key is the
# very object the dict then holds, an equal later key leaves the first.
def keys_stay_bound(parts):
    d = {}
    firsts = []
    for p in parts:
        k = "-".join([p, p])
        d[k] = len(d)
        firsts.append(k)
        print(k, d[k], any(x is k for x in d))
    k = "-".join(["a", "a"])
    d[k] = "again"
    print(k, [x is firsts[0] for x in d], d)
    i = 10 ** 20
    d[i] = i
    d[i] = i + 1
    print(i, d[i], len(d))


keys_stay_bound(["a", "b", "a"])
