# The heavy kernels as a numpy user calls them: a 2000 x 2000 matrix
# product, solves of 300 x 300 and 500 x 500, an SVD of 500 x 500, an FFT
# of 2^20 points (and of 10^6, not a power of two) and 10^7 normal draws. Prints one line per step: name, best time of REPEAT runs.
import sys
import numpy as np
from timing import best

np.random.seed(7)
a = np.random.random((2000, 2000))
b = np.random.random((2000, 2000))
m = np.random.random((500, 500)) + np.eye(500) * 5.0
rhs = np.random.random(500)
m300 = np.random.random((300, 300)) + np.eye(300) * 5.0
rhs300 = np.random.random(300)
sig = np.random.random(1 << 20)
sig6 = np.random.random(10 ** 6)

for name, fn in (("matmul 2000", lambda: a @ b), ("solve 300", lambda: np.linalg.solve(m300, rhs300)),
                 ("solve 500", lambda: np.linalg.solve(m, rhs)),
                 ("svd 500", lambda: np.linalg.svd(m)), ("fft 2^20", lambda: np.fft.fft(sig)),
                 ("fft 10^6", lambda: np.fft.fft(sig6)), ("ifft 2^20", lambda: np.fft.ifft(sig)),
                 ("normal 1e7", lambda: np.random.normal(0.0, 1.0, 10_000_000))):
    print(f"{name}\t{best(fn):.4f}")
x = np.linalg.solve(m, rhs)
print("check", round(float(np.abs(m @ x - rhs).max()), 9), file=sys.stderr)
