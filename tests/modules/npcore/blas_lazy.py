# OpenBLAS starts its thread pool when it loads: importing numpy and
# working with small arrays must leave it unloaded; a solve loads it.


def blas_mapped():
    with open("/proc/self/maps") as f:
        return any("blas" in line or "lapack" in line for line in f)


print("at start:", blas_mapped())
import numpy as np

a = np.arange(12.0).reshape(3, 4)
small = (a @ a.T).sum() + np.linalg.norm(a)
print("small work:", float(small), blas_mapped())
x = np.linalg.solve(np.array([[4.0, 1.0], [1.0, 3.0]]), np.array([1.0, 2.0]))
print("after a solve:", [round(float(v), 12) for v in x], blas_mapped())
