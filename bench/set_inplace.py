# Growing sets and dicts with in-place operators: a set of seen words
# merged batch by batch (|=), retired words dropped (-=), a toggled set (^=),
# a dict merged with |=, and set.update/difference_update.
def run():
    words = ["w%d" % i for i in range(20000)]
    batches = [set(words[(i * 37) % 19940:(i * 37) % 19940 + 60]) for i in range(20000)]
    seen = set()
    for b in batches:
        seen |= b
    live = set(words)
    for b in batches[::4]:
        live -= b
    flip = set()
    for b in batches[::2]:
        flip ^= b
    index = {}
    for i, b in enumerate(batches[::8]):
        index |= {w: i for w in b}
    other = set()
    for b in batches[1::3]:
        other.update(b)
        other.difference_update(words[:30])
    return len(seen), len(live), len(flip), len(index), len(other)


print(run())
