# numpy.fft: radix-2 and direct transforms, frequencies and shifts.
import numpy as np


def r(z):
    return [complex(round(v.real, 12), round(v.imag, 12)) for v in z.tolist()]


print(r(np.fft.fft([1, 0, 0, 0])))
print(r(np.fft.ifft(np.fft.fft([1, 0, 0, 0]))))
print(r(np.fft.fft([1, 2, 3])))
print(r(np.fft.fft([1, 2], n=4)), r(np.fft.fft([1, 2, 3, 4], n=2)))
print(r(np.fft.rfft([1.0, 2.0, 3.0, 4.0])))
print([round(v, 12) for v in np.fft.irfft(np.fft.rfft([1.0, 2.0, 3.0, 4.0])).tolist()])
print(np.fft.fftfreq(4).tolist(), np.fft.fftfreq(5, 0.5).tolist(), np.fft.rfftfreq(4).tolist())
print(np.fft.fftshift([0, 1, 2, 3, 4]), np.fft.fftshift(np.arange(4)).tolist(), np.fft.ifftshift([0, 1, 2, 3, 4]))
print([[complex(round(v.real, 9), round(v.imag, 9)) for v in row] for row in np.fft.fft2([[1, 2], [3, 4]])])

# A transform's packed result and a list-built array give the same bits
# under +, - and * (special values included), on either side.
import _npcore
inf, nan = float("inf"), float("nan")
vals = [complex(1.5, -2.0), complex(-0.0, 0.0), complex(inf, 1.0), complex(nan, 2.0), complex(3.0, -0.0), complex(0.0, inf)]
flat = [p for z in vals for p in (z.real, z.imag)]
packed = np.complexarray._packed(_npcore.fromflat(flat, "float64"), (6,))
listed = np.complexarray(vals)
other = np.complexarray._packed(_npcore.fromflat(flat[::-1], "float64"), (6,))
bits = lambda a: [(repr(z.real), repr(z.imag)) for z in a.tolist()]
ops = [lambda a, b: a + b, lambda a, b: a - b, lambda a, b: a * b, lambda a, b: b + a, lambda a, b: b - a,
       lambda a, b: b * a]
mismatch = [(i, w) for i, f in enumerate(ops) for w in (2, -0.0, 1j, True, inf, complex(-1.0, 0.5))
            if bits(f(packed, w)) != bits(f(listed, w))]
mismatch += [i for i, f in enumerate(ops) if bits(f(packed, other)) != bits(f(listed, np.complexarray(other.tolist())))]
print("packed and listed arithmetic differ in", mismatch)
print((packed[:1] + np.fft.fft([1.0, 2.0])).tolist(), (np.fft.fft([1.0, 2.0]) * 2).shape)
