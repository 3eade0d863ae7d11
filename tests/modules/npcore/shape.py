# Broadcasting, joins and the two-dimensional reductions.
import _npcore as np
from npshow import show, buf, nan, inf

three = buf([1.0, 2.0, 3.0])
for label, fn, args in [
    ("bcast (3,) to (2,3)", np.bcast, (three, [3], [2, 3])),
    ("bcast (2,1) to (2,3)", np.bcast, (buf([1, 2]), (2, 1), (2, 3))),
    ("bcast f32 keeps storage", np.bcast, (np.astype(three, "float32"), [3], [2, 3])),
    ("bcast bool tag", np.bcast, (buf([True]), [1], [3])),
    ("bcast (3,) to (2,2)", np.bcast, (three, [3], [2, 2])),
    ("bcast more axes", np.bcast, (buf([1, 2, 3, 4, 5, 6]), [2, 3], [3])),
    ("bcast wrong count", np.bcast, (buf([1, 2, 3, 4, 5]), [2, 3], [2, 3])),
    ("bcast short for its shape", np.bcast, (buf([1, 2]), [3, 1], [3, 4])),
    ("bcast 1 against 0", np.bcast, (buf([7]), [1], [0])),
    ("bcast empty source", np.bcast, (buf([], "float64"), [0, 1], [2, 3])),
    ("bcast shape entry -1", np.bcast, (three, [-1], [3])),
    ("bcast shape text", np.bcast, (three, "3", [3])),
    ("bcast not array", np.bcast, ([1], [1], [3])),
    ("bcastshape [2,1] [3]", np.bcastshape, ([2, 1], [3])),
    ("bcastshape [] [4]", np.bcastshape, ([], [4])),
    ("bcastshape [0] [1]", np.bcastshape, ([0], [1])),
    ("bcastshape [2] [3]", np.bcastshape, ([2], [3])),
    ("bcastshape True", np.bcastshape, ([2, True], [1])),
    ("concatflat f32 f64", np.concatflat, ([np.astype(three, "float32"), three],)),
    ("concatflat f32 f32", np.concatflat, ([np.astype(three, "float32")] * 2,)),
    ("concatflat int int", np.concatflat, ([buf([2**53 + 1]), buf([1])],)),
    ("concatflat empty list", np.concatflat, ([],)),
    ("concatflat tuple", np.concatflat, ((three,),)),
    ("concatflat item", np.concatflat, ([three, 1],)),
    ("concatcols", np.concatcols, ([buf([1, 2]), buf([10, 11, 12, 13])], 2, [1, 2])),
    ("concatcols widths", np.concatcols, ([buf([1, 2]), buf([10, 11, 12, 13])], 2, [1])),
    ("concatcols wrong size", np.concatcols, ([buf([1, 2, 3, 4, 5])], 2, [2])),
    ("concatcols rows", np.concatcols, ([buf([1, 2])], -1, [2])),
    ("concatcols widths tuple", np.concatcols, ([buf([1, 2])], 1, (2,))),
    ("concatcols width text", np.concatcols, ([buf([1, 2])], 1, ["2"])),
    ("concatcols missing", np.concatcols, ([buf([1, 2])], 1)),
]:
    show(label, fn, *args)

m = buf([1, 2, 3, 4, 5, 6])
for label, args in [
    ("sum axis 0", (m, 2, 3, 0, "sum")),
    ("sum axis 1", (m, 2, 3, 1, "sum")),
    ("mean axis 1", (m, 2, 3, 1, "mean")),
    ("prod axis 0", (m, 2, 3, 0, "prod")),
    ("bool sum", (buf([True, False, True, True]), 2, 2, 0, "sum")),
    ("bool max", (buf([True, False, True, True]), 2, 2, 1, "max")),
    ("rows 0 axis 0 max", (buf([], "float64"), 0, 3, 0, "max")),
    ("rows 0 axis 0 mean", (buf([], "float64"), 0, 2, 0, "mean")),
    ("cols 0 axis 1 prod", (buf([], "float64"), 2, 0, 1, "prod")),
    ("nan column max", (buf([nan, 1.0, nan, 2.0]), 2, 2, 0, "max")),
    ("nan row max", (buf([nan, 1.0, 2.0, 1.0, nan, 2.0]), 2, 3, 1, "max")),
    ("f32 sum", (np.astype(m, "float32"), 2, 3, 0, "sum")),
    ("axis 2 is columns", (m, 2, 3, 2, "sum")),
    ("unknown name", (m, 2, 3, 0, "median")),
    ("too few elements", (m, 3, 3, 0, "sum")),
    ("negative rows", (m, -1, 3, 0, "sum")),
    ("name not text", (m, 2, 3, 0, 5)),
]:
    show(label, np.reduce_axis, *args)

# 64 rows or more take the threaded path; integer sums are exact there too.
big = np.arange(0, 6400, 1, "float64")
print("threaded axis 0 ->", np.tolist(np.reduce_axis(big, 640, 10, 0, "sum"))[:3],
      np.tolist(np.reduce_axis(big, 640, 10, 0, "max"))[:3])
