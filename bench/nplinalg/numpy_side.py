# numpy's side of the same operations, best of REPEAT.
import sys
import time
import numpy as np

REPEAT = 3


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


N = 500
a = noise(N * N, 0).reshape(N, N) + N * np.eye(N)
s = a + a.T
b = noise(N, 1)
M = 2000
x64, y64 = noise(M * M, 2).reshape(M, M), noise(M * M, 3).reshape(M, M)
x32, y32 = x64.astype(np.float32), y64.astype(np.float32)
H = 1000
h16a, h16b = noise(H * H, 4).reshape(H, H).astype(np.float16), noise(H * H, 5).reshape(H, H).astype(np.float16)
Q = 2048
wq = noise(Q * Q, 7).reshape(Q, Q).astype(np.float32)  # a numpy user's dequantised weights
act = noise(Q * 64, 6).reshape(64, Q).astype(np.float32)

results = [
    ("solve 500", best(lambda: np.linalg.solve(a, b))),
    ("inv 500", best(lambda: np.linalg.inv(a))),
    ("eigh 500", best(lambda: np.linalg.eigh(s))),
    ("det 500", best(lambda: np.linalg.det(a))),
    ("matmul 2000 float64", best(lambda: x64 @ y64)),
    ("matmul 2000 float32", best(lambda: x32 @ y32)),
    ("matmul 1000 float16", best(lambda: h16a @ h16b)),
    ("Q4_K 2048 x 64 rows", best(lambda: act @ wq.T)),
    ("random 1e7", best(lambda: np.random.random(10_000_000))),
    ("normal 1e7", best(lambda: np.random.standard_normal(10_000_000))),
]
for name, t in results:
    print(f"{name}\t{t:.4f}")
