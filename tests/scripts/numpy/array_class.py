# The array class where it departs from numpy on purpose: printing, dtype
# objects, error texts, the write-through row and the boolean-list mask.
import numpy as np


def show(label, fn):
    try:
        print(label, fn())
    except Exception as exc:
        print(label, type(exc).__name__ + ":", exc)


# Printing: no dtype suffix, no alignment.
print(repr(np.array([1.0, 2.5])))
print(repr(np.array([True, False])))
print(repr(np.array([[1, 2], [3, 4]])))
print(str(np.array([[1, 2], [3, 4]])))
print(repr(np.array(5)))
print(repr(np.array([1 + 2j, 3])))
print(repr(np.float32), str(np.float32), np.float32 == "float32", np.int8 == np.int8, np.int8 == np.int16)
print(np.zeros(2, dtype=np.float32).dtype == np.float32)

# Errors with the module's own texts.
show("ragged", lambda: np.array([[1, 2], [3]]))
show("unsized", lambda: len(np.array(5)))
show("int8", lambda: np.int8(200))
show("uint8", lambda: np.uint8(-1))
show("bcast", lambda: np.zeros((2, 3)) + np.zeros(2))
show("axis", lambda: np.zeros((2, 3)).sum(axis=2))
show("reshape", lambda: np.arange(6).reshape(4, 2))
show("dot", lambda: np.zeros((2, 3)).dot(np.zeros((2, 3))))
show("dot3d", lambda: np.zeros((2, 2, 2)).dot(np.zeros(2)))
show("negpow", lambda: 2 ** np.array([-1]))
show("negpow float", lambda: (2.0 ** np.array([-1])).tolist())
show("row", lambda: np.zeros((2, 3))[5])
show("mask", lambda: np.arange(3)[np.array([True, False])])
show("assign", lambda: np.zeros((2, 2)).__setitem__({1: 2}, 0))
show("rfloordiv", lambda: 3 // np.array([1, 2]))
show("memmap dtype", lambda: np.memmap("x", dtype="int64"))
show("memmap mode", lambda: np.memmap("x", mode="w"))
show("split", lambda: np.split(np.arange(10), 3))

# Narrow integer names ride on int64 storage.
a = np.zeros(3, dtype=np.int32)
print(a.dtype, (a + 1).dtype, (a + np.arange(3)).dtype, (a / 2).dtype, (a * a).dtype)
print((np.zeros(2, dtype=np.uint8) + np.zeros(2, dtype=np.int8)).dtype,
      (np.zeros(2, dtype=np.uint32) + np.zeros(2, dtype=np.int32)).dtype)
print(np.float16(0.1))

# A row read from a matrix writes through to it; so does an in-place operator on it.
m = np.array([[1, 2, 3], [4, 5, 6]])
m[0][1] = 9
r = m[1]
r += 10
r[r > 14] = 0
print(m.tolist())
m3 = np.zeros((2, 2, 2))
m3[1][0][1] = 7.0
print(m3.tolist())
for row in m:
    row[0] = -1
print(m.tolist())
m[0] = [7, 8, 9]
m[1, 2] = 5
print(m.tolist())

# A list of truth values is a mask, like a "bool" array.
v = np.array([10, 20])
print(v[[True, False]].tolist(), v[np.array([True, False])].tolist(), v[[1, 0]].tolist())
v[[False, True]] = 0
print(v.tolist())

# Truth value: the length rule.
print(bool(np.array([0])), bool(np.zeros(0)))
show("truth0d", lambda: bool(np.array(0.0)))

# Scalars are dressed as numpy scalars; iteration gives plain numbers.
s = np.array([1, 2]).sum()
print(type(s).__name__, s.item(), type(s.item()).__name__, type(list(np.array([1.5]))[0]).__name__)

# Slice and tuple assignment.
w = np.zeros(5)
w[1:4] = [1, 2, 3]
w[::4] = 9
print(w.tolist())
g = np.zeros((3, 3), dtype=int)
g[:, 1] = 5
g[0, :] = [1, 2, 3]
g[[1, 2], [0, 2]] = 8
print(g.tolist())

# complexarray.
z = np.array([1 + 1j, 2 - 1j])
print((z * 2).tolist(), z.real.tolist(), z.conj().tolist(), (z + np.array([1.0, 1.0])).tolist(), z.sum())
print(z.dot(z), np.array([[1j, 0], [0, 1]]).dot([1, 2]).tolist())
show("cdot", lambda: np.complexarray([1j], (1, 1, 1)).dot(np.complexarray([1j])))
