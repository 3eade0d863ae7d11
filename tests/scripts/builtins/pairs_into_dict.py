# dict() and update() fed by zip and other iterables of pairs, and map()
# over bound native methods: what is stored, in which order, and what is
# left behind when a step fails. The iterable is drained before anything is
# stored, so a failing step stores nothing, and every element that is not a
# pair is a ValueError (where CPython stores as it goes and raises
# TypeError for an element that is not iterable).

keys = ["A1", "B1", "C1", "A1"]
print(dict(zip(keys, [1, 2, 3, 4])))
print(dict(zip(keys, range(2))))
print(dict(zip([], [1])))

d = {"x": 0}
d.update(zip("ab", (10, 20, 30)))
print(d)


def failing(n):
    for i in range(n):
        yield i
    raise KeyError("stop")


for pairs in (lambda: zip("pqr", failing(2)), lambda: zip(failing(1), "pq"),
              lambda: ((k, v) for k, v in zip("pqr", failing(2)))):
    d = {}
    try:
        d.update(pairs())
    except KeyError as e:
        print("KeyError", e, d)

for bad in (zip("ab", "cd", "ef"), [("a", 1), "xyz"], [1], zip("ab")):
    d = {}
    try:
        d.update(bad)
    except (TypeError, ValueError) as e:
        print(type(e).__name__, d)
    try:
        dict(bad)
    except (TypeError, ValueError) as e:
        print(type(e).__name__)

# Unhashable keys fail at their pair; the pairs before it stay stored.
d = {}
try:
    d.update(zip(["k", [1]], [1, 2]))
except TypeError as e:
    print("TypeError", d)

# The dict being updated, iterated as the keys: drained before the
# first store, so it may grow.
d = {"a": 1, "b": 2}
d.update(zip(d, [5, 6]))
print(d)
d.update(zip(["z"] + list(d), d))
print(d)

# The pairs a zip hands over are its own: a zip stepped by hand first.
z = zip("abc", [1, 2, 3])
print(next(z), dict(z))

# map() over bound and unbound native methods, one or more sources.
table = {"A1": 1, "B2": 2}
print(list(map(table.get, ["A1", "C3", "B2"])))
print(list(map(table.get, ["A1", "C3"], [0, -1, 9])))
print(list(map(str.upper, ["ab", "cd"])))
print(list(map("-".join, [("a", "b"), "cd"])))
print(list(map(divmod, [7, 8], [2, 3])))
print(list(map(lambda *a: a, "ab", "cd", "ef", "gh", "ij")))
try:
    list(map(table.get, [[1]]))
except TypeError as e:
    print("TypeError")
try:
    list(map(table.get, []))
    list(map(table.pop, ["A1", "A1"]))
except KeyError as e:
    print("KeyError", e, table)

# Sources whose sizes are known before the pairs are drawn (lists, ranges,
# a zip or an enumerate of them), over a dict that already holds some of
# the keys, has had keys deleted, or is fed a range too long to hold.
d = {k: -1 for k in range(0, 40, 3)}
for k in range(0, 40, 9):
    del d[k]
d.update(zip(range(30), range(100, 130)))
print(d)
d = {"keep": 0}
d.update(zip(zip("abcdefghij", range(10)), enumerate("xyz", 5)))
print(d)
d.update(enumerate(["p", "q"]))
print(d)
print(dict(zip(range(10 ** 15), "abc")), dict(enumerate(range(10 ** 15, 10 ** 15 + 3))))
print(len(dict(zip(("k%d" % i for i in range(3000)), range(3000)))))
many = dict(zip(["k%d" % (i % 1500) for i in range(3000)], range(3000)))
print(len(many), many["k0"], many["k1499"], list(many)[:3], list(many)[-2:])
