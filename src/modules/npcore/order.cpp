// Ordering and counting entries: sort1d, sortedat, argsort, unique,
// bincount, histogram and rolling. NaNs sort after the numbers everywhere.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "array/kernels.h"
#include "array/parallel.h"
#include "array/sort.h"
#include "builtins/common.h"
#include "modules/npcore/entries.h"
#include "modules/npcore/npbuf.h"
#include "object/core/bound.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"

namespace builtins::npcore {

using namespace object;
using array::Buffer;
using array::StoreKind;

namespace {

// For kernels that count in doubles. Counts are whole numbers, exact in a double up to 2^53, so
// the cast loses nothing below that.
Value intBuf(const double* counts, size_t n) {
  array::Store<int64_t> out(n);
  for (size_t i = 0; i < n; i++) out[i] = static_cast<int64_t>(counts[i]);
  return Wrap(array::FromI64(std::move(out)));
}

// Sorts a copy, so the argument keeps its order. Floats are split into numbers and NaNs first, and
// only the numbers reach the sort.
Result<Value> sort1d(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "sort1d"));
  size_t n = a->n();
  if (a->kind == StoreKind::I64) {
    Buffer b = array::FromI64(array::Store<int64_t>(a->i64.data(), n));
    // The source's dtype is put back on the copy, as the integer store may serve a dtype other
    // than int64.
    b.dtype = a->dtype;
    array::SortInt64(b.i64.data(), n);
    TRY(BoundAfterKernel());
    return Wrap(std::move(b));
  }
  array::F64View x(*a);
  array::Store<double> v(n);
  // k counts the numbers packed at the front. {3, NaN, 1} packs to 3, 1 with k = 2, sorts to 1, 3,
  // and slot 2 is then filled with NaN.
  size_t k = 0;
  for (size_t i = 0; i < n; i++)
    if (!std::isnan(x[i])) v[k++] = x[i];
  array::SortFloatsFast(v.data(), k);
  TRY(BoundAfterKernel());
  // Builds the NaN from fixed bits, so the whole tail holds one pattern whatever NaNs the input
  // had. memcpy moves the bits without breaking aliasing rules.
  uint64_t nanBits = 0x7FF8000000000001ull;
  double nan;
  std::memcpy(&nan, &nanBits, 8);
  for (size_t i = k; i < n; i++) v[i] = nan;
  return Wrap(array::FromF64(std::move(v), a->dtype));
}

