# Module functions where the package fixes its own behaviour.
import numpy as np


def show(label, fn):
    try:
        print(label, fn())
    except Exception as exc:
        print(label, type(exc).__name__ + ":", exc)


print(np.max(3, 5), np.max([2, 8]), np.min(4, 1))
print(np.cov([1, 2, 3, 4]), np.corrcoef([1, 2]).tolist())
show("nanmax", lambda: np.nanmax([]))
show("nanargmax", lambda: np.nanargmax([np.nan, np.nan]))
print(np.nanmax([np.nan, np.nan]))
print(np.roots([1, 0, 1]), np.roots([1, -3, 2]).tolist())
print(np.sign([1.0, np.nan, -2]).tolist(), np.sign(np.array([np.nan])).tolist())
print(np.histogram([2, 2, 2, 2, 2], bins=5)[1].tolist())
print(np.where(np.array([True, False]), np.array([True, True]), 0).tolist())
print(np.einsum("ii", np.array([[1, 2], [3, 4]])), type(np.einsum("ii", np.array([[1, 2], [3, 4]]))).__name__)
show("einsum count", lambda: np.einsum("ij,jk", np.zeros((2, 2))))
show("einsum ndim", lambda: np.einsum("ij", np.zeros(2)))
show("einsum size", lambda: np.einsum("ij,jk", np.zeros((2, 2)), np.zeros((3, 2))))
print(np.partition([3, 1, 2], 1).tolist(), np.argpartition([3, 1, 2], 1).tolist())
print(repr(np.poly1d([0, 1, 2])), len(np.poly1d([1, 2, 3])), (np.poly1d([1, 1]) * np.poly1d([1, -1])).coeffs)
print(np.sin.__name__, np.sqrt(4.0), np.exp(0))
print(np.real_if_close(np.array([1 + 1e-20j])).tolist())
# Order statistics read the sorted values with NaN last, as the sort gives them.
print(np.median(np.array([1.0, np.nan, 3.0])), np.percentile(np.array([3.0, np.nan, 1.0, 2.0]), [0, 25, 100]).tolist())
print(np.median(np.array([True, False, True])), np.percentile(np.array([5, 1, 4]), 50), np.median(np.array([4, 1, 3, 2])))
show("median of nothing", lambda: np.median(np.array([])))
