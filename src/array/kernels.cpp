#include "array/kernels.h"

#include "deadline/deadline.h"

#include <cmath>
#include <mutex>
#include <vector>

#include "array/parallel.h"
#include "array/store.h"

namespace array {

double PairwiseSum(const double* a, size_t n) {
  if (n < 8) {
    double s = 0.0;
    for (size_t i = 0; i < n; i++) s += a[i];
    return s;
  }
  if (n <= 128) {
    double r[8];
    for (int j = 0; j < 8; j++) r[j] = a[j];
    size_t end = n - n % 8;
    for (size_t i = 8; i < end; i += 8)
      for (int j = 0; j < 8; j++) r[j] += a[i + j];
    double res = ((r[0] + r[1]) + (r[2] + r[3])) + ((r[4] + r[5]) + (r[6] + r[7]));
    for (size_t i = end; i < n; i++) res += a[i];
    return res;
  }
  size_t m = n / 2;
  m -= m % 8;
  return PairwiseSum(a, m) + PairwiseSum(a + m, n - m);
}

double ProdBuf(const double* a, size_t n) {
  double p = 1.0;
  for (size_t i = 0; i < n; i++) p *= a[i];
  return p;
}

double MinBuf(const double* a, size_t n) {
  double m = a[0];
  for (size_t i = 0; i < n; i++) {
    if (std::isnan(a[i])) return a[i];
    if (a[i] < m) m = a[i];
  }
  return m;
}

double MaxBuf(const double* a, size_t n) {
  double m = a[0];
  for (size_t i = 0; i < n; i++) {
    if (std::isnan(a[i])) return a[i];
    if (a[i] > m) m = a[i];
  }
  return m;
}

size_t ArgminBuf(const double* a, size_t n) {
  size_t best = 0;
  for (size_t i = 0; i < n; i++) {
    if (std::isnan(a[i])) return i;
    if (a[i] < a[best]) best = i;
  }
  return best;
}

size_t ArgmaxBuf(const double* a, size_t n) {
  size_t best = 0;
  for (size_t i = 0; i < n; i++) {
    if (std::isnan(a[i])) return i;
    if (a[i] > a[best]) best = i;
  }
  return best;
}

double NansumBuf(const double* a, size_t n) {
  double s = 0.0;
  for (size_t i = 0; i < n; i++)
    if (!std::isnan(a[i])) s += a[i];
  return s;
}

void CumsumBuf(const double* a, size_t n, double* out) {
  double s = 0.0;
  for (size_t i = 0; i < n; i++) out[i] = s += a[i];
}

void CumprodBuf(const double* a, size_t n, double* out) {
  double p = 1.0;
  for (size_t i = 0; i < n; i++) out[i] = p *= a[i];
}

double DotUnrolled(const double* x, const double* y, size_t lo, size_t hi) {
  double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
  size_t i = lo;
  for (; i + 4 <= hi; i += 4) {
    s0 += x[i] * y[i];
    s1 += x[i + 1] * y[i + 1];
    s2 += x[i + 2] * y[i + 2];
    s3 += x[i + 3] * y[i + 3];
  }
  double s = ((s0 + s1) + s2) + s3;
  for (; i < hi; i++) s += x[i] * y[i];
  return s;
}

double ParDot(const double* x, const double* y, size_t n) {
  size_t w = static_cast<size_t>(WorkerCount());
  if (n < kParallelThreshold || w < 2) return DotUnrolled(x, y, 0, n);
  size_t chunk = (n + w - 1) / w, parts = (n + chunk - 1) / chunk;
  // The chunks follow n and the worker count alone and the partial sums are
  // added in chunk order, so a result depends on neither timing nor load.
  std::vector<double> partial(parts);
  RunParts(parts, Threads(n), [&](size_t p) {
    size_t lo = p * chunk;
    partial[p] = DotUnrolled(x, y, lo, std::min(n, lo + chunk));
  });
  double s = 0.0;
  for (double v : partial) s += v;
  return s;
}

double Gammaln(double x) {
  static const double c[8] = {676.5203681218851,     -1259.1392167224028,  771.3234287776531,
                              -176.6150291621406,    12.507343278686905,   -0.13857109526572012,
                              9.984369578019572e-06, 1.5056327351493116e-07};
  double z = x - 1;
  double s = 0.9999999999998099;
  for (int k = 1; k <= 8; k++) s += c[k - 1] / (z + k);
  double t = z + 7.5;
  return ((z + 0.5) * std::log(t) + 0.9189385332046727) - t + std::log(s);
}

void LogandBuf(const double* x, const double* y, size_t n, double* out) {
  for (size_t i = 0; i < n; i++) out[i] = (Truth(x[i]) && Truth(y[i])) ? 1.0 : 0.0;
}
void LogorBuf(const double* x, const double* y, size_t n, double* out) {
  for (size_t i = 0; i < n; i++) out[i] = (Truth(x[i]) || Truth(y[i])) ? 1.0 : 0.0;
}
void LogxorBuf(const double* x, const double* y, size_t n, double* out) {
  for (size_t i = 0; i < n; i++) out[i] = (Truth(x[i]) != Truth(y[i])) ? 1.0 : 0.0;
}
void LognotBuf(const double* x, size_t n, double* out) {
  for (size_t i = 0; i < n; i++) out[i] = x[i] == 0.0 ? 1.0 : 0.0;
}

// Both sides are read and one kept, without a branch on the condition:
// a mask of random truth values would mispredict every other element.
void Select3(const double* cond, size_t n, const double* xa, double xs, const double* ya, double ys, double* out) {
  auto run = [&](auto x, auto y) {
    for (size_t i = 0; i < n; i++) {
      const double a = x(i), b = y(i);
      out[i] = Truth(cond[i]) ? a : b;
    }
  };
  auto arrayOf = [](const double* p) { return [p](size_t i) { return p[i]; }; };
  auto scalar = [](double v) { return [v](size_t) { return v; }; };
  if (xa && ya)
    run(arrayOf(xa), arrayOf(ya));
  else if (xa)
    run(arrayOf(xa), scalar(ys));
  else if (ya)
    run(scalar(xs), arrayOf(ya));
  else
    run(scalar(xs), scalar(ys));
}

// Every position is written and the count advanced by the truth, without
// a branch a random mask would mispredict; writes stay below i + 1 <= n.
size_t WhereTrueBuf(const double* a, size_t n, int64_t* out) {
  size_t k = 0;
  for (size_t i = 0; i < n; i++) {
    out[k] = static_cast<int64_t>(i);
    k += Truth(a[i]);
  }
  return k;
}

void ClipBuf(const double* a, size_t n, double lo, double hi, double* out) {
  for (size_t i = 0; i < n; i++) {
    double v = a[i];
    if (lo > v) v = lo;
    if (v > hi) v = hi;
    out[i] = v;
  }
}

size_t UniqueDedupe(const double* a, size_t n, double* vals, double* counts) {
  size_t i = 0, k = 0;
  while (i < n) {
    size_t j = i + 1;
    bool nan = std::isnan(a[i]);
    while (j < n && (nan ? std::isnan(a[j]) : a[j] == a[i])) j++;
    vals[k] = a[i];
    counts[k] = static_cast<double>(j - i);
    k++;
    i = j;
  }
  return k;
}

namespace {

// The position idx denotes in an array of len, or -1 when outside.
int64_t position(double idx, size_t len) {
  int64_t j = TruncToInt64(idx);
  if (j == INT64_MIN) return -1;
  if (j < 0) j += static_cast<int64_t>(len);
  if (j < 0 || j >= static_cast<int64_t>(len)) return -1;
  return j;
}

}  // namespace

int64_t GatherBuf(const double* src, size_t len, const double* idx, size_t nidx, double* out) {
  for (size_t p = 0; p < nidx; p++) {
    int64_t j = position(idx[p], len);
    if (j < 0) return static_cast<int64_t>(p);
    out[p] = src[j];
  }
  return -1;
}

int64_t ScatterBuf(double* dst, size_t len, const double* idx, size_t nidx, const double* vals, size_t nvals) {
  for (size_t p = 0; p < nidx; p++) {
    int64_t j = position(idx[p], len);
    if (j < 0) return static_cast<int64_t>(p);
    dst[j] = nvals == 1 ? vals[0] : vals[p];
  }
  return -1;
}

int64_t BincountBuf(const double* x, size_t n, double* counts, size_t ncounts) {
  for (size_t p = 0; p < n; p++) {
    int64_t j = TruncToInt64(x[p]);
    if (j < 0 || static_cast<uint64_t>(j) >= ncounts) return static_cast<int64_t>(p);
    counts[j] += 1.0;
  }
  return -1;
}

void HistogramBuf(const double* x, size_t n, int64_t nb, double* counts, double lo, double hi) {
  double width = (hi - lo) / static_cast<double>(nb);
  for (size_t i = 0; i < n; i++) {
    double v = x[i];
    if (v < lo || v > hi || std::isnan(v)) continue;
    int64_t b = TruncToInt64((v - lo) / width);
    if (b == nb) b = nb - 1;
    if (b < 0 || b >= nb) continue;
    counts[b] += 1.0;
  }
}

void GroupFold(GroupOp op, const int64_t* keys, const double* vals, size_t n, double* acc, double* sumsq,
               double* counts) {
  for (size_t p = 0; p < n; p++) {
    int64_t k = keys[p];
    double v = vals[p];
    switch (op) {
      case GroupOp::Sum: acc[k] += v; break;
      case GroupOp::SumSq:
        acc[k] += v;
        sumsq[k] = v * v + sumsq[k];
        break;
      case GroupOp::Prod: acc[k] *= v; break;
      case GroupOp::Min:
        if (acc[k] > v) acc[k] = v;
        break;
      case GroupOp::Max:
        if (v > acc[k]) acc[k] = v;
        break;
    }
    counts[k] += 1.0;
  }
}

void DiffBuf(const double* a, size_t n, double* out) {
  for (size_t i = 0; i + 1 < n; i++) out[i] = a[i + 1] - a[i];
}

void SignBuf(const double* a, size_t n, double* out) {
  for (size_t i = 0; i < n; i++) {
    double v = a[i];
    out[i] = std::isnan(v) ? v : v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0;
  }
}

void InterpBuf(const double* x, size_t n, const double* xs, const double* ys, size_t m, double* out) {
  for (size_t k = 0; k < n; k++) {
    double v = x[k];
    if (std::isnan(v)) {
      out[k] = v;  // a NaN point has no place in the table
      continue;
    }
    if (v <= xs[0]) {
      out[k] = ys[0];
      continue;
    }
    if (v >= xs[m - 1]) {
      out[k] = ys[m - 1];
      continue;
    }
    size_t lo = 0, hi = m - 1;
    while (hi - lo > 1) {
      size_t mid = (lo + hi) / 2;
      if (v >= xs[mid])
        lo = mid;
      else
        hi = mid;
    }
    out[k] = ys[lo] + ((v - xs[lo]) / (xs[hi] - xs[lo])) * (ys[hi] - ys[lo]);
  }
}

double WilsonK(double pc, double tc, double omega, double t, double p) {
  return (pc / p) * std::exp((1 - tc / t) * (5.373 * (omega + 1)));
}

double PrPureA(double tc, double pc, double omega, double t) {
  double kappa = (0.37464 + 1.54226 * omega) - omega * (0.26992 * omega);
  double ac = tc * (31.60913317140684 * tc) / pc;
  double alpha = std::pow(1 + kappa * (1 - std::sqrt(t / tc)), 2);
  return alpha * ac;
}

double PrPureB(double tc, double pc) { return (0.6468651916804 * tc) / pc; }

}  // namespace array

