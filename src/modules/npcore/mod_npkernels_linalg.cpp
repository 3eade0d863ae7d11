// LU factorisation for scipy.linalg.lu: the script's elimination loop,
// natively and in its order, so every value is the one the language
// computed: the pivot is the first row whose |entry| is strictly larger
// (a NaN never wins), rows of the matrix and of L swap together, a zero
// pivot gives multipliers 0, and each row is updated from the pivot's
// column on as a[i][j] -= mult * a[k][j].
#include <cmath>
#include <utility>
#include <vector>

#include "modules/npcore/npbuf.h"
#include "modules/npcore/npkernels.h"
#include "object/containers/tuple.h"
#include "object/core/bound.h"

namespace builtins::npkernels {

using namespace object;

// lu(A, n): (P, L, U) of the n x n "float64" matrix A as three "float64"
// buffers of n x n values, A = P·L·U.
Result<Value> Lu(const Value&, Args args) {
  array::Buffer* b = TRY(npcore::WantBuf(args, 0, "lu"));
  const int64_t order = TRY(npcore::IntArg(args, 1, "lu"));
  if (order < 0 || b->dtype != "float64") return Err("ValueError", "lu: expected a float64 matrix and its order");
  TRY(npcore::CheckCountF(static_cast<double>(order) * static_cast<double>(order)));
  const size_t n = static_cast<size_t>(order);
  if (b->n() != n * n) return Err("ValueError", "lu: the matrix holds a different number of values than n x n");
  array::F64View view(*b);
  array::Store<double> a(n * n), L = array::Store<double>::Filled(n * n, 0.0), P = array::Store<double>::Filled(n * n, 0.0);
  for (size_t i = 0; i < n * n; i++) a[i] = view[i];
  std::vector<size_t> perm(n);
  for (size_t i = 0; i < n; i++) perm[i] = i;
  auto swapRows = [n](array::Store<double>& m, size_t r, size_t s) {
    for (size_t j = 0; j < n; j++) std::swap(m[r * n + j], m[s * n + j]);
  };
  for (size_t k = 0; k < n; k++) {
    TRY(BoundAfterKernel());  // a column at a time: the run bound's deadline
    size_t p = k;
    for (size_t i = k + 1; i < n; i++)
      if (std::fabs(a[i * n + k]) > std::fabs(a[p * n + k])) p = i;
    if (p != k) {
      swapRows(a, k, p);
      swapRows(L, k, p);
      std::swap(perm[k], perm[p]);
    }
    const double pivot = a[k * n + k];
    const double* rowK = &a[k * n];
    for (size_t i = k + 1; i < n; i++) {
      const double mult = pivot != 0 ? a[i * n + k] / pivot : 0.0;
      L[i * n + k] = mult;
      double* rowI = &a[i * n];
      for (size_t j = k; j < n; j++) rowI[j] -= mult * rowK[j];
    }
  }
  for (size_t i = 0; i < n; i++) {
    L[i * n + i] = 1.0;
    for (size_t j = 0; j < i; j++) a[i * n + j] = 0.0;
  }
  for (size_t i = 0; i < n; i++) P[perm[i] * n + i] = 1.0;
  return Value(NewTuple({npcore::Wrap(array::FromF64(std::move(P), "float64")),
                         npcore::Wrap(array::FromF64(std::move(L), "float64")),
                         npcore::Wrap(array::FromF64(std::move(a), "float64"))}));
}

}  // namespace builtins::npkernels
