# Writing at chosen positions and picking positions out.
import _npcore as np
from npshow import show, buf, nan, inf


def scattered(values, idx, vals):
    dst = buf(values)
    r = show("  call", np.scatter, dst, idx, vals)
    return np.tolist(dst)


for label, values, idx, vals in [
    ("two positions one value", [0, 0, 0, 0], buf([1, -1]), 5),
    ("two values", [0, 0, 0, 0], buf([1, -1]), buf([7, 8])),
    ("three values two indices", [0, 0, 0, 0], buf([1, -1]), buf([1, 2, 3])),
    ("bad index keeps earlier writes", [0, 0, 0, 0], buf([0, 9]), 5),
    ("repeat: last wins", [0, 0, 0, 0], buf([2, 2]), buf([1, 2])),
    ("fractional indices", [0, 0, 0, 0], buf([1.9, -0.5]), 3),
    ("nan index", [0, 0, 0, 0], buf([nan]), 3),
    ("text values", [0, 0], buf([0]), "x"),
    ("exact int64", [0, 0], buf([0]), buf([2**63 - 1])),
    ("fraction into int64", [0, 0], buf([0]), 2.7),
]:
    print(label, "->", scattered(values, idx, vals))

f32 = np.astype(buf([0.0, 0.0]), "float32")
np.scatter(f32, buf([0]), 0.1)
print("scatter f32 ->", np.tolist(f32))
show("scatter -6 into f32 of 2", np.scatter, f32, buf([-6]), 1)
show("scatter not array", np.scatter, [0], buf([0]), 1)

for label, mask, vals in [
    ("mask 1,0,nan", buf([1, 0, nan]), 9),
    ("mask wrong length", buf([1, 0]), 9),
    ("three values two selected", buf([1, 0, 1]), buf([1, 2, 3])),
    ("values in order", buf([1, 0, 1]), buf([4, 5])),
]:
    dst = buf([0.0, 0.0, 0.0])
    show(label, np.scattermask, dst, mask, vals)
    print("  now", np.tolist(dst))

for label, fn, args in [
    ("mask", np.mask, (buf([10, 20, 30]), buf([0, 1, 1]))),
    ("mask none", np.mask, (buf([10.0, 20.0]), buf([0, 0]))),
    ("mask mismatch", np.mask, (buf([10.0]), buf([0, 0]))),
    ("select3 int", np.select3, (buf([1, 0, nan]), 1, buf([7, 8, 9]))),
    ("select3 float x", np.select3, (buf([1, 0, nan]), 1.0, buf([7, 8, 9]))),
    ("select3 bool x", np.select3, (buf([1, 0, nan]), True, buf([7, 8, 9]))),
    ("select3 short y", np.select3, (buf([1, 0, 1]), 1, buf([7, 8]))),
    ("select3 text", np.select3, (buf([1]), "a", 1)),
    ("select3 missing", np.select3, (buf([1]), 1)),
    ("take", np.take, (["a", "b", "c"], buf([2, 0]))),
    ("take -1", np.take, (["a", "b", "c"], buf([-1]))),
    ("take tuple", np.take, (("a", "b"), buf([1]))),
    ("take not iterable", np.take, (5, buf([0]))),
    ("where_true", np.where_true, (buf([0, 2, nan, 0]),)),
    ("where_true empty", np.where_true, (buf([], "float64"),)),
    ("alltrue empty", np.alltrue, (buf([], "float64"),)),
    ("alltrue nan", np.alltrue, (buf([nan]),)),
    ("alltrue 1,0", np.alltrue, (buf([1, 0]),)),
    ("anytrue empty", np.anytrue, (buf([], "float64"),)),
    ("anytrue zeros", np.anytrue, (buf([0.0, -0.0]),)),
    ("anytrue not array", np.anytrue, (None,)),
]:
    show(label, fn, *args)
