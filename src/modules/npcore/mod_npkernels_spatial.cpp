// Point distances for scipy.spatial and scipy.spatial.distance: the
// script's per-pair loops, natively. A distance is formed as the language
// formed it: coordinates' differences, each term as the language computes
// it ((a - b) ** 2 through PowTwo, abs(a - b)), summed in coordinate order
// by the language's compensated sum, then math.sqrt; a Chebyshev distance
// is max() of the terms, the first one kept unless a later is strictly
// greater. Points come as "float64" buffers of rows of d values.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "array/kernels.h"
#include "modules/npcore/npbuf.h"
#include "modules/npcore/npkernels.h"
#include "object/containers/tuple.h"
#include "object/core/bound.h"
#include "object/numbers/compensated_sum.h"
#include "object/numbers/pow_two.h"
#include "object/operators/truth.h"

namespace builtins::npkernels {

namespace {

using namespace object;
using array::Buffer;

enum class Metric { Euclidean, SqEuclidean, Cityblock, Chebyshev };

bool MetricNamed(const std::string& name, Metric& out) {
  if (name == "euclidean") out = Metric::Euclidean;
  else if (name == "sqeuclidean") out = Metric::SqEuclidean;
  else if (name == "cityblock" || name == "manhattan") out = Metric::Cityblock;
  else if (name == "chebyshev") out = Metric::Chebyshev;
  else return false;
  return true;
}

double PointDistance(Metric m, const double* a, const double* b, size_t d) {
  if (m == Metric::Chebyshev) {
    double best = std::fabs(a[0] - b[0]);
    for (size_t j = 1; j < d; j++) {
      const double t = std::fabs(a[j] - b[j]);
      if (t > best) best = t;
    }
    return best;
  }
  CompensatedSum acc;
  if (m == Metric::Cityblock) {
    for (size_t j = 0; j < d; j++) acc.Add(std::fabs(a[j] - b[j]));
    return acc.Total();
  }
  for (size_t j = 0; j < d; j++) acc.Add(PowTwo(a[j] - b[j]));
  return m == Metric::Euclidean ? std::sqrt(acc.Total()) : acc.Total();
}

// A points argument: a "float64" buffer of rows x d values.
Result<const double*> PointsArg(Args args, size_t i, size_t rows, size_t d, const char* name, std::unique_ptr<array::F64View>& hold) {
  Buffer* b = TRY(npcore::WantBuf(args, i, name));
  if (b->dtype != "float64") return Err("TypeError", std::string(name) + ": points must be float64");
  if (b->n() != rows * d) return Err("ValueError", std::string(name) + ": the points hold a different number of values than their shape");
  hold = std::make_unique<array::F64View>(*b);
  return hold->data();
}

Result<size_t> SizeArg(Args args, size_t i, const char* name) {
  const int64_t v = TRY(npcore::IntArg(args, i, name));
  if (v < 0) return Err("ValueError", std::string(name) + ": a size must not be negative");
  TRY(npcore::CheckCount(v));
  return static_cast<size_t>(v);
}

}  // namespace

// cdist(A, na, B, nb, d, metric): the na x nb matrix of distances between
// the rows of A and of B as a "float64" buffer, or None for a metric this
// kernel does not take (or d = 0, where max() and the sums differ), so the
// caller keeps its loop.
Result<Value> Cdist(const Value&, Args args) {
  const size_t na = TRY(SizeArg(args, 1, "cdist")), nb = TRY(SizeArg(args, 3, "cdist")), d = TRY(SizeArg(args, 4, "cdist"));
  Metric metric;
  if (!MetricNamed(TRY(npcore::StrArg(args, 5, "cdist")), metric) || d == 0) return Value();
  std::unique_ptr<array::F64View> ha, hb;
  const double* A = TRY(PointsArg(args, 0, na, d, "cdist", ha));
  const double* B = TRY(PointsArg(args, 2, nb, d, "cdist", hb));
  TRY(npcore::CheckCountF(static_cast<double>(na) * static_cast<double>(nb)));
  array::Store<double> out(na * nb);
  for (size_t i = 0; i < na; i++) {
    TRY(BoundAfterKernel());  // a row at a time: the run bound's deadline
    for (size_t j = 0; j < nb; j++) out[i * nb + j] = PointDistance(metric, A + i * d, B + j * d, d);
  }
  return npcore::Wrap(array::FromF64(std::move(out), "float64"));
}

// nearest(P, n, Q, m, d, k, rowsum=False): for each of the m query rows
// of Q, the k nearest of the n rows of P by Euclidean distance (with
// rowsum, by the squared distance an array's (D * D).sum(axis=1) gives:
// the squares' pairwise sum), nearer first and equal
// distances by point index (a sort of (distance, index) pairs), as two
// buffers of m x min(k, n) values: the distances ("float64") and the
// indices ("int64"). A NaN anywhere makes that sort's order the sort
// algorithm's own: None, for the caller's loop.
Result<Value> Nearest(const Value&, Args args) {
  const size_t n = TRY(SizeArg(args, 1, "nearest")), m = TRY(SizeArg(args, 3, "nearest"));
  const size_t d = TRY(SizeArg(args, 4, "nearest")), k = TRY(SizeArg(args, 5, "nearest"));
  const bool rowsum = args.size() > 6 && TRY(object::TruthyErr(args[6]));
  std::vector<double> squares(d);
  std::unique_ptr<array::F64View> hp, hq;
  const double* P = TRY(PointsArg(args, 0, n, d, "nearest", hp));
  const double* Q = TRY(PointsArg(args, 2, m, d, "nearest", hq));
  for (size_t i = 0; i < n * d; i++)
    if (std::isnan(P[i])) return Value();
  for (size_t i = 0; i < m * d; i++)
    if (std::isnan(Q[i])) return Value();
  const size_t kk = std::min(k, n);
  TRY(npcore::CheckCountF(static_cast<double>(m) * static_cast<double>(kk)));
  array::Store<double> dists(m * kk), idxs(m * kk);
  using Pair = std::pair<double, size_t>;  // compared as the language compares the tuples
  std::vector<Pair> heap;  // the kk best so far, the worst on top
  heap.reserve(kk + 1);
  // A point is passed over, once kk are held, when its plainly summed
  // squared distance exceeds the worst held distance squared by more than
  // the rounding of both sums could make up: its own distance would then be
  // at least the worst held one, and an equal one loses to the earlier
  // index already held.
  const double margin = 1.0 + (4.0 * static_cast<double>(d) + 16.0) * std::numeric_limits<double>::epsilon();
  for (size_t q = 0; q < m; q++) {
    TRY(BoundAfterKernel());
    heap.clear();
    double bound = std::numeric_limits<double>::infinity();
    const double* qp = Q + q * d;
    if (kk > 0) {
      for (size_t i = 0; i < n; i++) {
        if (heap.size() == kk) {
          const double* pp = P + i * d;
          double plain = 0;
          for (size_t j = 0; j < d; j++) {
            const double t = pp[j] - qp[j];
            plain += t * t;
          }
          if (plain > bound) continue;
        }
        double dist;
        if (rowsum) {
          for (size_t j = 0; j < d; j++) {
            const double t = P[i * d + j] - qp[j];
            squares[j] = t * t;
          }
          dist = array::PairwiseSum(squares.data(), d);
        } else {
          dist = PointDistance(Metric::Euclidean, P + i * d, qp, d);
        }
        if (std::isnan(dist)) return Value();  // inf - inf in a coordinate
        if (heap.size() < kk) {
          heap.emplace_back(dist, i);
          std::push_heap(heap.begin(), heap.end());
        } else if (dist < heap.front().first) {  // a later index never beats an equal distance
          std::pop_heap(heap.begin(), heap.end());
          heap.back() = {dist, i};
          std::push_heap(heap.begin(), heap.end());
        }
        if (heap.size() == kk) {
          const double worst = heap.front().first;
          bound = (rowsum ? worst : worst * worst) * margin + 0x1p-1000;
        }
      }
      std::sort_heap(heap.begin(), heap.end());
    }
    for (size_t j = 0; j < kk; j++) {
      dists[q * kk + j] = heap[j].first;
      idxs[q * kk + j] = static_cast<double>(heap[j].second);
    }
  }
  return Value(NewTuple({npcore::Wrap(array::FromF64(std::move(dists), "float64")),
                         npcore::Wrap(array::FromF64(std::move(idxs), "int64"))}));
}

}  // namespace builtins::npkernels
