# Stores of new str keys into a dict through a local key (`d[k] = v`),
# while the table grows, after deletions leave holes, and between keys of
# other types under the same site: every key keeps its value and the
# insertion order is kept.


def store(d, keys, start=0):
    for i, k in enumerate(keys):
        d[k] = start + i
    return d


def check(label, d, expect):
    ok = list(d.items()) == expect and all(d[k] == v for k, v in expect)
    print(label, len(d), ok, list(d)[:3], list(d)[-3:])


keys = ["k%d" % i for i in range(200)]
d = store({}, keys)
check("grown", d, [(k, i) for i, k in enumerate(keys)])

# Delete every third key, store them again: they go to the end.
for k in keys[::3]:
    del d[k]
store(d, keys[::3], 1000)
expect = [(k, i) for i, k in enumerate(keys) if i % 3] + [(k, 1000 + j) for j, k in enumerate(keys[::3])]
check("re-stored", d, expect)

# Existing keys keep their place and take the new value.
store(d, keys[1:4], 5000)
print(d["k1"], d["k2"], d["k3"], list(d).index("k1"))

# Ints, tuples and strs through the same site.
mixed = store({}, ["a", 1, (1, 2), "b", 2.0, "a", 1.0, True])
print(mixed)


# A str subclass key with its own hash and equality meets plain strs.
class Loud(str):
    def __hash__(self):
        return hash(str(self))

    def __eq__(self, other):
        print("  eq", str(self), other)
        return str(self) == other


m = store({}, ["x", "y"])
store(m, [Loud("x"), "z", Loud("w")], 10)
print(m, type(list(m)[0]).__name__)

# Emptied and refilled across the size where the table gains an index.
e = {}
for round in range(3):
    store(e, ["r%d_%d" % (round, i) for i in range(12)])
    print(round, len(e), list(e)[0], list(e)[-1])
    e.clear()
print(len(e))
