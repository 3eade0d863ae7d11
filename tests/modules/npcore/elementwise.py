# Elementwise entries: result dtypes, exact integers, IEEE results and the
# argument errors.
import _npcore as np
from npshow import show, buf, nan, inf

i = buf([1, 2, 3])
f = buf([1.5, -2.0, 0.0])
b = buf([True, True])
h = np.astype(buf([1.0, 2.0, 3.0]), "float16")
s = np.astype(buf([1.0, 2.0, 3.0]), "float32")
for label, fn, args in [
    ("int + int", np.add, (i, 2)),
    ("int + float", np.add, (i, 2.5)),
    ("bool + bool", np.add, (b, b)),
    ("int / int", np.truediv, (i, i)),
    ("f32 / 2", np.truediv, (s, 2)),
    ("f16 / f64", np.truediv, (h, buf([2.0, 2.0, 2.0]))),
    ("f16 * f16", np.mul, (h, h)),
    ("2 - int", np.sub, (2, i)),
    ("[7,-7] // 2", np.floordiv, (buf([7, -7]), 2)),
    ("[7,-7] % 2", np.mod, (buf([7, -7]), 2)),
    ("int // 0", np.floordiv, (i, 0)),
    ("int % 0", np.mod, (i, 0)),
    ("float // 0", np.floordiv, (buf([1.0, -1.0, 0.0]), 0)),
    ("float % 0", np.mod, (buf([1.0]), 0)),
    ("mod signs", np.mod, (buf([5.0, -5.0, 5.5]), buf([-3.0, 3.0, 2.0]))),
    ("int ** 2", np.power, (i, 2)),
    ("int ** -1", np.power, (i, -1)),
    ("-8 ** 1/3", np.power, (buf([-8.0]), 1 / 3)),
    ("nan ** 0", np.power, (buf([nan]), 0)),
    ("2**62 * 4 wraps", np.mul, (buf([2**62]), 4)),
    ("2**53+1 + 1", np.add, (buf([2**53 + 1]), 1)),
    ("big int scalar", np.add, (i, 2**70)),
    ("length mismatch", np.add, (buf([1, 2]), buf([1, 2, 3]))),
    ("text operand", np.add, (i, "x")),
    ("no array", np.add, (1, 2)),
    ("three args", np.add, (i, 1, 2)),
    ("empty", np.add, (buf([], "float32"), 1)),
]:
    show(label, fn, *args)

for label, fn, args in [
    ("eq nan", np.eq, (f, nan)),
    ("ne nan", np.ne, (f, nan)),
    ("0 == -0", np.eq, (buf([0.0]), buf([-0.0]))),
    ("3 < b", np.lt, (3, i)),
    ("b > 3", np.gt, (i, 3)),
    ("3 <= b", np.le, (3, i)),
    ("eq extra args", np.eq, (i, 1, 2)),
    ("eq one arg", np.eq, (i,)),
    ("eq mismatch", np.eq, (i, buf([1]))),
    ("eq text", np.eq, (i, "x")),
    ("big ints exact", np.eq, (buf([2**53 + 1]), 2**53)),
    ("logand", np.logand, (buf([0, nan, 2]), buf([1, 1, 0]))),
    ("logxor", np.logxor, (buf([0, 5]), buf([0, 0]))),
    ("logor mismatch", np.logor, (buf([0]), buf([0, 1]))),
    ("logand not array", np.logand, (buf([0]), 1)),
    ("lognot", np.lognot, (buf([0.0, -0.0, nan]),)),
]:
    show(label, fn, *args)

for label, fn, args in [
    ("neg int", np.neg, (i,)),
    ("neg 0.0", np.neg, (buf([0.0]),)),
    ("neg bool", np.neg, (buf([True]),)),
    ("neg int64 min", np.neg, (buf([-2**63]),)),
    ("sqrt int", np.sqrt, (buf([4, -1]),)),
    ("sqrt f16", np.sqrt, (h,)),
    ("abs int", np.abs, (buf([-3, 3]),)),
    ("floor f32", np.floor, (np.astype(buf([1.5, -1.5]), "float32"),)),
    ("log 0", np.log, (buf([0.0, -1.0]),)),
    ("rint", np.rint, (buf([2.5, 3.5, -0.5]),)),
    ("gammaln", np.gammaln, (buf([1.0, 5.0]),)),
    ("exp2 log1p expm1", lambda a: (np.exp2(a), np.log1p(a), np.expm1(a)), (buf([0.0, 1.0]),)),
    ("sin not array", np.sin, (3,)),
    ("sin no args", np.sin, ()),
    ("argmax ties", np.argmax, (buf([1, 3, 3]),)),
    ("argmax nan", np.argmax, (buf([1, nan, 5]),)),
    ("argmin empty", np.argmin, (buf([], "float64"),)),
    ("argmin int", np.argmin, (buf([3, -2**62, 5]),)),
]:
    show(label, fn, *args)

try:
    np.argmax(i, axis=0)
except TypeError as e:
    print("keyword ->", e)
