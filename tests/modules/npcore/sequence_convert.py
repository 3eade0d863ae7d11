# One-pass sequence entries and the conversions.
import _npcore as np
from npshow import show, buf, nan, inf

f32 = np.astype(buf([0.1, 2.0]), "float32")
for label, fn, args in [
    ("clip", np.clipbuf, (buf([1, 5, nan, -3]), 0, 4)),
    ("clip low > high", np.clipbuf, (buf([1, 2]), 3, 0)),
    ("clip text bound", np.clipbuf, (buf([1.0, -1.0]), "a", 4)),
    ("clip missing", np.clipbuf, (buf([1.0]), 0)),
    ("diff empty", np.diffbuf, (buf([], "float64"),)),
    ("diff one", np.diffbuf, (buf([1.0]),)),
    ("diff", np.diffbuf, (buf([1, 4, 9]),)),
    ("cumprod", np.cumprodbuf, (buf([2, 3, nan, 4]),)),
    ("cumprod empty", np.cumprodbuf, (buf([], "float64"),)),
    ("cumsum bool", np.cumsum, (buf([True, False, True]),)),
    ("cumsum f32", np.cumsum, (f32,)),
    ("cumsum int exact", np.cumsum, (buf([2**53, 1, 1]),)),
    ("nansum empty", np.nansumbuf, (buf([], "float64"),)),
    ("nansum nans", np.nansumbuf, (buf([nan, nan]),)),
    ("nansum", np.nansumbuf, (buf([1, nan, 2]),)),
    ("nansum infs", np.nansumbuf, (buf([inf, -inf]),)),
    ("sign", np.signbuf, (buf([-2, -0.0, 0, 3, nan]),)),
    ("interp", np.interpbuf, (buf([0, 1.5, 5, nan]), buf([1.0, 2.0, 3.0]), buf([10.0, 20.0, 30.0]))),
    ("interp one point", np.interpbuf, (buf([0.0, 9.0]), buf([1.0]), buf([4.0]))),
    ("interp no points", np.interpbuf, (buf([0.0]), buf([], "float64"), buf([], "float64"))),
    ("interp 2 and 3", np.interpbuf, (buf([0.0]), buf([1.0, 2.0]), buf([1.0, 2.0, 3.0]))),
    ("interp not array", np.interpbuf, (buf([0.0]), [1.0], buf([1.0]))),
]:
    show(label, fn, *args)

for label, fn, args in [
    ("tolist empty", np.tolist, (buf([], "float32"),)),
    ("tolist int64", np.tolist, (np.astype(buf([2.9, -2.9]), "int64"),)),
    ("tolist bool", np.tolist, (buf([0, 2, nan], "bool"),)),
    ("tolist f32 0.1", np.tolist, (f32,)),
    ("dtype", np.dtype, (f32,)),
    ("astype bool", np.astype, (buf([0.5, -0.7, 2.5, nan, 0.0]), "bool")),
    ("astype int64", np.astype, (buf([1.5, -1.5]), "int64")),
    ("astype int64 nan", np.astype, (buf([nan, inf]), "int64")),
    ("astype f16", np.astype, (buf([65519.0, 65520.0, 1e-8]), "float16")),
    ("astype bf16", np.astype, (buf([0.1]), "bfloat16")),
    ("astype unknown", np.astype, (buf([1.5]), "complex128")),
    ("astype not text", np.astype, (buf([1.5]), 3)),
    ("copy f16", np.copy, (np.astype(buf([0.1]), "float16"),)),
]:
    show(label, fn, *args)

# Converted and copied buffers never share storage with their source.
src = np.astype(buf([1.0, 2.0]), "float32")
conv = np.astype(src, "float32")
np.setf(conv, 0, 5.0)
print("astype f32 of f32 independent ->", np.tolist(src), np.tolist(conv))
h = np.astype(buf([0.0]), "float16")
c = np.copy(h)
np.setf(c, 0, 0.1)
np.setf(h, 0, 0.1)
print("copy keeps 64 bits ->", np.dtype(c), np.tolist(c), np.tolist(h))
