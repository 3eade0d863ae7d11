# A cache of objects in a WeakValueDictionary: entries come and go with
# their values (a callback per death), lookups go through weak references,
# and a WeakSet tracks the live ones. Prints a checksum.
import weakref


class Item:
    def __init__(self, n):
        self.n = n


cache = weakref.WeakValueDictionary()
live = weakref.WeakSet()
keep = []
total = 0
for i in range(150_000):
    it = Item(i)
    cache[i % 5000] = it
    live.add(it)
    if i % 3 == 0:
        keep.append(it)
    if len(keep) > 2000:
        keep = keep[1000:]
    got = cache.get((i * 7) % 5000)
    if got is not None:
        total += got.n % 11
    r = weakref.ref(it)
    total += r() is it
print(total, len(cache) <= 5000, len(live) <= 5000 + 2001)
