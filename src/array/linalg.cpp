#include "array/linalg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "array/blas.h"


namespace array {

const char* const kSingularMatrix = "numpy.linalg.LinAlgError: Singular matrix";

namespace {

// Scratch arrays of one thread, kept from call to call: LAPACK's copies
// and work arrays are then warm memory instead of fresh pages. Beyond
// kKeepBytes they are given back after the call.
constexpr size_t kKeepBytes = size_t(64) << 20;

template <class T>
class Workspace {
 public:
  T* get(size_t n) {
    if (v_.size() < n) v_.resize(n);
    return v_.data();
  }
  void trim() {
    if (v_.capacity() * sizeof(T) > kKeepBytes) std::vector<T>().swap(v_);
  }

 private:
  std::vector<T> v_;
};

struct LapackScratch {
  Workspace<double> a, b, c, work;
  Workspace<int> ints;
  void trim() {
    a.trim();
    b.trim();
    c.trim();
    work.trim();
    ints.trim();
  }
};

LapackScratch& Local() {
  thread_local LapackScratch s;
  return s;
}

// Trims the thread's workspaces when a routine returns.
struct TrimOnExit {
  ~TrimOnExit() { Local().trim(); }
};

// dst (c x r) = the transpose of src (r x c), both row-major, in tiles
// that stay in cache. A square row-major matrix read as column-major is its
// transpose: LAPACK sees the matrix itself, with the row pivoting and the
// triangles of this reading.
void Transpose(const double* src, size_t r, size_t c, double* dst) {
  constexpr size_t kTile = 32;
  for (size_t i0 = 0; i0 < r; i0 += kTile)
    for (size_t j0 = 0; j0 < c; j0 += kTile) {
      const size_t i1 = std::min(r, i0 + kTile), j1 = std::min(c, j0 + kTile);
      for (size_t i = i0; i < i1; i++)
        for (size_t j = j0; j < j1; j++) dst[j * r + i] = src[i * c + j];
    }
}

// Row-major r x c into column-major, and back.
void ToColMajor(const double* src, size_t r, size_t c, double* dst) { Transpose(src, r, c, dst); }
void FromColMajor(const double* src, size_t r, size_t c, double* dst) { Transpose(src, c, r, dst); }

// Multiply-adds of an LU factorisation of order n with k right-hand sides.
double LuWork(size_t n, size_t k) {
  const double d = static_cast<double>(n);
  return d * d * d / 3 + d * d * static_cast<double>(k);
}

}  // namespace

namespace {

// The LU factorisation behind Det and SignLogDet, of order n > 0: `visit`
// gets each pivot and whether its row was exchanged, unless a pivot column
// is exactly zero (the result is then false). The scratch lives until the
// call ends.
template <class Visit>
ErrText FactorPivots(const double* src, size_t n, bool* singular, Visit visit) {
  blas::Session lib(LuWork(n, 0), blas::Split::kSteps);
  if (!lib.routines()) return lib.error();
  TrimOnExit trim;
  double* a = Local().a.get(n * n);
  ToColMajor(src, n, n, a);
  int ni = static_cast<int>(n), info = 0;
  int* piv = Local().ints.get(n);
  lib.routines()->dgetrf(&ni, &ni, a, &ni, piv, &info);
  *singular = info > 0;
  if (!*singular)
    for (size_t k = 0; k < n; k++) visit(a[k * n + k], piv[k] != static_cast<int>(k) + 1);
  return {};
}

}  // namespace

ErrText Det(const double* src, size_t n, double* out) {
  *out = 1.0;
  if (n == 0) return {};
  double det = 1.0;
  bool singular = false;
  ErrText e = FactorPivots(src, n, &singular, [&](double pivot, bool swapped) {
    if (swapped) det = -det;
    det *= pivot;
  });
  if (!e.empty()) return e;
  *out = singular ? 0.0 : det;
  return {};
}

ErrText SignLogDet(const double* src, size_t n, double* sign, double* logabs) {
  *sign = 1.0;
  *logabs = 0.0;
  if (n == 0) return {};
  double s = 1.0, sum = 0.0;
  bool singular = false;
  ErrText e = FactorPivots(src, n, &singular, [&](double pivot, bool swapped) {
    if (swapped) s = -s;
    if (pivot < 0) s = -s;
    sum += std::log(std::fabs(pivot));
  });
  if (!e.empty()) return e;
  *sign = singular ? 0.0 : s;
  *logabs = singular ? -INFINITY : sum;
  return {};
}

ErrText Solve(const double* src, const double* b, size_t n, size_t k, double* x) {
  if (n == 0 || k == 0) return {};
  blas::Session lib(LuWork(n, k), blas::Split::kSteps);
  if (!lib.routines()) return lib.error();
  TrimOnExit trim;
  double* a = Local().a.get(n * n);
  double* bc = Local().b.get(n * k);
  ToColMajor(src, n, n, a);
  ToColMajor(b, n, k, bc);
  int ni = static_cast<int>(n), ki = static_cast<int>(k), info = 0;
  lib.routines()->dgesv(&ni, &ki, a, &ni, Local().ints.get(n), bc, &ni, &info);
  if (info > 0) return kSingularMatrix;
  FromColMajor(bc, n, k, x);
  return {};
}

ErrText Inverse(const double* src, size_t n, double* out) {
  if (n == 0) return {};
  blas::Session lib(LuWork(n, n), blas::Split::kSteps);
  if (!lib.routines()) return lib.error();
  TrimOnExit trim;
  double* a = Local().a.get(n * n);
  double* x = Local().b.get(n * n);
  ToColMajor(src, n, n, a);
  // The identity reads the same in either order.
  std::fill(x, x + n * n, 0.0);
  for (size_t i = 0; i < n; i++) x[i * n + i] = 1.0;
  int ni = static_cast<int>(n), info = 0;
  lib.routines()->dgesv(&ni, &ni, a, &ni, Local().ints.get(n), x, &ni, &info);
  if (info > 0) return kSingularMatrix;
  FromColMajor(x, n, n, out);
  return {};
}

ErrText SymEig(const double* src, size_t n, double* w, double* vecs) {
  if (n == 0) return {};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto allNan = [&] {
    std::fill(w, w + n, nan);
    if (vecs) std::fill(vecs, vecs + n * n, nan);
    return ErrText();
  };
  for (size_t i = 0; i < n; i++)
    for (size_t j = 0; j <= i; j++)
      if (!std::isfinite(src[i * n + j])) return allNan();
  const double d = static_cast<double>(n);
  blas::Session lib((vecs ? 4.0 : 4.0 / 3) * d * d * d, blas::Split::kSteps);
  if (!lib.routines()) return lib.error();
  TrimOnExit trim;
  double* a = Local().a.get(n * n);
  ToColMajor(src, n, n, a);  // LAPACK's lower triangle: the row-major one
  const char jobz = vecs ? 'V' : 'N', uplo = 'L';
  int ni = static_cast<int>(n), info = 0, lwork = -1, liwork = -1, iworkQuery = 0;
  double workQuery = 0.0;
  lib.routines()->dsyevd(&jobz, &uplo, &ni, a, &ni, w, &workQuery, &lwork, &iworkQuery, &liwork, &info, 1, 1);
  if (info != 0) return allNan();
  lwork = std::max(1, static_cast<int>(workQuery));
  liwork = std::max(1, iworkQuery);
  double* work = Local().work.get(static_cast<size_t>(lwork));
  int* iwork = Local().ints.get(static_cast<size_t>(liwork));
  lib.routines()->dsyevd(&jobz, &uplo, &ni, a, &ni, w, work, &lwork, iwork, &liwork, &info, 1, 1);
  if (info != 0) return allNan();
  // Column i of the column-major result is eigenvector i.
  if (vecs) FromColMajor(a, n, n, vecs);
  return {};
}

ErrText Svd(const double* src, size_t m, size_t n, double* s, double* u, double* vt) {
  const size_t k = std::min(m, n);
  if (k == 0) return {};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto allNan = [&] {
    std::fill(s, s + k, nan);
    if (u) std::fill(u, u + m * k, nan);
    if (u) std::fill(vt, vt + k * n, nan);
    return ErrText();
  };
  for (size_t i = 0; i < m * n; i++)
    if (!std::isfinite(src[i])) return allNan();
  // About 4 m n k for the values, three times that with the vectors.
  const double work = (u ? 12.0 : 4.0) * static_cast<double>(m) * static_cast<double>(n) * static_cast<double>(k);
  blas::Session lib(work, blas::Split::kSteps);
  if (!lib.routines()) return lib.error();
  TrimOnExit trim;
  // The matrix itself in column-major order (not its transpose read as
  // such): LAPACK then takes the path, and gives the signs, it gives numpy.
  double* a = Local().a.get(m * n);
  ToColMajor(src, m, n, a);
  double* uc = u ? Local().b.get(m * k) : nullptr;
  double* vc = u ? Local().c.get(k * n) : nullptr;
  const char jobz = u ? 'S' : 'N';
  int mi = static_cast<int>(m), ni = static_cast<int>(n), ki = static_cast<int>(k), one = 1, info = 0, lwork = -1;
  const int* ldu = u ? &mi : &one;
  const int* ldvt = u ? &ki : &one;
  int* iwork = Local().ints.get(8 * k);
  double workQuery = 0.0, dummy = 0.0;
  lib.routines()->dgesdd(&jobz, &mi, &ni, a, &mi, s, u ? uc : &dummy, ldu, u ? vc : &dummy, ldvt, &workQuery, &lwork,
                         iwork, &info, 1);
  if (info != 0) return allNan();
  if (!(workQuery < 2147483647.0)) return "MemoryError: svd: the matrix is too large for LAPACK's workspace";
  lwork = std::max(1, static_cast<int>(workQuery));
  double* w = Local().work.get(static_cast<size_t>(lwork));
  lib.routines()->dgesdd(&jobz, &mi, &ni, a, &mi, s, u ? uc : &dummy, ldu, u ? vc : &dummy, ldvt, w, &lwork, iwork,
                         &info, 1);
  if (info != 0) return allNan();  // did not converge
  if (!u) return {};
  FromColMajor(uc, m, k, u);
  FromColMajor(vc, k, n, vt);
  // A vanishing singular value leaves its column of U zero (U = A V / s).
  for (size_t r = 0; r < k; r++)
    if (!(s[r] > 1e-300))
      for (size_t i = 0; i < m; i++) u[i * k + r] = 0.0;
  return {};
}

}  // namespace array
