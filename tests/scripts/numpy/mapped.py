# Memory-mapped arrays: "r" refuses writes, "r+" writes the file.
import os
import numpy as np


def show(label, fn):
    try:
        print(label, fn())
    except Exception as exc:
        print(label, type(exc).__name__ + ":", exc)


path = os.path.join(os.environ.get("TMPDIR", "/tmp"), "mm.bin")
np.array([1.0, 2.0, 3.0]).tofile(path)
ro = np.memmap(path, dtype="float64", mode="r")
show("readonly", lambda: ro.__setitem__(0, 5.0))
rw = np.memmap(path, dtype="float64", mode="r+", shape=3)
rw[1] = 20.0
print(np.fromfile(path).tolist(), np.fromfile(path, count=2).tolist())

np.prefetch(ro, None, rw)
print(np.fromfile(path, dtype="float64", offset=8).tolist(), np.memmap(path, shape=(1,), offset=16).tolist())
# A second file: rewriting a file that is still mapped (and being prefetched) is unsafe.
path32 = os.path.join(os.environ.get("TMPDIR", "/tmp"), "mm32.bin")
np.array([1.0, 2.0, 3.0, 4.0], dtype=np.float32).tofile(path32)
print(np.memmap(path32, dtype="float32", shape=(2, 2)).tolist(), np.memmap(path32, dtype=np.float32).dtype)

# Inference helpers: float32 results of the weights times the activations.
w = np.array([[1.0, 2.0, 3.0], [0.0, 1.0, 0.0]])
print(np.matmul_rows(w, [1.0, 1.0, 1.0]).tolist(), np.matmul_rows(w, np.eye(3)).tolist())
print(np.gather_mv(w, [1, 0], [1.0, 2.0, 3.0]).tolist(), np.gather_vm(w, [0, 1], [2.0, 1.0]).tolist())
k = np.array([[1.0, 0.0], [0.0, 1.0]])
v = np.array([[1.0, 2.0], [3.0, 4.0]])
att = np.mha_group(k, v, np.array([1.0, 0.0]), 1, 2, 1.0)
print(att.shape, [round(x, 5) for x in att.tolist()], np.mha_group(k, v, np.array([1.0, 0.0]), 1, 2, 1.0, 1).tolist())
print(np.metal_init(8, 1, 1, 1, 8, 16, 32, 10, 1e-5, 10000.0), np.metal_clone_prefix(4, 1))

# A row of an "r+" map is a view of the file too; a row of an "r" map refuses writes.
rw32 = np.memmap(path32, dtype="float32", mode="r+", shape=(2, 2))
rw32[1][0] = 9.0
print(np.fromfile(path32, dtype="float32").tolist())
show("readonly row", lambda: np.memmap(path32, dtype="float32", shape=(2, 2))[0].__setitem__(0, 1.0))

# A k-quant file with no shape maps its whole blocks to the end of the file
# (a partial block at the end is left out); less than one block is refused.
pathq = os.path.join(os.environ.get("TMPDIR", "/tmp"), "mmq.bin")
with open(pathq, "wb") as f:
    f.write(bytes(144 * 2 + 10))
print(np.memmap(pathq, dtype="Q4_K").shape, np.memmap(pathq, dtype="Q4_K", offset=144).shape)
show("quant short", lambda: np.memmap(pathq, dtype="Q4_K", offset=200).shape)
show("quant6 short", lambda: np.memmap(pathq, dtype="Q6_K").shape)
