// One-dimensional interpolation for scipy.interpolate: the scripts'
// per-point evaluation, natively, with their bisection for the piece and
// their arithmetic term by term (a ** 3 is the library's pow, as the
// language computes it), so every value is the one the loop made. Where
// the loop would raise (a piece of zero width, a point outside without a
// fill), the entry answers None and the caller's loop raises.
#include <cmath>
#include <memory>
#include <utility>

#include "modules/npcore/npbuf.h"
#include "modules/npcore/npkernels.h"
#include "object/core/bound.h"
#include "object/operators/truth.h"

namespace builtins::npkernels {

namespace {

using namespace object;

// The piece holding v, by bisection; the first or last piece outside.
size_t PieceOf(const double* xs, size_t count, double v) {
  size_t lo = 0, hi = count - 2;
  if (v <= xs[0]) return 0;
  if (v >= xs[count - 1]) return hi;
  while (lo < hi) {
    const size_t mid = (lo + hi + 1) / 2;
    if (xs[mid] <= v) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

double LibraryPow(double x, double y) {
  volatile double e = y;  // not folded into multiplications
  return std::pow(x, e);
}

struct Knots {
  std::unique_ptr<array::F64View> xs, ys, at;
  size_t count = 0;
};

// Arguments 0 and 1: knots x and y of one length, at least two; argument
// last: the points. All "float64" buffers.
Result<bool> ReadKnots(Args args, size_t last, const char* name, Knots& k) {
  for (size_t i : {size_t{0}, size_t{1}, last}) {
    array::Buffer* b = TRY(npcore::WantBuf(args, i, name));
    if (b->dtype != "float64") return false;
    auto view = std::make_unique<array::F64View>(*b);
    (i == 0 ? k.xs : i == 1 ? k.ys : k.at) = std::move(view);
  }
  k.count = k.xs->size();
  return k.count >= 2 && k.ys->size() == k.count;
}

}  // namespace

// interp_linear(xs, ys, points, nearest, below, above): interp1d's value at
// every point, by the line through the piece's ends (or its nearer end
// with nearest, the left one at the middle); a point below the first knot
// or above the last takes below or above, and None for either means the
// loop's error.
Result<Value> InterpLinear(const Value&, Args args) {
  if (args.size() != 6) return Err("TypeError", "interp_linear: expected 6 arguments");
  Knots k;
  if (!TRY(ReadKnots(args, 2, "interp_linear", k))) return Value();
  const bool nearest = TRY(object::TruthyErr(args[3]));
  double below = 0, above = 0;
  const bool hasBelow = npcore::NpFloat(args[4], below), hasAbove = npcore::NpFloat(args[5], above);
  const double* xs = k.xs->data();
  const double* ys = k.ys->data();
  const size_t n = k.at->size();
  array::Store<double> out(n);
  for (size_t p = 0; p < n; p++) {
    if (p % 65536 == 0) TRY(BoundAfterKernel());
    const double v = (*k.at)[p];
    if (v < xs[0] || v > xs[k.count - 1]) {
      if (!(v < xs[0] ? hasBelow : hasAbove)) return Value();
      out[p] = v < xs[0] ? below : above;
      continue;
    }
    const size_t i = PieceOf(xs, k.count, v);
    if (nearest) {
      out[p] = v - xs[i] <= xs[i + 1] - v ? ys[i] : ys[i + 1];
      continue;
    }
    const double width = xs[i + 1] - xs[i];
    if (width == 0) return Value();
    const double t = (v - xs[i]) / width;
    out[p] = ys[i] + t * (ys[i + 1] - ys[i]);
  }
  return npcore::Wrap(array::FromF64(std::move(out), "float64"));
}

// spline_eval(xs, ys, m, h, points): CubicSpline's value at every point
// from the knots, their second derivatives m and the pieces' widths h.
Result<Value> SplineEval(const Value&, Args args) {
  if (args.size() != 5) return Err("TypeError", "spline_eval: expected 5 arguments");
  Knots k;
  if (!TRY(ReadKnots(args, 4, "spline_eval", k))) return Value();
  array::Buffer* mb = TRY(npcore::WantBuf(args, 2, "spline_eval"));
  array::Buffer* hb = TRY(npcore::WantBuf(args, 3, "spline_eval"));
  if (mb->n() != k.count || hb->n() + 1 != k.count) return Value();
  array::F64View mv(*mb), hv(*hb);
  const double* xs = k.xs->data();
  const double* ys = k.ys->data();
  const size_t n = k.at->size();
  array::Store<double> out(n);
  for (size_t p = 0; p < n; p++) {
    if (p % 65536 == 0) TRY(BoundAfterKernel());
    const double v = (*k.at)[p];
    const size_t i = PieceOf(xs, k.count, v);
    const double h = hv[i], m0 = mv[i], m1 = mv[i + 1];
    if (h == 0) return Value();
    const double a = xs[i + 1] - v, b = v - xs[i];
    const double six_h = 6.0 * h;
    out[p] = m0 * LibraryPow(a, 3.0) / six_h + m1 * LibraryPow(b, 3.0) / six_h + (ys[i] / h - m0 * h / 6.0) * a +
             (ys[i + 1] / h - m1 * h / 6.0) * b;
  }
  return npcore::Wrap(array::FromF64(std::move(out), "float64"));
}

}  // namespace builtins::npkernels
