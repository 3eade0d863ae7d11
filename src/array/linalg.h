// Dense linear algebra on row-major float64 matrices, over the system's
// LAPACK (OpenBLAS where installed). Every routine works on copies its
// caller owns; none knows buffers or script values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "array/store.h"

namespace array {

// The largest order or column count LAPACK's 32-bit integers can take.
constexpr int64_t kMaxLapackDim = 0x7fffffff;

// "numpy.linalg.LinAlgError: Singular matrix": the one failure of Solve.
extern const char* const kSingularMatrix;

// The determinant of the n x n matrix a (overwritten by its LU factors):
// LU with partial pivoting, the product of the pivots with the sign of the
// row exchanges; exactly 0.0 when a pivot column is exactly zero; 1.0 for
// n = 0.
double Det(double* a, size_t n);

// Solves a x = b for the n x k right-hand sides b (row-major n x k,
// overwritten by x); a is overwritten. kSingularMatrix when a pivot column
// is exactly zero (b is then unspecified).
ErrText Solve(double* a, double* b, size_t n, size_t k);

// The inverse of the n x n matrix a into out (row-major n x n; a is
// overwritten): a solve against the identity; kSingularMatrix as Solve.
ErrText Inverse(double* a, size_t n, double* out);

// Eigenvalues (ascending, into w) and, when vecs is not null, eigenvectors
// (row-major n x n, column i for eigenvalue i) of the symmetric matrix
// whose lower triangle a holds (the upper one is not read; a is
// overwritten). A matrix with a non-finite entry in that triangle gives NaN
// everywhere, as does a decomposition that does not converge.
void SymEig(double* a, size_t n, double* w, double* vecs);

}  // namespace array
