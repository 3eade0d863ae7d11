// The _nplinalg module: determinant, solve, inverse, the symmetric
// eigensolver and the singular value decomposition over flat row-major buffers and the order n the numpy
// package computed. Each entry checks the order and the sizes against the
// buffers before LAPACK sees them; the kernels read the inputs (an input
// never changes) and write fresh float64 results.
#include <algorithm>
#include <memory>
#include <string>

#include "array/linalg.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "modules/npcore/npbuf.h"
#include "object/containers/tuple.h"

namespace builtins {

namespace {

using namespace object;
using array::Buffer;
using npcore::Fail;
using npcore::IntArg;
using npcore::WantBuf;
using npcore::Wrap;

// A dimension argument: non-negative and within LAPACK's integers.
Result<size_t> DimArg(Args args, size_t i, const char* name, const char* what) {
  int64_t v = TRY(IntArg(args, i, name));
  if (v < 0 || v > array::kMaxLapackDim)
    return Err("ValueError", std::string(name) + ": " + what + " " + std::to_string(v) + " is out of range");
  return static_cast<size_t>(v);
}

// The buffer's first rows x cols values, read as float64 in place or
// through a widened copy; a buffer that holds fewer is refused.
Result<std::unique_ptr<array::F64View>> MatrixArg(const Buffer& b, size_t rows, size_t cols, const char* name,
                                                 const char* what) {
  size_t need = rows * cols;  // rows, cols < 2^31: no overflow
  if (b.n() < need)
    return Err("ValueError", std::string(name) + ": " + what + " holds " + std::to_string(b.n()) + " values, expected " +
                                 std::to_string(rows) + " x " + std::to_string(cols));
  return std::make_unique<array::F64View>(b);
}

// A new float64 result of n values.
Result<array::Store<double>> ResultStore(size_t n) {
  TRY(npcore::CheckCount(static_cast<int64_t>(n)));
  return array::Store<double>(n);
}

Value F64Buf(array::Store<double> s) { return Wrap(array::FromF64(std::move(s), "float64")); }

Result<Value> la_det(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "det"));
  size_t n = TRY(DimArg(args, 1, "det", "order"));
  auto m = TRY(MatrixArg(*a, n, n, "det", "matrix"));
  double det = 0.0;
  array::ErrText e = array::Det(m->data(), n, &det);
  if (!e.empty()) return Fail(e);
  return Value::Float(det);
}

Result<Value> la_solve(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "solve"));
  Buffer* b = TRY(WantBuf(args, 1, "solve"));
  size_t n = TRY(DimArg(args, 2, "solve", "order"));
  size_t k = TRY(DimArg(args, 3, "solve", "column count"));
  auto m = TRY(MatrixArg(*a, n, n, "solve", "matrix"));
  auto rhs = TRY(MatrixArg(*b, n, k, "solve", "right-hand side"));
  array::Store<double> x = TRY(ResultStore(n * k));
  array::ErrText e = array::Solve(m->data(), rhs->data(), n, k, x.data());
  if (!e.empty()) return Fail(e);
  return F64Buf(std::move(x));
}

Result<Value> la_inv(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "inv"));
  size_t n = TRY(DimArg(args, 1, "inv", "order"));
  auto m = TRY(MatrixArg(*a, n, n, "inv", "matrix"));
  array::Store<double> x = TRY(ResultStore(n * n));
  array::ErrText e = array::Inverse(m->data(), n, x.data());
  if (!e.empty()) return Fail(e);
  return F64Buf(std::move(x));
}

Result<Value> eig(Args args, const char* name, bool vectors) {
  Buffer* a = TRY(WantBuf(args, 0, name));
  size_t n = TRY(DimArg(args, 1, name, "order"));
  auto m = TRY(MatrixArg(*a, n, n, name, "matrix"));
  array::Store<double> w = TRY(ResultStore(n));
  array::Store<double> vecs = TRY(ResultStore(vectors ? n * n : 0));
  array::ErrText e = array::SymEig(m->data(), n, w.data(), vectors ? vecs.data() : nullptr);
  if (!e.empty()) return Fail(e);
  if (!vectors) return F64Buf(std::move(w));
  return Value(NewTuple({F64Buf(std::move(w)), F64Buf(std::move(vecs))}));
}

// svd(a, m, n, vectors): the singular values (k = min(m, n)), or with
// vectors the tuple (U of m x k, the values, Vt of k x n).
Result<Value> la_svd(const Value&, Args args) {
  if (args.size() != 4) return Err("TypeError", "svd(a, m, n, vectors): expected 4 arguments");
  Buffer* a = TRY(WantBuf(args, 0, "svd"));
  size_t m = TRY(DimArg(args, 1, "svd", "row count"));
  size_t n = TRY(DimArg(args, 2, "svd", "column count"));
  if (!args[3].IsBool()) return Err("TypeError", "svd: vectors must be a bool");
  const bool vectors = args[3].AsBool();
  auto mat = TRY(MatrixArg(*a, m, n, "svd", "matrix"));
  const size_t k = std::min(m, n);
  array::Store<double> s = TRY(ResultStore(k));
  array::Store<double> u = TRY(ResultStore(vectors ? m * k : 0));
  array::Store<double> vt = TRY(ResultStore(vectors ? k * n : 0));
  array::ErrText e = array::Svd(mat->data(), m, n, s.data(), vectors ? u.data() : nullptr, vt.data());
  if (!e.empty()) return Fail(e);
  if (!vectors) return F64Buf(std::move(s));
  return Value(NewTuple({F64Buf(std::move(u)), F64Buf(std::move(s)), F64Buf(std::move(vt))}));
}

Result<Value> la_eigh(const Value&, Args args) { return eig(args, "eigh", true); }
Result<Value> la_eigvalsh(const Value&, Args args) { return eig(args, "eigvalsh", false); }

}  // namespace

Ref<Module> NplinalgModule() {
  return ModuleBuilder("_nplinalg")
      .exc("LinAlgError", "numpy.linalg.LinAlgError")
      .fn("det", la_det)
      .fn("solve", la_solve)
      .fn("inv", la_inv)
      .fn("eigh", la_eigh)
      .fn("eigvalsh", la_eigvalsh)
      .fn("svd", la_svd)
      .build();
}

}  // namespace builtins
