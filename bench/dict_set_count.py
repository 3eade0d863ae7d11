# Counting with dicts and sets: word frequencies with get() and with
# `in`/setdefault, distinct pairs in a set, and dict iteration over items.
def run():
    vocab = ["w%d" % (i * 7919 % 1000) for i in range(1000)]
    counts = {}
    firsts = {}
    seen = set()
    pairs = set()
    prev = ""
    for i in range(5_000_000):
        w = vocab[(i * 31 + i // 7) % 1000]
        counts[w] = counts.get(w, 0) + 1
        if w not in firsts:
            firsts[w] = i
        seen.add(w)
        pairs.add((prev, w))
        prev = w
    groups = {}
    for w, c in counts.items():
        groups.setdefault(c % 10, []).append(w)
    top = 0
    for k in groups:
        top += len(groups[k]) * k
    return len(counts), len(seen), len(pairs), sum(firsts.values()), top


print(run())
