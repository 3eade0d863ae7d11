# Dict with 6 * 10^5 str keys: insert, look up with equal (not identical) texts,
# delete, then insert again.
N = 600_000
keys = ["key" + str(i) for i in range(N)]
d = {}
for i, k in enumerate(keys):
    d[k] = i
found = 0
for i in range(N):
    if "key" + str(i) in d:
        found += 1
total = 0
for k in keys:
    total += d[k]
for k in keys:
    del d[k]
for k in keys[: N // 2]:
    d[k] = 1
print(found, total, len(d))
