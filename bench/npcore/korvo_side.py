# The array core's side: each operation timed on its own, best of REPEAT.
import os
import sys
import tempfile
import time
import _npcore as np
import _nplinalg as la
import _nprandom as rnd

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

def plus_diagonal(a, n, d):
    # a + d * I: well conditioned and, made symmetric, positive definite.
    eye = np.filled(n * n, 0.0)
    np.scatter(eye, np.arange(0, n * n, n + 1, "float64"), d)
    return np.add(a, eye)


# Linear algebra, products by storage and random numbers.
L = 500
la_a = plus_diagonal(noise(L * L, 4), L, L)
la_s = np.add(la_a, np.fromflat([np.getf(la_a, (i % L) * L + i // L) for i in range(L * L)], "float64"))
la_b = noise(L, 5)
M = 2000
x64, y64 = noise(M * M, 6), noise(M * M, 7)
x32, y32 = np.astype(x64, "float32"), np.astype(y64, "float32")
H = 500
h16a, h16b = np.astype(noise(H * H, 8), "float16"), np.astype(noise(H * H, 9), "float16")
# A k-quant weight file: 2048 rows of 2048 weights; d = 1.0 and dmin = 0.1
# as half words, then scales and quants.
Q = 2048
block = b"\x00\x3c\x66\x2e" + bytes(((i * 37 + 11) % 256) for i in range(4, 144))
qpath = os.path.join(tempfile.gettempdir(), f"npcore_bench_q4k_{os.getpid()}.bin")
with open(qpath, "wb") as f:
    f.write(block * (Q * Q // 256))
wq = np.memmap(qpath, 0, Q * Q, False, "Q4_K")
act = np.astype(noise(Q * 64, 10), "float32")
results += [
    ("solve 500", best(lambda: la.solve(la_a, la_b, L, 1))),
    ("inv 500", best(lambda: la.inv(la_a, L))),
    ("eigh 500", best(lambda: la.eigh(la_s, L))),
    ("det 500", best(lambda: la.det(la_a, L))),
    ("matmul 2000 f64", best(lambda: np.matmul2d(x64, y64, M, M, M))),
    ("matmul 2000 f32", best(lambda: np.matmul2d(x32, y32, M, M, M))),
    ("matmul 500 f16", best(lambda: np.matmul2d(h16a, h16b, H, H, H))),
    ("Q4_K 2048 x 64 rows", best(lambda: np.matmulrows(wq, act, Q, Q, 64))),
    ("random 1e7", best(lambda: rnd.random(10_000_000))),
    ("normal 1e7", best(lambda: rnd.standard_normal(10_000_000))),
]
os.remove(qpath)
for name, t in results:
    print(f"{name}\t{t:.4f}")
print("check", round(np.sum(x), 3), round(std(x), 6), np.getf(np.sort1d(x), 0) >= 0,
      round(np.sum(np.matmul2d(a, b, 1000, 1000, 1000)), 1), file=sys.stderr)
