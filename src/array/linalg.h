// Dense linear algebra on row-major float64 matrices, over the system's
// LAPACK (OpenBLAS where installed). Inputs are read, never changed: each
// routine copies them into LAPACK's column-major order in workspaces kept
// per thread (so repeated calls fault in no fresh pages); none knows
// buffers or script values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "array/store.h"

namespace array {

// The largest order or column count LAPACK's 32-bit integers can take.
constexpr int64_t kMaxLapackDim = 0x7fffffff;

// "numpy.linalg.LinAlgError: Singular matrix": the one failure of Solve.
extern const char* const kSingularMatrix;

// Every routine fails with the loader's text when the library cannot be
// opened (blas.h).

// The determinant of the n x n matrix a into out: LU with partial
// pivoting, the product of the pivots with the sign of the row exchanges;
// exactly 0.0 when a pivot column is exactly zero; 1.0 for n = 0.
ErrText Det(const double* a, size_t n, double* out);

// The sign (1.0, -1.0, or 0.0 when a pivot column is exactly zero) and the
// natural logarithm of the absolute determinant (-inf then) of the n x n
// matrix a, from the same factorisation as Det: the logarithms of the
// pivots summed, so a determinant beyond the float range keeps its
// logarithm. n = 0 gives (1.0, 0.0).
ErrText SignLogDet(const double* a, size_t n, double* sign, double* logabs);

// Solves a x = b for the n x k right-hand sides b (row-major n x k) into x
// (n x k). kSingularMatrix when a pivot column is exactly zero (x is then
// unspecified).
ErrText Solve(const double* a, const double* b, size_t n, size_t k, double* x);

// The inverse of the n x n matrix a into out (row-major n x n): a solve
// against the identity; kSingularMatrix as Solve.
ErrText Inverse(const double* a, size_t n, double* out);

// Eigenvalues (ascending, into w) and, when vecs is not null, eigenvectors
// (row-major n x n, column i for eigenvalue i) of the symmetric matrix
// whose lower triangle a holds (the upper one is not read). A matrix with a non-finite entry in that triangle gives NaN
// everywhere, as does a decomposition that does not converge.
ErrText SymEig(const double* a, size_t n, double* w, double* vecs);

// The reduced singular value decomposition A = U diag(s) Vt of the m x n
// matrix a (row-major), k = min(m, n): the singular values descending into
// s (k values) and, when u is not null, U (row-major m x k) into u and Vt
// (row-major k x n) into vt. A column of U whose singular value is 1e-300 or
// less is zero. A non-finite entry, or a decomposition that does not
// converge, gives NaN everywhere.
ErrText Svd(const double* a, size_t m, size_t n, double* s, double* u, double* vt);

}  // namespace array
