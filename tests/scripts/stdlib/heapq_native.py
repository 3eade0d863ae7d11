# The heap operations of heapq come from the native _heapq: results equal
# to CPython's (also the arrangement after heapify of large lists), errors
# with CPython's texts, and lists changed by a comparison are detected.
import heapq
import random

import _heapq
print(heapq.heappush is _heapq.heappush, heapq.heapify is _heapq.heapify)

r = random.Random(7)
for n in (0, 1, 2, 7, 100, 2500, 2501, 2502, 4097, 30000):
    xs = [r.randrange(1000) for _ in range(n)]
    a = list(xs)
    heapq.heapify(a)
    b = list(xs)
    heapq._heapify_max(b)
    print(n, sum(i * v for i, v in enumerate(a)) % 1000003, sum(i * v for i, v in enumerate(b)) % 1000003)

h = []
for x in [5, 3, 8, 1, 9, 2, 7]:
    heapq.heappush(h, x)
print(h)
print([heapq.heappop(h) for _ in range(3)], h)
print(heapq.heapreplace(h, 6), h)
print(heapq.heappushpop(h, 1), heapq.heappushpop(h, 10), h)
print(heapq.heappushpop([], 4))
m = [3, 1, 4, 1, 5, 9, 2, 6]
heapq._heapify_max(m)
print(m, heapq._heappop_max(m), heapq._heapreplace_max(m, 0), m)
print(heapq.nlargest(3, [4, 1, 7, 3, 9]), heapq.nsmallest(2, "heapq"), list(heapq.merge([1, 4], [2, 3])))

# Mixed numbers and tuples order as `<` does.
h = []
for x in [(2, "b"), (1.5, "z"), (2, "a"), (True, "t")]:
    heapq.heappush(h, x)
print([heapq.heappop(h) for _ in range(4)])


class Item:
    def __init__(self, v):
        self.v = v

    def __lt__(self, other):
        return self.v > other.v  # reversed: a max-heap through __lt__

    def __repr__(self):
        return "Item(%d)" % self.v


h = [Item(v) for v in (3, 9, 1)]
heapq.heapify(h)
print(heapq.heappop(h), heapq.heappop(h))


def expect(fn, *args):
    try:
        print(fn(*args))
    except Exception as e:
        print(type(e).__name__ + ":", e)


expect(heapq.heappop, [])
expect(heapq.heapreplace, [], 1)
expect(heapq.heappush, (1, 2), 3)
expect(heapq.heapify, "abc")
expect(heapq.heappush, [1], "x")
expect(heapq.heappop, [1, 2, 3, 4], 5)


class Shrinker:
    def __init__(self, heap):
        self.heap = heap

    def __lt__(self, other):
        self.heap.clear()
        return False


h = [1, 2]
h.append(Shrinker(h))
expect(heapq.heappush, h, Shrinker(h))
h = []
h.append(Shrinker(h))
print(type(heapq.heappushpop(h, Shrinker(h))).__name__, h)
h = [1, 2, 3]
h.append(Shrinker(h))
expect(heapq.heappop, h)
