# Creation entries, whole-buffer reductions and the products.
import _npcore as np
from npshow import show, buf, nan, inf


class MyInt(int):
    pass


for label, fn, args in [
    ("fromflat bools", np.fromflat, ([True, False], "auto")),
    ("fromflat int and bool", np.fromflat, ([1, True], "auto")),
    ("fromflat mixed", np.fromflat, ([1, 2.5], "auto")),
    ("fromflat empty", np.fromflat, ([], "auto")),
    ("fromflat tuple", np.fromflat, ((1, 2), "float32")),
    ("fromflat generator", np.fromflat, ((x * x for x in range(4)), "auto")),
    ("fromflat subclass", np.fromflat, ([MyInt(7)], "auto")),
    ("fromflat text item", np.fromflat, ([1, "x"], "auto")),
    ("fromflat one arg", np.fromflat, ([1],)),
    ("fromflat empty dtype", np.fromflat, ([1], "")),
    ("fromflat int64 fraction", np.fromflat, ([1.5, -2.5], "int64")),
    ("fromflat exact", np.fromflat, ([2**63 - 1, -2**63], "auto")),
    ("filled f32", np.filled, (3, 2.5, "float32")),
    ("filled negative", np.filled, (-1, 0.0)),
    ("filled float count", np.filled, (2.0, 0.0)),
    ("filled bool count", np.filled, (True, 4)),
    ("filled text value", np.filled, (2, "x")),
    ("filled int64 fraction", np.filled, (2, 1.5, "int64")),
    ("filled too many", np.filled, (2**32 + 1, 0.0)),
    ("filled huge", np.filled, (2**70, 0.0)),
    ("filled f16", np.filled, (1, 65520.0, "float16")),
    ("arange ints", np.arange, (0, 5, 1)),
    ("arange down", np.arange, (5, 0, -2)),
    ("arange tenths", np.arange, (0, 1, 0.1, "float64")),
    ("arange empty", np.arange, (0, 0, 1)),
    ("arange zero step", np.arange, (0, 5, 0)),
    ("arange nan", np.arange, (0, nan, 1, "float64")),
    ("arange ends at 1e16", lambda *a: np.length(np.arange(*a)), (1e16, 1e16 + 10, 1, "float64")),
    ("arange beyond memory", np.arange, (0, 1e300, 1, "float64")),
    ("arange exact big", np.arange, (2**62, 2**62 + 3, 1)),
    ("arange few args", np.arange, (0, 5)),
]:
    show(label, fn, *args)

for label, fn, args in [
    ("sum bool", np.sum, (buf([True, True, False]),)),
    ("sum empty", np.sum, (buf([], "float64"),)),
    ("prod empty", np.prod, (buf([], "float64"),)),
    ("sum int exact", np.sum, (buf([2**53, 1, 1]),)),
    ("sum f32", np.sum, (np.astype(buf([0.5, 0.25]), "float32"),)),
    ("sum pairwise", np.sum, (np.arange(0, 1000, 1, "float64"),)),
    ("prod int", np.prod, (buf([2, 3, 4]),)),
    ("min empty", np.min, (buf([], "float64"),)),
    ("max empty", np.max, (buf([], "int64"),)),
    ("max nan", np.max, (buf([1, nan, 3]),)),
    ("min bool", np.min, (buf([True, False]),)),
    ("max int", np.max, (buf([2**62, -1]),)),
    ("sum not array", np.sum, ([1, 2],)),
    ("sum no args", np.sum, ()),
    ("dot ints", np.dot1d, (buf([1, 2]), buf([3, 4]))),
    ("dot bools", np.dot1d, (buf([True, False]), buf([False, True]))),
    ("dot floats", np.dot1d, (buf([1.5, 2.0, 3.0]), buf([2.0, 2.0, 2.0]))),
    ("dot mismatch", np.dot1d, (buf([1.0, 2.0]), buf([1.0, 2.0, 3.0]))),
    ("matmul 2x3 3x2", np.matmul2d, (buf([1.0, 2, 3, 4, 5, 6]), buf([1.0, 0, 0, 1, 1, 1]), 2, 3, 2)),
    ("matmul 0*inf", np.matmul2d, (buf([0.0]), buf([inf]), 1, 1, 1)),
    ("matmul nan*0", np.matmul2d, (buf([nan]), buf([0.0]), 1, 1, 1)),
    ("matmul k=0", np.matmul2d, (buf([], "float64"), buf([], "float64"), 2, 0, 2)),
    ("matmul ints", np.matmul2d, (buf([1, 2, 3, 4]), buf([5, 6, 7, 8]), 2, 2, 2)),
    ("matmul short", np.matmul2d, (buf([1.0, 2.0]), buf([1.0, 2.0]), 2, 2, 1)),
    ("matmul negative", np.matmul2d, (buf([1.0]), buf([1.0]), -1, 1, 1)),
]:
    show(label, fn, *args)
