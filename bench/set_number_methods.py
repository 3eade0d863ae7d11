# set and number methods as the spreadsheet engine leans on them: building
# and combining sets of cell keys and row numbers (union, intersection,
# difference with several operands, the in-place forms, subset tests, add,
# discard, pop), and the int and float methods over a column of numbers.
# Only order-free figures are printed, so the output is the same under CPython.
keys = ["A" + str(i) for i in range(60_000)]
rows = list(range(0, 120_000, 2))
total = 0
for step in range(12):
    s = set(keys[step::2])
    t = set(keys[::3])
    u = s.union(t, keys[:1000])
    i = s.intersection(t, keys[::5])
    d = s.difference(t, keys[:500])
    x = s.symmetric_difference(t)
    total += len(u) + len(i) + len(d) + len(x)
    w = set(rows)
    w.intersection_update(range(0, 120_000, 3))
    w.difference_update(range(0, 120_000, 7), range(5))
    w.symmetric_difference_update(range(100))
    w.update(range(200_000, 210_000))
    total += len(w) + i.issubset(s) + s.issuperset(i) + d.isdisjoint(t)
    f = frozenset(rows)
    total += len(f.union(rows[:10])) + len(f.copy()) + f.issubset(w)
small = set()
for n in range(1_200_000):
    small.add(n % 1000)
    if n % 3 == 0:
        small.discard(n % 997)
while small:
    total += small.pop() % 7
print(total)
bits = 0
for n in range(-150_000, 150_000):
    bits += n.bit_length() + n.bit_count() + n.as_integer_ratio()[1]
    if n & 1023 == 0:
        bits += len(n.to_bytes(8, "little", signed=True)) + len((n * 2**70).to_bytes(20, "big", signed=True))
print(bits)
xs = [i / 7 for i in range(200_000)]
acc = 0
for x in xs:
    acc += x.is_integer() + x.as_integer_ratio()[1] % 5 + len(x.hex())
print(acc)