// sortedat(a, positions): the elements at these positions of sort1d(a),
// in the order asked, as a buffer of sort1d's dtype, found by selection
// (each position narrows the range the next is selected from) instead of
// a whole sort: a median or a few percentiles read two or three.
Result<Value> sortedat(const Value&, Args args) {
  if (args.size() != 2) return Err("TypeError", "sortedat(a, positions): expected 2 arguments");
  Buffer* a = TRY(WantBuf(args, 0, "sortedat"));
  std::optional<std::span<const Value>> items;
  if (auto* l = args[1].dyn<List>())
    items = l->items;
  else if (auto* t = args[1].dyn<Tuple>())
    items = t->items();
  if (!items) return Err("TypeError", "sortedat: positions must be a list or a tuple");
  const size_t n = a->n();
  std::vector<size_t> want(items->size());
  for (size_t k = 0; k < want.size(); k++) {
    int64_t p;
    if (!ExactInt((*items)[k], p)) return Err("TypeError", "sortedat: position " + std::to_string(k) + " is not an int");
    // The sign is tested before the unsigned cast, which would turn -1 into a huge number. For an
    // empty array every position is refused.
    if (p < 0 || static_cast<uint64_t>(p) >= n)
      return Err("IndexError", "sortedat: position " + std::to_string(p) + " is out of range for " + std::to_string(n) +
                                   " elements");
    want[k] = static_cast<size_t>(p);
  }
  // order is the sorted, duplicate-free work plan, while want keeps the caller's order and
  // repeats: [5, 2, 5] plans {2, 5} and still returns three elements.
  std::vector<size_t> order(want);
  std::sort(order.begin(), order.end());
  order.erase(std::unique(order.begin(), order.end()), order.end());
  // Selects the asked positions of v[0, count): the middle one over the
  // whole range, then those below it in the part below and those above in
  // the part above, so k positions cost about log k passes, not k. The
  // work list holds at most one span per asked position.
  auto select = [&](auto& v, size_t count) {
    auto at = [&](size_t i) { return v.begin() + static_cast<ptrdiff_t>(i); };
    struct Span {
      size_t lo, hi, first, last;  // v[lo, hi) holds order[first, last)
    };
    std::vector<Span> todo;
    // Counts the planned positions that fall on numbers. With 5 elements of which 2 are NaN, count
    // is 3, and order {1, 4} gives last = 1; position 4 is answered with NaN later.
    size_t last = std::lower_bound(order.begin(), order.end(), count) - order.begin();
    if (last) todo.push_back({0, count, 0, last});
    while (!todo.empty()) {
      Span sp = todo.back();
      todo.pop_back();
      // nth_element puts the right value at p, with nothing greater below it and nothing smaller
      // above, so both parts can be handled separately. For order {2, 5, 9} over 10 elements, p =
      // 5 comes first, then 2 is sought in [0, 5) and 9 in [6, 10).
      size_t mid = (sp.first + sp.last) / 2, p = order[mid];
      std::nth_element(at(sp.lo), at(p), at(sp.hi));
      // Must be pushed before the loop below, which advances both mid and p.
      if (sp.first < mid) todo.push_back({sp.lo, p, sp.first, mid});
      // The next positions, while adjacent, are the least of what is left
      // above (an interpolation reads the neighbour): one scan each.
      while (mid + 1 < sp.last && order[mid + 1] == p + 1) {
        std::iter_swap(at(p + 1), std::min_element(at(p + 1), at(sp.hi)));
        mid++;
        p++;
      }
      // Starts after the last position settled, so finished elements are not moved again.
      if (mid + 1 < sp.last) todo.push_back({p + 1, sp.hi, mid + 1, sp.last});
    }
  };
  if (a->kind == StoreKind::I64) {
    // Selection reorders elements, so it works on a copy and leaves the array alone.
    std::vector<int64_t> v(a->i64.data(), a->i64.data() + n);
    select(v, n);
    array::Store<int64_t> out(want.size());
    for (size_t k = 0; k < want.size(); k++) out[k] = v[want[k]];
    Buffer b = array::FromI64(std::move(out));
    b.dtype = a->dtype;
    return Wrap(std::move(b));
  }
  array::F64View x(*a);
  std::vector<double> v(n);
  size_t count = 0;
  for (size_t i = 0; i < n; i++) {  // the numbers, NaNs left out without a branch
    // Each value is written, but count moves on only for a number, so the next value overwrites a
    // NaN. count never passes i, which keeps the write in range.
    v[count] = x[i];
    count += !std::isnan(x[i]);
  }
  select(v, count);
  uint64_t nanBits = 0x7FF8000000000001ull;  // sort1d's NaN
  double nan;
  std::memcpy(&nan, &nanBits, 8);
  array::Store<double> out(want.size());
  // Slots from count on hold leftovers, not sorted data, so those positions get NaN as they would
  // in sort1d.
  for (size_t k = 0; k < want.size(); k++) out[k] = want[k] < count ? v[want[k]] : nan;
  return Wrap(array::FromF64(std::move(out), a->dtype));
}

// The result holds positions, so it is int64 whatever the dtype of the argument.
Result<Value> argsort(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "argsort"));
  size_t n = a->n();
  array::Store<int64_t> out(n);
  if (a->kind == StoreKind::I64) {
    array::ArgsortInt64(a->i64.data(), n, out.data());
  } else {
    array::F64View x(*a);
    array::ArgsortFloats(x.data(), n, out.data());
  }
  TRY(BoundAfterKernel());
  return Wrap(array::FromI64(std::move(out)));
}

