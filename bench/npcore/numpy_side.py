# numpy's side of the same operations, best of REPEAT.
import sys
import time
import numpy as np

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
    v = np.sin(np.arange(0, n, 1, dtype=np.float64) * (12.9898 + seed)) * 43758.5453
    return v - np.floor(v)


x = noise(N, 0)
y = noise(N, 1)
a = noise(1_000_000, 2).reshape(1000, 1000)
b = noise(1_000_000, 3).reshape(1000, 1000)
results = [
    ("add 1e7", best(lambda: x + y)),
    ("mul 1e7", best(lambda: x * y)),
    ("sum 1e7", best(lambda: x.sum())),
    ("mean 1e7", best(lambda: x.mean())),
    ("std 1e7", best(lambda: x.std())),
    ("sort 1e7", best(lambda: np.sort(x))),
    ("dot 1000x1000", best(lambda: a @ b)),
]
for name, t in results:
    print(f"{name}\t{t:.4f}")
print("check", round(x.sum(), 3), round(x.std(), 6), np.sort(x)[0] >= 0, round((a @ b).sum(), 1), file=sys.stderr)
