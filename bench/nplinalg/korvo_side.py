# The native modules' side: each operation timed on its own, best of REPEAT.
import os
import sys
import tempfile
import time
import _npcore as np
import _nplinalg as la
import _nprandom as rnd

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
    v = np.mul(np.sin(np.mul(np.arange(0, n, 1, "float64"), 12.9898 + seed)), 43758.5453)
    return np.sub(v, np.floor(v))


def plus_diagonal(a, n, d):
    # a + d * I: well conditioned and, made symmetric, positive definite.
    eye = np.filled(n * n, 0.0)
    np.scatter(eye, np.arange(0, n * n, n + 1, "float64"), d)
    return np.add(a, eye)


N = 500
a = plus_diagonal(noise(N * N, 0), N, N)
s = np.add(a, np.fromflat([np.getf(a, (i % N) * N + i // N) for i in range(N * N)], "float64"))
b = noise(N, 1)
M = 2000
x64, y64 = noise(M * M, 2), noise(M * M, 3)
x32, y32 = np.astype(x64, "float32"), np.astype(y64, "float32")
H = 1000
h16a, h16b = np.astype(noise(H * H, 4), "float16"), np.astype(noise(H * H, 5), "float16")

# A k-quant weight file: 2048 rows of 2048 weights, unit scales.
Q = 2048
blocks = Q * Q // 256
# d = 1.0 and dmin = 0.1 as half words, then scales and quants.
block = b"\x00\x3c\x66\x2e" + bytes(((i * 37 + 11) % 256) for i in range(4, 144))
path = os.path.join(tempfile.gettempdir(), "nplinalg_bench_q4k.bin")
with open(path, "wb") as f:
    f.write(block * blocks)
wq = np.memmap(path, 0, Q * Q, False, "Q4_K")
act = np.astype(noise(Q * 64, 6), "float32")

results = [
    ("solve 500", best(lambda: la.solve(a, b, N, 1))),
    ("inv 500", best(lambda: la.inv(a, N))),
    ("eigh 500", best(lambda: la.eigh(s, N))),
    ("det 500", best(lambda: la.det(a, N))),
    ("matmul 2000 float64", best(lambda: np.matmul2d(x64, y64, M, M, M))),
    ("matmul 2000 float32", best(lambda: np.matmul2d(x32, y32, M, M, M))),
    ("matmul 1000 float16", best(lambda: np.matmul2d(h16a, h16b, H, H, H))),
    ("Q4_K 2048 x 64 rows", best(lambda: np.matmulrows(wq, act, Q, Q, 64))),
    ("random 1e7", best(lambda: rnd.random(10_000_000))),
    ("normal 1e7", best(lambda: rnd.standard_normal(10_000_000))),
]
for name, t in results:
    print(f"{name}\t{t:.4f}")
os.remove(path)
print("check", round(la.det(np.fromflat([2.0, 1.0, 1.0, 3.0], "float64"), 2), 6),
      round(np.sum(la.solve(a, b, N, 1)), 6), round(np.sum(np.matmul2d(x64, y64, M, M, M)) / M ** 3, 4),
      file=sys.stderr)
