# The array core's side: each operation timed on its own, best of REPEAT.
import sys
import time
import _npcore as np

N = 10_000_000
REPEAT = 5


def best(fn):
    t = None
    for _ in range(REPEAT):
        start = time.perf_counter()
        fn()
        took = time.perf_counter() - start
        t = took if t is None or took < t else t
    return t


def noise(n, seed):
    # Values spread over [0, 1) without a random generator: the fractional
    # part of a scaled sine, as shaders do.
    v = np.mul(np.sin(np.mul(np.arange(0, n, 1, "float64"), 12.9898 + seed)), 43758.5453)
    return np.sub(v, np.floor(v))


x = noise(N, 0)
y = noise(N, 1)


def std(a):
    n = np.length(a)
    mean = np.sum(a) / n
    d = np.sub(a, mean)
    return (np.sum(np.mul(d, d)) / n) ** 0.5


a = noise(1_000_000, 2)
b = noise(1_000_000, 3)
results = [
    ("add 1e7", best(lambda: np.add(x, y))),
    ("mul 1e7", best(lambda: np.mul(x, y))),
    ("sum 1e7", best(lambda: np.sum(x))),
    ("mean 1e7", best(lambda: np.sum(x) / np.length(x))),
    ("std 1e7", best(lambda: std(x))),
    ("sort 1e7", best(lambda: np.sort1d(x))),
    ("dot 1000x1000", best(lambda: np.matmul2d(a, b, 1000, 1000, 1000))),
]
for name, t in results:
    print(f"{name}\t{t:.4f}")
print("check", round(np.sum(x), 3), round(std(x), 6), np.getf(np.sort1d(x), 0) >= 0,
      round(np.sum(np.matmul2d(a, b, 1000, 1000, 1000)), 1), file=sys.stderr)
