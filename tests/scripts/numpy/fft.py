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
