# The transform entries over packed complex buffers: fftvals, cvals and
# cparts, with their argument checks.
import _npcore as np
from npshow import show, buf, nan, inf

pairs = buf([3.0, 4.0, -1.0, 0.0, 0.0, -2.5])
for label, fn, args in [
    ("fft real buffer", np.fftvals, (buf([1.0, 0.0, 0.0, 0.0]), False, False)),
    ("fft packed", np.fftvals, (buf([1.0, 2.0, 0.0, 0.0]), False, True)),
    ("ifft packed", np.fftvals, (buf([4.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0]), True, True)),
    ("fft list", np.fftvals, ([1, 2j, True], False, False)),
    ("fft tuple of one", np.fftvals, ((2.5,), False, False)),
    ("fft empty", np.fftvals, ([], False, False)),
    ("fft int64 buffer", np.fftvals, (buf([1, 2, 3]), False, False)),
    ("fft packed odd length", np.fftvals, (buf([1.0, 2.0, 3.0]), False, True)),
    ("fft list ignores packed", np.fftvals, ([1.0, 2.0], False, True)),
    ("fft two arguments", np.fftvals, (buf([1.0]), False)),
    ("fft inverse not bool", np.fftvals, (buf([1.0]), 1, False)),
    ("fft packed not bool", np.fftvals, (buf([1.0]), False, None)),
    ("fft a dict", np.fftvals, ({}, False, False)),
    ("fft a text item", np.fftvals, (["1"], False, False)),
    ("fft a huge int", np.fftvals, ([10 ** 400], False, False)),
    ("cvals", np.cvals, (pairs,)),
    ("cvals empty", np.cvals, (buf([], "float64"),)),
    ("cvals odd", np.cvals, (buf([1.0]),)),
    ("cvals no buffer", np.cvals, ([1.0, 2.0],)),
    ("cvals arity", np.cvals, ()),
    ("real", np.cparts, (pairs, "real")),
    ("imag", np.cparts, (pairs, "imag")),
    ("abs", np.cparts, (pairs, "abs")),
    ("abs inf nan", np.cparts, (buf([inf, nan, nan, 1.0]), "abs")),
    ("abs float32 pairs", np.cparts, (np.astype(buf([3.0, 4.0]), "float32"), "abs")),
    ("part unknown", np.cparts, (pairs, "phase")),
    ("part not text", np.cparts, (pairs, 0)),
    ("parts arity", np.cparts, (pairs,)),
    ("add pairs", np.carith, (pairs, buf([1.0, 1.0, 2.0, 2.0]), "+")),
    ("times a number", np.carith, (pairs, 2, "*")),
    ("times a complex", np.carith, (pairs, 1j, "*")),
    ("number minus", np.carith, (pairs, 1.5, "r-")),
    ("op unknown", np.carith, (pairs, 1.0, "/")),
    ("other a text", np.carith, (pairs, "x", "+")),
    ("other odd", np.carith, (pairs, buf([1.0]), "+")),
    ("arith arity", np.carith, (pairs, 1.0)),
]:
    show(label, fn, *args)
