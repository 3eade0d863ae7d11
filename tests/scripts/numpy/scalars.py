# Numbers dressed as numpy scalars (int and float subclasses): item() and
# tolist() give the plain number; indexing, formatting and arithmetic take
# them as they are; an array can be built from a range.
import numpy as np

x = np.array([1.5, 2.5]).mean()
n = np.array([1, 2]).sum()
print(type(x).__name__, type(n).__name__, x.item(), n.tolist(), type(x.item()).__name__, type(n.item()).__name__)
print([10, 20, 30, 40][n], f"{x:.3f} {n:04d}", x * 2, n + 1, x > 1, str(x), repr(n))
print(np.array(range(4)).tolist(), np.arange(n).tolist(), np.zeros(n).shape)
