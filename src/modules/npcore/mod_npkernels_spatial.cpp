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
  std::vector<Pair> heap;  // the kk best (distance, index) pairs so far, the worst on top
  heap.reserve(kk + 1);
  // Points are visited outward from the query along the first coordinate,
  // and passed over, once kk are held, when a plainly summed squared
  // distance (or, for all the points beyond along that coordinate, the
  // square of that coordinate's difference alone, which no sum of further
  // squares makes smaller) exceeds the bound: the worst held distance
  // squared, raised by more than the rounding of the sums and the square
  // root can make up, so a point passed over is strictly farther than the
  // worst held one and could not have displaced it, whatever its index.
  const double margin = 1.0 + (4.0 * static_cast<double>(d) + 24.0) * std::numeric_limits<double>::epsilon();
  std::vector<size_t> byFirst(n);
  for (size_t i = 0; i < n; i++) byFirst[i] = i;
  if (d > 0) std::sort(byFirst.begin(), byFirst.end(), [&](size_t a, size_t b) { return P[a * d] < P[b * d]; });
  std::vector<double> firsts(n);
  for (size_t i = 0; i < n; i++) firsts[i] = d > 0 ? P[byFirst[i] * d] : 0.0;
  for (size_t q = 0; q < m; q++) {
    TRY(BoundAfterKernel());
    heap.clear();
    double bound = std::numeric_limits<double>::infinity();
    const double* qp = Q + q * d;
    // Returns false when the point's distance is NaN (inf - inf).
    auto visit = [&](size_t i) {
      const double* pp = P + i * d;
      if (heap.size() == kk) {
        double plain = 0;
        for (size_t j = 0; j < d; j++) {
          const double t = pp[j] - qp[j];
          plain += t * t;
        }
        if (plain > bound) return true;
      }
      double dist;
      if (rowsum) {
        for (size_t j = 0; j < d; j++) {
          const double t = pp[j] - qp[j];
          squares[j] = t * t;
        }
        dist = array::PairwiseSum(squares.data(), d);
      } else {
        dist = PointDistance(Metric::Euclidean, pp, qp, d);
      }
      if (std::isnan(dist)) return false;
      const Pair cand{dist, i};
      if (heap.size() < kk) {
        heap.push_back(cand);
        std::push_heap(heap.begin(), heap.end());
      } else if (cand < heap.front()) {
        std::pop_heap(heap.begin(), heap.end());
        heap.back() = cand;
        std::push_heap(heap.begin(), heap.end());
      }
      if (heap.size() == kk) {
        const double worst = heap.front().first;
        bound = (rowsum ? worst : worst * worst) * margin + 0x1p-1000;
      }
      return true;
    };
    if (kk > 0) {
      const double q0 = d > 0 ? qp[0] : 0.0;
      size_t hi = static_cast<size_t>(std::lower_bound(firsts.begin(), firsts.end(), q0) - firsts.begin());
      size_t lo = hi;  // the points below lo and from hi on are still to visit
      bool down = lo > 0, up = hi < n;
      while (down || up) {
        // The nearer side along the first coordinate first.
        const double gapDown = down ? q0 - firsts[lo - 1] : 0.0, gapUp = up ? firsts[hi] - q0 : 0.0;
        const bool takeUp = up && (!down || gapUp <= gapDown);
        const double gap = takeUp ? gapUp : gapDown;
        if (heap.size() == kk && gap * gap > bound) {
          (takeUp ? up : down) = false;  // all beyond on this side are farther still
          continue;
        }
        const size_t i = takeUp ? byFirst[hi++] : byFirst[--lo];
        if (!visit(i)) return Value();
        down = lo > 0 && down;
        up = hi < n && up;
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
