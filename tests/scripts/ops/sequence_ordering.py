# Tuple and list ordering: pairs of ints, floats and strs settle in place;
# anything else takes the full rules, including script comparisons that
# raise or change the sequences, and heap entries ordered either way.
import heapq

nan = float("nan")
cases = [
    ((1, 2), (1, 3)), ((1, 2), (1, 2)), ((1, 2), (1, 2, 0)), ((), ()), ((), (0,)),
    ((1.5, 2), (1.5, 1)), ((-0.0, 1), (0.0, 2)), ((float("nan"), 1), (float("nan"), 2)), ((nan,), (1.0,)),
    ((1, 2.5), (1.0, 2)), ((True, 1), (1, 0)), ((2**70, 1), (2**70, 0)),
    (("b", 1), ("a", 2)), (("é", 1), ("z", 1)), (("ab",), ("abc",)), (("x", "y"), ("x", "y")),
    ((1, (2, 3)), (1, (2, 4))), ((1, [2, "a"]), (1, [2, "b"])), ([1, "q", 3.0], [1, "q", 2.5]),
]
for a, b in cases:
    print(a, b, a < b, a <= b, a > b, a >= b, a == b)

for a, b in [((1, "a"), (1, 2)), ((1.0, None), (1.0, None)), ([1, {}], [1, {}])]:
    try:
        print(a < b)
    except TypeError as e:
        print("TypeError:", e)


class Loud:
    def __init__(self, n):
        self.n = n

    def __lt__(self, other):
        if self.n < 0 or other.n < 0:
            raise ValueError("negative")
        return self.n < other.n

    def __eq__(self, other):
        return isinstance(other, Loud) and self.n == other.n

    def __repr__(self):
        return "Loud(%d)" % self.n


print((1, Loud(2)) < (1, Loud(3)), (1, Loud(2)) < (1, Loud(2)), [2.5, Loud(1)] > [2.5, Loud(0)])
try:
    print((0, Loud(-1)) < (0, Loud(1)))
except ValueError as e:
    print("ValueError:", e)


class Shrinker:
    def __init__(self, seq):
        self.seq = seq

    def __eq__(self, other):
        self.seq.clear()
        return True


xs = []
xs.extend([1, Shrinker(xs), 5])
print(xs < [1, 0, 9], len(xs))

heap = []
for i, t in enumerate([3.5, 1.25, 3.5, 0.5, 2.0, 1.25]):
    heapq.heappush(heap, (t, i, "job%d" % i))
print([heapq.heappop(heap) for _ in range(len(heap))])

words = [("pear", 3), ("fig", 9), ("apple", 3), ("fig", 1)]
heapq.heapify(words)
print([heapq.heappop(words) for _ in range(4)])
print(heapq.nlargest(3, [(2, "b"), (2, "a"), (9, "z"), (1, "y")]))
heapq._heapify_max(m := [(1, 2), (3, 0), (3, 1), (0, 9)])
print(heapq._heappop_max(m), heapq._heappop_max(m))

bad = [(1.0, Loud(1)), (1.0, Loud(2))]
try:
    heapq.heappush(bad, (1.0, Loud(-5)))
except ValueError as e:
    print("ValueError:", e, len(bad))
try:
    heapq.heappush(bad, (1.0, "text"))
except (TypeError, AttributeError) as e:
    print(type(e).__name__)
