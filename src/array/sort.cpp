#include "array/sort.h"

#include "deadline/deadline.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "array/parallel.h"
#include "array/store.h"

namespace array {

namespace {

// Merges the sorted runs src[lo..mid) and src[mid..hi) into dst[lo..hi),
// taking the left element on ties.
template <class T, class Less>
void mergeRuns(const T* src, T* dst, size_t lo, size_t mid, size_t hi, Less less) {
  size_t i = lo, j = mid, k = lo;
  while (i < mid && j < hi) dst[k++] = less(src[j], src[i]) ? src[j++] : src[i++];
  while (i < mid) dst[k++] = src[i++];
  while (j < hi) dst[k++] = src[j++];
}

// Chunks sorted at once, then merged pairwise pass after pass.
template <class T, class Less>
void parallelSort(T* a, size_t n, Less less) {
  size_t w = std::min<size_t>(static_cast<size_t>(WorkerCount()), 16);
  if (n < kParallelThreshold || w < 2) {
    std::sort(a, a + n, less);
    return;
  }
  std::vector<std::pair<size_t, size_t>> runs(w);
  for (size_t i = 0; i < w; i++) runs[i] = {i * n / w, (i + 1) * n / w};
  // The chunks follow n and the worker count alone (equal keys such as -0.0
  // and 0.0 land as the chunks fall); only the threads follow the load.
  // A sort does about log2(n) passes' worth of work per element.
  const size_t threads = Threads(n * static_cast<size_t>(std::ceil(std::log2(static_cast<double>(n)))));
  RunParts(w, threads, [&](size_t i) { std::sort(a + runs[i].first, a + runs[i].second, less); });
  Store<T> scratch(n);
  T* src = a;
  T* dst = scratch.data();
  while (runs.size() > 1) {
    // Between passes, the run bound's deadline: a stopped sort leaves its
    // elements in some order and the caller reports the bound.
    if (deadline::Passed()) return;
    std::vector<std::pair<size_t, size_t>> next;
    size_t pairs = runs.size() / 2;
    RunParts(pairs + (runs.size() % 2), threads, [&](size_t p) {
      if (p < pairs) {
        mergeRuns(src, dst, runs[2 * p].first, runs[2 * p + 1].first, runs[2 * p + 1].second, less);
      } else {
        auto [lo, hi] = runs.back();
        std::copy(src + lo, src + hi, dst + lo);
      }
    });
    for (size_t p = 0; p < pairs; p++) next.push_back({runs[2 * p].first, runs[2 * p + 1].second});
    if (runs.size() % 2) next.push_back(runs.back());
    runs = std::move(next);
    std::swap(src, dst);
  }
  if (src != a) std::copy(src, src + n, a);
}

}  // namespace

void SortFloatsFast(double* a, size_t n) {
  double* firstNumber = std::partition(a, a + n, [](double v) { return std::isnan(v); });
  parallelSort(firstNumber, static_cast<size_t>(a + n - firstNumber), [](double x, double y) { return x < y; });
}

void SortInt64(int64_t* a, size_t n) { parallelSort(a, n, [](int64_t x, int64_t y) { return x < y; }); }

namespace {

template <class T>
struct Keyed {
  T v;
  int64_t i;
};

}  // namespace

void ArgsortFloats(const double* a, size_t n, int64_t* out) {
  // NaNs go behind the numbers in input order; the numbers are sorted by
  // (value, position), a strict order.
  Store<Keyed<double>> keys(n);
  size_t k = 0;
  for (size_t i = 0; i < n; i++)
    if (!std::isnan(a[i])) keys[k++] = {a[i], static_cast<int64_t>(i)};
  parallelSort(keys.data(), k, [](const Keyed<double>& x, const Keyed<double>& y) {
    return x.v < y.v || (x.v == y.v && x.i < y.i);
  });
  for (size_t j = 0; j < k; j++) out[j] = keys[j].i;
  for (size_t i = 0; i < n; i++)
    if (std::isnan(a[i])) out[k++] = static_cast<int64_t>(i);
}

void ArgsortInt64(const int64_t* a, size_t n, int64_t* out) {
  Store<Keyed<int64_t>> keys(n);
  for (size_t i = 0; i < n; i++) keys[i] = {a[i], static_cast<int64_t>(i)};
  parallelSort(keys.data(), n, [](const Keyed<int64_t>& x, const Keyed<int64_t>& y) {
    return x.v < y.v || (x.v == y.v && x.i < y.i);
  });
  for (size_t j = 0; j < n; j++) out[j] = keys[j].i;
}

}  // namespace array