namespace array {

void MatmulF64(const double* a, const double* b, size_t m, size_t k, size_t n, double* c) {
  constexpr size_t kRows = 4, kCols = 256, kDepth = 256;
  double work = static_cast<double>(m) * static_cast<double>(n) * static_cast<double>(std::max<size_t>(k, 1));
  size_t w = static_cast<size_t>(WorkerCount());
  size_t rowBlocks = (m + kRows - 1) / kRows;
  size_t parts = work < kParallelThreshold * 8.0 ? 1 : std::min(w, rowBlocks);
  // Rows are computed alike however they are split; the threads follow the
  // multiply-adds and the idle processors.
  RunParts(parts, parts < 2 ? 1 : Threads(static_cast<size_t>(std::min(work, 1e18))), [&](size_t part) {
    size_t blo = part * rowBlocks / parts, bhi = (part + 1) * rowBlocks / parts;
    size_t r0 = blo * kRows, r1 = std::min(m, bhi * kRows);
    for (size_t i = r0; i < r1; i++)
      for (size_t j = 0; j < n; j++) c[i * n + j] = 0.0;
    // B panels of kDepth x kCols stay in cache while every row block of
    // this part passes over them.
    for (size_t p0 = 0; p0 < k; p0 += kDepth) {
      if (deadline::Passed()) return;  // the caller reports the bound
      size_t p1 = std::min(k, p0 + kDepth);
      for (size_t j0 = 0; j0 < n; j0 += kCols) {
        size_t j1 = std::min(n, j0 + kCols);
        for (size_t i = r0; i < r1; i += kRows) {
          size_t rows = std::min(kRows, r1 - i);
          for (size_t p = p0; p < p1; p++) {
            const double* bp = b + p * n;
            for (size_t r = 0; r < rows; r++) {
              double av = a[(i + r) * k + p];
              if (av == 0.0) continue;
              double* cr = c + (i + r) * n;
              for (size_t j = j0; j < j1; j++) cr[j] += av * bp[j];
            }
          }
        }
      }
    }
  });
}

}  // namespace array
