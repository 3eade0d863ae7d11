# A table that once had an index and then shrank below the scan limit keeps
# taking adds and deletes: every look-up must still end.
d = {}
for i in range(9): d[i] = i
for i in range(8, 1, -1): del d[i]
for i in range(100, 200):
    d[i] = 1
    del d[i]
print("done", len(d), d, 150 in d)

s = set(range(9))
for i in range(8, 1, -1): s.discard(i)
for i in range(100, 200):
    s.add(i)
    s.discard(i)
print("done", len(s), s, 150 in s)

# The same with str keys and deletes from the front, so holes stay inside.
d = {str(i): i for i in range(12)}
for i in range(11): del d[str(i)]
for i in range(300):
    d["k%d" % i] = i
    d.pop("k%d" % (i - 1), None)
    if i % 3 == 0: del d["k%d" % i]
print(len(d), list(d)[:4], "k299" in d, "missing" in d)

# The cycle finder's pattern: a visited set grown, emptied one by one, reused.
seen = set()
for round_ in range(50):
    for i in range(round_ % 12):
        seen.add(("cell", round_, i))
    for i in range(round_ % 12):
        seen.discard(("cell", round_, i))
    seen.add(round_)
    seen.discard(round_ - 1)
print(sorted(seen))
