# Dict with 10^6 int keys: insert, look up, delete, then insert again.
N = 1_000_000
d = {}
i = 0
while i < N:
    d[i * 7919] = i
    i += 1
found = 0
i = 0
while i < N:
    if i * 7919 in d:
        found += 1
    i += 1
total = 0
for k in d:
    total += d[k]
i = 0
while i < N:
    del d[i * 7919]
    i += 1
for i in range(N // 2):
    d[i] = i
print(found, total, len(d))
