# sorted() and list.sort on keys of one plain kind (all ints, all floats,
# all strs) take a sort of their own: it must give the same stable order,
# ascending and descending, as `<` does, and leave every other mix of keys
# to the general sort.
INF = float("inf")
BIG = 2 ** 62

cases = [
    ("ints", [5, -3, 5, 0, BIG, -BIG, 7, 0, -3]),
    ("floats", [2.5, -0.0, 0.0, -INF, INF, 1e-300, -1e300, 2.5, 0.0]),
    ("strs", ["b", "", "ab", "a", "é", "z", "\U0001F600", "a\x00", "A", "ab"]),
    ("one", [42]),
    ("empty", []),
    ("ints and floats", [2, 1.5, 1, 0.5, 2.0, -1]),
    ("bools and ints", [True, 0, False, 1, 2]),
    ("a big int", [3, 2 ** 70, -(2 ** 70), 1]),
]
for label, keys in cases:
    print(label, sorted(keys), sorted(keys, reverse=True))
    l = list(keys)
    l.sort(reverse=True)
    print(" sort", l == sorted(keys, reverse=True), [type(x).__name__ for x in l][:3])

# Equal keys keep the input order in both directions: the items are told
# apart by their tag.
rows = [("a", 3), ("b", 1), ("c", 3), ("d", 2), ("e", 1), ("f", 3)]
print([t for t, _ in sorted(rows, key=lambda r: r[1])])
print([t for t, _ in sorted(rows, key=lambda r: r[1], reverse=True)])
print([t for t, _ in sorted(rows, key=lambda r: float(r[1]), reverse=True)])
print([t for t, _ in sorted(rows, key=lambda r: str(r[1]))])
zeros = [(0, "p"), (-0.0, "q"), (0.0, "r"), (-0.0, "s")]
print([t for _, t in sorted(zeros, key=lambda z: float(z[0]))])
print([t for _, t in sorted(zeros, key=lambda z: float(z[0]), reverse=True)])
l = list(rows)
l.sort(key=lambda r: r[1], reverse=True)
print([t for t, _ in l])

# A position order by key, as tables sort their rows.
vals = [(i * 37) % 11 for i in range(30)]
print(sorted(range(30), key=vals.__getitem__))
print(sorted(range(30), key=vals.__getitem__, reverse=True))


# A str subclass with its own `<` is no plain key: its method is called.
class Loud(str):
    calls = 0

    def __lt__(self, other):
        Loud.calls += 1
        return str(self) < str(other)


print(sorted([Loud("b"), Loud("a"), Loud("c")]), Loud.calls > 0)
print(sorted(["b", Loud("a"), "c"]))

# Keys that cannot be ordered still fail with the comparison's error.
for keys in (["a", 1], [None, None]):
    try:
        sorted(keys)
    except TypeError as e:
        print("TypeError:", e)

# Keys made of a few long runs already in order (columns read one after
# another), an odd number of runs and an even one, equal keys across runs
# told apart by their position: the same stable order in both directions.
def blocks(n, width, make):
    return [make((i * 7) % width + (i // width) % 3) for i in range(n)]


for label, make in (("int", int), ("float", lambda k: k * 0.5 - 3.0), ("str", lambda k: "k%03d" % k)):
    for n, width in ((96, 32), (120, 40), (50, 10), (64, 64)):
        keys = blocks(n, width, make)
        for k in range(0, n, width):
            keys[k:k + width] = sorted(keys[k:k + width])
        order = sorted(range(n), key=keys.__getitem__)
        back = sorted(range(n), key=keys.__getitem__, reverse=True)
        print(label, n, width, order[:12], back[:12], sum(i * p for i, p in enumerate(order)),
              sum(i * p for i, p in enumerate(back)))
        desc = sorted(keys, reverse=True)
        runs = []
        for k in range(0, n, width):
            runs += desc[k:k + width]
        l = list(runs)
        l.sort()
        print(" ", l == sorted(keys), sorted(range(n), key=runs.__getitem__, reverse=True)[:12])
