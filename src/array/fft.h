// Discrete Fourier transforms of complex float64 sequences, in place:
// X_k = sum over j of x_j exp(sign 2 pi i j k / n), unscaled. Power-of-two
// lengths by the iterative radix-2 split; other lengths by the direct sum
// when short, else by Bluestein's chirp product over radix-2 transforms
// (the same sums, to rounding, in n log n time). Knows no script values.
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
