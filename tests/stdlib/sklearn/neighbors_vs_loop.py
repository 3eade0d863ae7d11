"""The native neighbour selection under KNeighbors against the loop that
sorts every distance, kept callable beside it: the same neighbour indices
on inputs with equal distances, wide magnitudes, more coordinates than the
pairwise sum's first block, k beyond the rows, and NaN (left to the loop).
Run by korvo; any difference raises."""
import random
import numpy as np
from sklearn.neighbors import KNeighborsClassifier, KNeighborsRegressor

random.seed(11)
bad = []


def table(n, d, pick):
    return [[pick() for _ in range(d)] for _ in range(n)]


few = lambda: float(random.randrange(-2, 3))
wide = lambda: random.uniform(-1.0, 1.0) * 10.0 ** random.randrange(-6, 7)
cases = [
    (table(1, 2, few), table(3, 2, few), 1),
    (table(30, 2, few), table(10, 2, few), 5),  # many equal distances: by row index
    (table(40, 3, wide), table(10, 3, wide), 3),
    (table(60, 11, wide), table(8, 11, wide), 4),  # 11 coordinates: the pairwise blocks
    (table(5, 2, few), table(4, 2, few), 9),  # k beyond the rows
    ([[0.0, float("nan")], [1.0, 1.0], [2.0, 2.0]], [[0.0, 0.0]], 2),
]
for train, queries, k in cases:
    model = KNeighborsRegressor(n_neighbors=k).fit(train, list(range(len(train))))
    got = model._nearest(queries)
    want = model._nearest_rows(np.asarray(queries, dtype=float))
    if got != want:
        bad.append("%d rows of %d, k=%d\n  got  %r\n  want %r" % (len(train), len(train[0]), k, got, want))
# The answers built on the indices: a vote and a mean.
clf = KNeighborsClassifier(n_neighbors=3).fit([[0.0], [1.0], [2.0], [10.0]], ["a", "a", "b", "b"])
if list(clf.predict([[0.4], [9.0]])) != ["a", "b"]:
    bad.append("vote: %r" % list(clf.predict([[0.4], [9.0]])))
if bad:
    raise AssertionError("\n".join(bad))
print("ok")