// Returns a tuple of the distinct values in ascending order and how often each occurs: {2, 1, 2}
// gives {1, 2} and {1, 2}. Sorting a copy brings equal values together, so one pass over the runs
// finds both.
Result<Value> unique(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "unique"));
  size_t n = a->n();
  if (a->kind == StoreKind::I64) {
    array::Store<int64_t> v(a->i64.data(), n);
    array::SortInt64(v.data(), n);
    TRY(BoundAfterKernel());
    std::vector<int64_t> vals, counts;
    // i stands at the start of a run and j stops just past it, so j - i is the count and j the
    // next start.
    for (size_t i = 0; i < n;) {
      size_t j = i + 1;
      while (j < n && v[j] == v[i]) j++;
      vals.push_back(v[i]);
      counts.push_back(static_cast<int64_t>(j - i));
      i = j;
    }
    Buffer vb = array::FromI64(array::Store<int64_t>(vals.data(), vals.size()));
    vb.dtype = a->dtype;
    Value cv = Wrap(array::FromI64(array::Store<int64_t>(counts.data(), counts.size())));
    return Value(NewTuple({Wrap(std::move(vb)), cv}));
  }
  array::F64View x(*a);
  array::Store<double> v(x.data(), n);
  array::SortFloatsFast(v.data(), n);  // NaNs first
  TRY(BoundAfterKernel());
  size_t nans = 0;
  while (nans < n && std::isnan(v[nans])) nans++;
  std::rotate(v.data(), v.data() + nans, v.data() + n);  // behind the numbers
  // Sized for the case that all values differ; only the first k entries are copied into the
  // results.
  array::Store<double> vals(n), counts(n);
  size_t k = array::UniqueDedupe(v.data(), n, vals.data(), counts.data());
  Value vv = Wrap(array::FromF64(array::Store<double>(vals.data(), k), a->dtype));
  return Value(NewTuple({vv, intBuf(counts.data(), k)}));
}

// Two passes: the first finds the largest value m and refuses negatives, the second counts. {1, 3,
// 1} gives m = 3 and the four counters {0, 2, 0, 1}.
Result<Value> bincount(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "bincount"));
  array::I64View x(*a);
  size_t n = x.size();
  int64_t m = 0;
  for (size_t i = 0; i < n; i++) {
    // Values serve as indices below, so a negative one would write outside the counters.
    if (x[i] < 0) return Err("ValueError", "'list' argument must have no negative elements");
    m = std::max(m, x[i]);
  }
  // Without this an empty input would get one zero counter, because m starts at 0.
  if (n == 0) return Wrap(array::FromI64(array::Store<int64_t>()));
  // The sum is made in doubles since m + 1 would overflow for the largest int64. It has to pass
  // before the integer m + 1 in the next line.
  TRY(CheckCountF(static_cast<double>(m) + 1));
  array::Store<int64_t> counts = array::Store<int64_t>::Filled(static_cast<size_t>(m + 1), 0);
  for (size_t i = 0; i < n; i++) counts[static_cast<size_t>(x[i])]++;
  return Wrap(array::FromI64(std::move(counts)));
}

Result<Value> histogram(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "histogram"));
  int64_t bins = TRY(IntArg(args, 1, "histogram"));
  // The readers above have proved two arguments present, so the size is 2 or 3 and the message
  // names the first absent one, 3 or 4.
  if (args.size() < 4) return Err("TypeError", "histogram: missing argument " + std::to_string(args.size() + 1));
  if (bins < 0) return Err("ValueError", "histogram: `bins` must be positive, when an integer");
  TRY(CheckCount(bins));
  double lo = 0, hi = 0;
  (void)NpFloat(args[2], lo);
  (void)NpFloat(args[3], hi);
  array::Store<double> counts = array::Store<double>::Filled(static_cast<size_t>(bins), 0.0);
  // With zero bins, or a range that is empty or reversed, the kernel is not called and the counts
  // stay zero.
  if (bins > 0 && hi > lo) {
    array::F64View x(*a);
    array::HistogramBuf(x.data(), x.size(), bins, counts.data(), lo, hi);
  }
  return intBuf(counts.data(), counts.size());
}

