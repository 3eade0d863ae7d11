# Dict and set keys whose equality or hash does not follow from the plain
# str, int and tuple fast paths: subclasses with their own hooks, equal
# values of different kinds, equal strs that are different objects, and an
# __eq__ that changes the table it is being compared in.
import gc
import weakref


class Folded(str):
    def __hash__(self):
        return hash(self.lower())

    def __eq__(self, other):
        return isinstance(other, str) and self.lower() == other.lower()


class Never(str):
    # Equal to nothing, not even itself as a copy: only identity finds it.
    def __eq__(self, other):
        return False

    __hash__ = str.__hash__


d = {Folded("Ab"): 1}
print(d.get("ab"), d.get("AB"), "ab" in d, Folded("aB") in d)
d["aB"] = 2
print(len(d), type(list(d)[0]).__name__, d[Folded("AB")])
s = {Folded("Xy"), "xy", "XY"}
print(len(s), sorted(type(k).__name__ for k in s))
print(("ab", 1) in {(Folded("AB"), 1)}, (Folded("AB"), 1) in {("ab", 1)})
print({(Folded("Ab"), 2): "t"}.get(("aB", 2)))

n = Never("k")
d = {n: 1}
print(d.get(n), d.get("k"), n in {n}, Never("k") in {n})
print({(n, 1): 1}.get((n, 1)), {(n, 1): 1}.get(("k", 1)))

# Equal strs that are not one object.
a = "".join(["gr", "id"])
b = "gri" + "d"[0:1]
print(a is b, a == b)
d = {a: "first"}
d[b] = "second"
print(len(d), d["grid"], list(d))
s = {(a, 1)}
print((b, 1) in s, ("grid", 1) in s, (b, 2) in s)

# 1, 1.0 and True are one key; the first one stored stays.
d = {}
d[1] = "int"
d[1.0] = "float"
d[True] = "bool"
print(d, {True, 1, 1.0}, {1.0, True, 1})
d = {(1, "a"): "int"}
d[(1.0, "a")] = "float"
d[(True, "a")] = "bool"
print(d, (1.0, "a") in d, (True, "a") in {(1, "a")})
print(hash((1, "a")) == hash((1.0, "a")) == hash((True, "a")))
print(hash((-1, 2)) == hash((-1.0, 2)), hash((2 ** 64, "x")) == hash((float(2 ** 64), "x")))
print({(2 ** 64, 1): "big"}.get((2 ** 64, 1)), {(0, -1): "neg"}.get((0.0, -1.0)))
print({((1, 2), "n"): "nested"}.get(((1.0, 2), "n")), ((1, 2), (3, 4)) in {((1, 2), (3, 4))})

for key in [(1, [2]), ("a", {}), ((1, [2]), 3)]:
    try:
        {}.get(key)
    except TypeError as e:
        print("TypeError", "unhashable" in str(e))
    try:
        key in set()
    except TypeError as e:
        print("TypeError", "unhashable" in str(e))


# An __eq__ that changes the dict it is compared in.
class Clearing:
    def __init__(self, table):
        self.table = table

    def __hash__(self):
        return 5

    def __eq__(self, other):
        self.table.clear()
        return False


d = {}
d[Clearing(d)] = 1
print(d.get(Clearing(d)), len(d))


class Growing:
    def __init__(self, table):
        self.table = table

    def __hash__(self):
        return 9

    def __eq__(self, other):
        for i in range(100):
            self.table[("g", i)] = i
        return False


d = {}
d[Growing(d)] = "g"
print(d.get(Growing({})), Growing(d) in d, len(d), d[("g", 99)])
s = set()
s.add(Growing({}))
print(Growing(set()) in s, len(s))


# A tuple made from a list of a record that refers back to it is still
# found by the collector.
class Node:
    pass


node = Node()
items = [node, 1]
node.back = tuple(items)
node.pair = (node, "x")
ref = weakref.ref(node)
del node, items
gc.collect()
print(ref() is None)
