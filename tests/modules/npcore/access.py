# Element access: length, getf, setf, slice, view and gather, with the index
# checks and the storage of narrow dtypes.
import _npcore as np
from npshow import show, buf, nan, inf

a = buf([0, 1, 2, 3, 4])
f32 = np.astype(buf([0.0, 1.0, 2.0, 3.0, 4.0]), "float32")
f16 = np.astype(buf([0.0, 1.0]), "float16")
bf = np.astype(buf([0.0]), "bfloat16")
for label, fn, args in [
    ("length", np.length, (a,)),
    ("getf -1", np.getf, (a, -1)),
    ("getf len", np.getf, (a, 5)),
    ("getf -6", np.getf, (a, -6)),
    ("getf bool nan", np.getf, (buf([nan], "bool"), 0)),
    ("getf int64 trunc", np.getf, (buf([-2.7], "int64"), 0)),
    ("getf True index", np.getf, (a, True)),
    ("getf text index", np.getf, (a, "3")),
    ("setf -7 of 5", np.setf, (a, -7, 1)),
    ("setf text", np.setf, (a, 0, "x")),
    ("setf missing value", np.setf, (a, 0)),
    ("slice 4..-1 by -2", np.slice, (a, 4, -1, -2)),
    ("slice 10..0 by -1", np.slice, (a, 10, 0, -1)),
    ("slice -3..99", np.slice, (a, -3, 99, 1)),
    ("slice f32 by 2", np.slice, (f32, 0, 5, 2)),
    ("slice step 0", np.slice, (a, 0, 5, 0)),
    ("gather", np.gather, (buf([10, 20, 30]), buf([-1, 0, 2]))),
    ("gather 1.9", np.gather, (buf([10, 20, 30]), buf([1.9]))),
    ("gather f32 -7", np.gather, (f32, buf([-7]))),
    ("gather f64 -7", np.gather, (a, buf([-7]))),
    ("gather nan", np.gather, (a, buf([nan]))),
    ("gather empty", np.gather, (f16, buf([], "int64"))),
    ("gather f16", np.gather, (f16, buf([1, 0]))),
]:
    show(label, fn, *args)

# Writes keep the storage's precision; an int64 buffer stays exact.
np.setf(f16, 0, 1e10)
np.setf(bf, 0, 0.1)
np.setf(f32, 1, 0.1)
big = buf([0])
np.setf(big, 0, 2**63 - 1)
print("f16 1e10 ->", np.tolist(f16), "bf16 0.1 ->", np.tolist(bf), "f32 0.1 ->", np.getf(f32, 1))
print("int64 exact ->", np.tolist(big))
print("repr ->", repr(buf([True, False, True])))

# A view shares the memory both ways, a view of a view too, and outlives the
# buffer it was cut from; its bounds are checked.
base = np.astype(buf([0, 1, 2, 3, 4]), "float32")
v = np.view(base, 1, 3)
vv = np.view(v, 1, 2)
np.setf(v, 0, 10)
np.setf(base, 2, 20)
np.setf(vv, 1, 30)
print("view both ways ->", np.tolist(base), np.tolist(v), np.tolist(vv), np.dtype(vv))
del base, v
print("view outlives ->", np.tolist(vv))
for label, args in [("view -1", (a, -1, 1)), ("view past end", (a, 4, 2)), ("view empty at end", (a, 5, 0)),
                    ("view count -1", (a, 0, -1))]:
    show(label, np.view, *args)
