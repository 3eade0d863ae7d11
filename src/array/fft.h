// Discrete Fourier transforms of complex float64 sequences, in place:
// X_k = sum over j of x_j exp(sign 2 pi i j k / n), unscaled. Power-of-two
// lengths by radix-4 passes over bit-reversed order; other lengths by
// self-sorting mixed-radix passes over their prime factors (radix 2, 3,
// 4 and 5 written out, the direct sum for other primes), or, when a large
// prime factor makes that dearer, by Bluestein's chirp product over
// power-of-two transforms (the same sums, to rounding, in n log n time).
// Twiddle tables, plans and chirps are kept per thread for the next call
// of the same length, up to 2^21 values. Knows no script values.
#pragma once

#include <cstddef>

namespace array {

// One complex value: the real and the imaginary part.
struct Cplx {
  double re, im;
};

// Transforms x (n values) in place; sign is -1 (forward) or +1 (inverse).
// Returns false, leaving x unchanged, when the scratch a long
// non-power-of-two length needs cannot be had.
bool Dft(Cplx* x, size_t n, int sign);

}  // namespace array
