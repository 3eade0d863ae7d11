# numpy.random: sizes, bounds and repeatable streams.
import numpy as np


def show(label, fn):
    try:
        print(label, fn())
    except Exception as exc:
        print(label, type(exc).__name__ + ":", exc)


np.random.seed(42)
first = np.random.random(3).tolist()
np.random.seed(42)
print(first == np.random.random(3).tolist())
x = np.random.random()
print(type(x).__name__, 0.0 <= x < 1.0)
k = np.random.randint(5)
print(type(k).__name__, 0 <= k < 5)
m = np.random.randint(0, 10, size=(2, 3))
print(m.shape, m.dtype, all(0 <= v < 10 for v in m.tolist_flat()))
print(np.random.rand(2, 2).shape, np.random.randn(3).shape, np.random.normal(5.0, 0.0, 4).tolist())
print(np.random.uniform(2.0, 2.0, size=2).tolist(), np.random.standard_normal((2, 1)).shape)
print(sorted(np.random.permutation(5).tolist()), np.random.permutation(5).dtype)
rows = np.random.permutation(np.array([[1, 2], [3, 4], [5, 6]]))
print(sorted(rows.tolist()))
v = np.arange(6.0)
np.random.shuffle(v)
print(sorted(v.tolist()))
g = np.arange(6).reshape(3, 2)
np.random.shuffle(g)
print(sorted(g.tolist()))
c = np.random.choice(4, size=4, replace=False)
print(sorted(c.tolist()), np.random.choice([7, 8, 9]) in (7, 8, 9))
e = np.random.exponential(2.0, 1000)
print(e.shape, e.min() >= 0.0)
show("randint", lambda: np.random.randint(5, 5))
show("choice", lambda: np.random.choice(3, size=4, replace=False))
