#include "array/linalg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// LAPACK's Fortran entry points (LP64: 32-bit integers; a character
// argument carries its hidden length at the end).
extern "C" {
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b, const int* ldb,
            int* info);
void dsyevd_(const char* jobz, const char* uplo, const int* n, double* a, const int* lda, double* w, double* work,
             const int* lwork, int* iwork, const int* liwork, int* info, size_t jobzLen, size_t uploLen);
}

namespace array {

const char* const kSingularMatrix = "numpy.linalg.LinAlgError: Singular matrix";

namespace {

// Row-major and column-major orders of a square matrix are transposes of
// each other: LAPACK then sees the same matrix, so its row pivoting and its
// triangles are the ones of the row-major reading.
void TransposeSquare(double* a, size_t n) {
  for (size_t i = 0; i < n; i++)
    for (size_t j = i + 1; j < n; j++) std::swap(a[i * n + j], a[j * n + i]);
}

// src (r x c, row-major) into dst as column-major (c-major: dst[j*r+i]).
void ToColMajor(const double* src, size_t r, size_t c, double* dst) {
  for (size_t i = 0; i < r; i++)
    for (size_t j = 0; j < c; j++) dst[j * r + i] = src[i * c + j];
}

void FromColMajor(const double* src, size_t r, size_t c, double* dst) {
  for (size_t i = 0; i < r; i++)
    for (size_t j = 0; j < c; j++) dst[i * c + j] = src[j * r + i];
}

}  // namespace

double Det(double* a, size_t n) {
  if (n == 0) return 1.0;
  TransposeSquare(a, n);
  int ni = static_cast<int>(n), info = 0;
  Store<int> piv(n);
  dgetrf_(&ni, &ni, a, &ni, piv.data(), &info);
  if (info > 0) return 0.0;  // an exactly zero pivot column
  double det = 1.0;
  for (size_t k = 0; k < n; k++) {
    if (piv[k] != static_cast<int>(k) + 1) det = -det;
    det *= a[k * n + k];
  }
  return det;
}

ErrText Solve(double* a, double* b, size_t n, size_t k) {
  if (n == 0 || k == 0) return {};
  TransposeSquare(a, n);
  Store<double> bc(n * k);
  if (k == 1)
    std::copy(b, b + n, bc.data());
  else
    ToColMajor(b, n, k, bc.data());
  int ni = static_cast<int>(n), ki = static_cast<int>(k), info = 0;
  Store<int> piv(n);
  dgesv_(&ni, &ki, a, &ni, piv.data(), bc.data(), &ni, &info);
  if (info > 0) return kSingularMatrix;
  if (k == 1)
    std::copy(bc.data(), bc.data() + n, b);
  else
    FromColMajor(bc.data(), n, k, b);
  return {};
}

ErrText Inverse(double* a, size_t n, double* out) {
  if (n == 0) return {};
  TransposeSquare(a, n);
  // The identity reads the same in either order: LAPACK takes it as it is.
  Store<double> x = Store<double>::Filled(n * n, 0.0);
  for (size_t i = 0; i < n; i++) x[i * n + i] = 1.0;
  int ni = static_cast<int>(n), info = 0;
  Store<int> piv(n);
  dgesv_(&ni, &ni, a, &ni, piv.data(), x.data(), &ni, &info);
  if (info > 0) return kSingularMatrix;
  FromColMajor(x.data(), n, n, out);
  return {};
}

void SymEig(double* a, size_t n, double* w, double* vecs) {
  if (n == 0) return;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto allNan = [&] {
    std::fill(w, w + n, nan);
    if (vecs) std::fill(vecs, vecs + n * n, nan);
  };
  for (size_t i = 0; i < n; i++)
    for (size_t j = 0; j <= i; j++)
      if (!std::isfinite(a[i * n + j])) return allNan();
  // Column-major with the lower triangle: the row-major lower triangle.
  TransposeSquare(a, n);
  const char jobz = vecs ? 'V' : 'N', uplo = 'L';
  int ni = static_cast<int>(n), info = 0, lwork = -1, liwork = -1, iworkQuery = 0;
  double workQuery = 0.0;
  dsyevd_(&jobz, &uplo, &ni, a, &ni, w, &workQuery, &lwork, &iworkQuery, &liwork, &info, 1, 1);
  if (info != 0) return allNan();
  lwork = static_cast<int>(workQuery);
  liwork = iworkQuery;
  Store<double> work(static_cast<size_t>(lwork > 1 ? lwork : 1));
  Store<int> iwork(static_cast<size_t>(liwork > 1 ? liwork : 1));
  dsyevd_(&jobz, &uplo, &ni, a, &ni, w, work.data(), &lwork, iwork.data(), &liwork, &info, 1, 1);
  if (info != 0) return allNan();
  // Column i of the column-major result is eigenvector i.
  if (vecs) FromColMajor(a, n, n, vecs);
}

}  // namespace array
