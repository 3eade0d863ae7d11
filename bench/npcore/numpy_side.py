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
# Linear algebra, products by storage and random numbers.
L = 500
la_a = noise(L * L, 4).reshape(L, L) + L * np.eye(L)
la_s = la_a + la_a.T
la_b = noise(L, 5)
M = 2000
x64, y64 = noise(M * M, 6).reshape(M, M), noise(M * M, 7).reshape(M, M)
x32, y32 = x64.astype(np.float32), y64.astype(np.float32)
H = 500
h16a, h16b = noise(H * H, 8).reshape(H, H).astype(np.float16), noise(H * H, 9).reshape(H, H).astype(np.float16)
Q = 2048
wq = noise(Q * Q, 11).reshape(Q, Q).astype(np.float32)  # a numpy user's dequantised weights
act = noise(Q * 64, 10).reshape(64, Q).astype(np.float32)
results += [
    ("solve 500", best(lambda: np.linalg.solve(la_a, la_b))),
    ("inv 500", best(lambda: np.linalg.inv(la_a))),
    ("eigh 500", best(lambda: np.linalg.eigh(la_s))),
    ("det 500", best(lambda: np.linalg.det(la_a))),
    ("matmul 2000 f64", best(lambda: x64 @ y64)),
    ("matmul 2000 f32", best(lambda: x32 @ y32)),
    ("matmul 500 f16", best(lambda: h16a @ h16b)),
    ("Q4_K 2048 x 64 rows", best(lambda: act @ wq.T)),
    ("random 1e7", best(lambda: np.random.random(10_000_000))),
    ("normal 1e7", best(lambda: np.random.standard_normal(10_000_000))),
]
for name, t in results:
    print(f"{name}\t{t:.4f}")
print("check", round(x.sum(), 3), round(x.std(), 6), np.sort(x)[0] >= 0, round((a @ b).sum(), 1), file=sys.stderr)