enum class Window { Sum, Mean, Min, Max, Var, Std, Other };

// Reduces the k values from w to one number. k must be at least 1, because Min and Max read w[0]
// straight away.
double windowValue(Window op, const double* w, size_t k, int64_t ddof) {
  double s = 0.0;
  switch (op) {
    case Window::Min:
    case Window::Max: {
      double m = w[0];
      for (size_t j = 1; j < k; j++)
        if (op == Window::Max ? w[j] > m : m > w[j]) m = w[j];
      return m;
    }
    case Window::Sum:
    case Window::Mean:
      for (size_t j = 0; j < k; j++) s += w[j];
      return op == Window::Mean ? s / static_cast<double>(k) : s;
    case Window::Var:
    case Window::Std: {
      double dof = static_cast<double>(k) - static_cast<double>(ddof);
      // Too few values for the asked correction: one value with ddof 1 leaves 0 and gives NaN
      // instead of a division by zero.
      if (dof <= 0) return NAN;
      for (size_t j = 0; j < k; j++) s += w[j];
      // The mean is needed before the deviations, hence two passes. {1, 2, 3} with ddof 1 has mean
      // 2, squares summing to 2, and variance 1.
      double mean = s / static_cast<double>(k), ss = 0.0;
      for (size_t j = 0; j < k; j++) ss += (w[j] - mean) * (w[j] - mean);
      double var = ss / dof;
      return op == Window::Std ? std::sqrt(var) : var;
    }
    case Window::Other: break;  // a name outside the six leaves 0.0
  }
  return 0.0;
}

// Applies one reduction to the trailing window at each position. Every window is computed afresh,
// so the cost grows with length times window, but no rounding error carries over from one position
// to the next.
Result<Value> rolling(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "rolling"));
  int64_t window = TRY(IntArg(args, 1, "rolling")), minp = TRY(IntArg(args, 2, "rolling"));
  std::string name = TRY(StrArg(args, 3, "rolling"));
  // The fifth argument may be left out, which means a ddof of 0.
  int64_t ddof = args.size() > 4 ? LenientInt(args[4]) : 0;
  if (window < 1) return Err("ValueError", "rolling: window must be an integer 1 or greater");
  Window op;
  if (name == "sum")
    op = Window::Sum;
  else if (name == "mean")
    op = Window::Mean;
  else if (name == "min")
    op = Window::Min;
  else if (name == "max")
    op = Window::Max;
  else if (name == "var")
    op = Window::Var;
  else if (name == "std")
    op = Window::Std;
  else
    op = Window::Other;
  array::F64View x(*a);
  size_t n = x.size();
  array::Store<double> out(n);
  // Each position writes only its own slot and reads shared input that does not change, so the
  // ranges can run in parallel in any order.
  array::ParallelFor(n, [&](size_t lo, size_t hi) {
    for (size_t i = lo; i < hi; i++) {
      // Positions with fewer than minp values behind them give NaN: minp = 3 blanks positions 0
      // and 1.
      if (static_cast<int64_t>(i) + 1 < minp) {
        out[i] = NAN;
        continue;
      }
      // The window is cut short at the start of the array. With window 3, position 1 uses the 2
      // elements from 0, and position 4 the 3 elements from 2. Since window is at least 1, k is
      // too.
      size_t k = std::min<size_t>(i + 1, static_cast<size_t>(window));
      out[i] = windowValue(op, x.data() + i + 1 - k, k, ddof);
    }
  });
  return Wrap(array::FromF64(std::move(out), "float64"));
}

}  // namespace

// The null pair closes the table and must stay last.
const EntryRow kOrderEntries[] = {
    {"sort1d", sort1d},       {"sortedat", sortedat},   {"argsort", argsort},     {"unique", unique}, {"bincount", bincount},
    {"histogram", histogram}, {"rolling", rolling},     {nullptr, nullptr},
};

}  // namespace builtins::npcore
