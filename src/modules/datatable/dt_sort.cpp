// Sorting the row view by one column.
//
// The row comparison is a strict total order: rows whose keys are equal are
// ordered by row number, in both directions, so every correct sort gives
// the same view and the parallel sort equals the sequential one. In a
// number column numbers come first, then NaN (ordered by row), then the
// blank and text cells ordered by text; NaN never compares "equal" to a
// number, which would make the order inconsistent.
//
// Views of 65,536 rows or more are cut into a power-of-two number of runs
// sorted on worker threads, then merged pairwise; a large merge splits at
// the middle of its longer input so the last passes keep every worker busy.
// Workers read the columns only through const accessors. The sort works
// on a copy of the view and asks the run bound's deadline as it goes: a
// stopped sort leaves the view and its settings as they were.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "deadline/sort.h"
#include "modules/datatable/dt_table.h"
#include "object/core/bound.h"
#include "object/operators/truth.h"

namespace builtins::dt {

namespace {

constexpr size_t kParallelRows = 65536;

template <class Less>
void mergeRuns(const int32_t* a, size_t na, const int32_t* b, size_t nb, int32_t* out, const Less& less,
               int budget) {
  if (budget <= 1 || na + nb < kParallelRows) {
    std::merge(a, a + na, b, b + nb, out, less);
    return;
  }
  bool aBig = na >= nb;
  const int32_t* big = aBig ? a : b;
  size_t nbig = aBig ? na : nb;
  const int32_t* small = aBig ? b : a;
  size_t nsmall = aBig ? nb : na;
  size_t mid = nbig / 2;
  int32_t pivot = big[mid];
  // Rows of small that go before the pivot.
  size_t q = static_cast<size_t>(std::lower_bound(small, small + nsmall, pivot, less) - small);
  int half = budget / 2;
  std::thread left([&] {
    if (aBig) mergeRuns(big, mid, small, q, out, less, half);
    else mergeRuns(small, q, big, mid, out, less, half);
  });
  if (aBig) mergeRuns(big + mid, nbig - mid, small + q, nsmall - q, out + mid + q, less, budget - half);
  else mergeRuns(small + q, nsmall - q, big + mid, nbig - mid, out + mid + q, less, budget - half);
  left.join();
}

// Sorts the rows; false, leaving them as they were, when the run bound's
// deadline stopped the sort (the runs and the merge passes ask it).
template <class Less>
bool sortRows(std::vector<int32_t>& view, const Less& less) {
  std::vector<int32_t> rows = view;
  size_t m = rows.size();
  int p = ProcessorCount();
  if (m < kParallelRows || p < 2) {
    if (!deadline::Sort(rows.begin(), rows.end(), less)) return false;
    view.swap(rows);
    return true;
  }
  int k = 1;
  while (k * 2 <= p) k *= 2;
  k = std::max(k, 2);
  size_t w = (m + k - 1) / k;
  {
    std::atomic<bool> stopped{false};
    std::vector<std::thread> ts;
    for (size_t lo = 0; lo < m; lo += w) {
      size_t hi = std::min(lo + w, m);
      ts.emplace_back([&rows, lo, hi, &less, &stopped] {
        if (!deadline::Sort(rows.begin() + lo, rows.begin() + hi, less)) stopped = true;
      });
    }
    for (auto& t : ts) t.join();
    if (stopped) return false;
  }
  std::vector<int32_t> other(m);
  int32_t* src = rows.data();
  int32_t* dst = other.data();
  while (w < m) {
    if (deadline::Passed()) return false;
    size_t pairs = (m + 2 * w - 1) / (2 * w);
    int budget = std::max(1, p / static_cast<int>(pairs));
    std::vector<std::thread> ts;
    for (size_t lo = 0; lo < m; lo += 2 * w) {
      size_t mid = std::min(lo + w, m), hi = std::min(lo + 2 * w, m);
      ts.emplace_back([=, &less] { mergeRuns(src + lo, mid - lo, src + mid, hi - mid, dst + lo, less, budget); });
    }
    for (auto& t : ts) t.join();
    std::swap(src, dst);
    w *= 2;
  }
  if (src != rows.data()) std::copy(src, src + m, rows.data());
  view.swap(rows);
  return true;
}

int textCmp(std::string_view a, std::string_view b) {
  int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

bool SortView(Table& t, int col, bool asc) {
  if (!t.hasView) {
    t.view.resize(static_cast<size_t>(t.n));
    for (int64_t r = 0; r < t.n; r++) t.view[r] = static_cast<int32_t>(r);
    t.hasView = true;
  }
  const Col& c = t.cols[col];
  int s = asc ? 1 : -1;
  if (c.numeric) {
    auto less = [&c, s](int32_t a, int32_t b) {
      bool na = c.isNum[a], nb = c.isNum[b];
      if (na != nb) return na;
      if (na) {
        double x = c.nums[a], y = c.nums[b];
        bool xn = std::isnan(x), yn = std::isnan(y);
        if (xn || yn) {
          if (xn != yn) return yn;  // NaN after every number
          return a < b;
        }
        if (x < y) return s > 0;
        if (x > y) return s < 0;
        return a < b;
      }
      std::string ba, bb;
      int r = textCmp(c.strView(a, ba), c.strView(b, bb)) * s;
      return r != 0 ? r < 0 : a < b;
    };
    if (!sortRows(t.view, less)) return false;
  } else if (c.rep == Rep::Dict) {
    std::vector<int32_t> order(c.dict.size());
    for (size_t i = 0; i < order.size(); i++) order[i] = static_cast<int32_t>(i);
    std::sort(order.begin(), order.end(), [&c](int32_t a, int32_t b) { return c.dict[a] < c.dict[b]; });
    std::vector<int32_t> rank(c.dict.size());
    for (size_t i = 0; i < order.size(); i++) rank[order[i]] = static_cast<int32_t>(i);
    const int32_t* codes = c.codes.data();
    auto less = [codes, &rank, s](int32_t a, int32_t b) {
      int64_t d = static_cast<int64_t>(rank[codes[a]] - rank[codes[b]]) * s;
      return d != 0 ? d < 0 : a < b;
    };
    if (!sortRows(t.view, less)) return false;
  } else {
    auto less = [&c, s](int32_t a, int32_t b) {
      std::string ba, bb;
      int r = textCmp(c.strView(a, ba), c.strView(b, bb)) * s;
      return r != 0 ? r < 0 : a < b;
    };
    if (!sortRows(t.view, less)) return false;
  }
  t.sortCol = col;
  t.sortAsc = asc;
  return true;
}

Result<Value> SortOp(const Value&, Args args) {
  TablePtr t = TRY(GetTable(args, "sort"));
  int col = TRY(ColArg(*t, Arg(args, 1), "sort"));
  bool asc = args.size() >= 3 ? object::Truthy(args[2]) : true;
  SortView(*t, col, asc);
  TRY(object::BoundAfterKernel());  // stopped: the view is as it was
  return Value();
}

}  // namespace builtins::dt
