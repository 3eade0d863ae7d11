// Rank statistics for scipy.stats. kendall_counts gives the pair counts
// of Kendall's tau by Knight's O(n log n) method instead of the script's
// visit of every pair: sort by (x, y), count the tied runs in x and in
// both, then merge sort by y counting the exchanges; every count is an
// exact integer, so the script's formula on them gives what it gave on the
// counts of its own loop.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "modules/npcore/npbuf.h"
#include "modules/npcore/npkernels.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/core/bound.h"

namespace builtins::npkernels {

namespace {

using namespace object;

// A list of finite floats as doubles; false for anything else (the
// script's comparisons of NaN and infinities differ from a sort's).
bool FiniteFloats(const Value& v, std::vector<double>& out) {
  auto* list = v.dyn<List>();
  if (!list) return false;
  out.reserve(list->items.size());
  for (const Value& item : list->items) {
    if (!item.IsFloat() || !std::isfinite(item.AsFloat())) return false;
    out.push_back(item.AsFloat());
  }
  return true;
}

// Pairs within runs of equal keys of a sorted order: sum of t(t-1)/2.
template <typename Same>
int64_t TiedPairs(const std::vector<size_t>& order, Same same) {
  int64_t pairs = 0, run = 1;
  for (size_t i = 1; i <= order.size(); i++) {
    if (i < order.size() && same(order[i - 1], order[i])) {
      run++;
      continue;
    }
    pairs += run * (run - 1) / 2;
    run = 1;
  }
  return order.empty() ? 0 : pairs;
}

// Sorts order by y (stable), counting the pairs it puts the other way
// round: the strictly discordant pairs of an order sorted by (x, y).
int64_t MergeExchanges(std::vector<size_t>& order, const std::vector<double>& y) {
  std::vector<size_t> tmp(order.size());
  int64_t swaps = 0;
  for (size_t width = 1; width < order.size(); width *= 2) {
    for (size_t lo = 0; lo < order.size(); lo += 2 * width) {
      const size_t mid = std::min(lo + width, order.size()), hi = std::min(lo + 2 * width, order.size());
      size_t i = lo, j = mid, o = lo;
      while (i < mid && j < hi) {
        if (y[order[j]] < y[order[i]]) {
          swaps += static_cast<int64_t>(mid - i);
          tmp[o++] = order[j++];
        } else {
          tmp[o++] = order[i++];
        }
      }
      while (i < mid) tmp[o++] = order[i++];
      while (j < hi) tmp[o++] = order[j++];
    }
    order.swap(tmp);
  }
  return swaps;
}

}  // namespace

// kendall_counts(x, y): (concordant, discordant, tied in x alone, tied in
// y alone) over the pairs of two lists of floats of one length, pairs tied
// in both counted in none; None when a list holds something else.
Result<Value> KendallCounts(const Value&, Args args) {
  if (args.size() != 2) return Err("TypeError", "kendall_counts: expected 2 arguments");
  std::vector<double> x, y;
  if (!FiniteFloats(args[0], x) || !FiniteFloats(args[1], y) || x.size() != y.size()) return Value();
  TRY(npcore::CheckCount(static_cast<int64_t>(x.size())));
  const int64_t n = static_cast<int64_t>(x.size());
  std::vector<size_t> order(x.size());
  for (size_t i = 0; i < order.size(); i++) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return x[a] < x[b] || (x[a] == x[b] && y[a] < y[b]); });
  TRY(BoundAfterKernel());
  const int64_t tiedX = TiedPairs(order, [&](size_t a, size_t b) { return x[a] == x[b]; });
  const int64_t tiedBoth = TiedPairs(order, [&](size_t a, size_t b) { return x[a] == x[b] && y[a] == y[b]; });
  const int64_t disc = MergeExchanges(order, y);
  TRY(BoundAfterKernel());
  const int64_t tiedY = TiedPairs(order, [&](size_t a, size_t b) { return y[a] == y[b]; });
  const int64_t conc = n * (n - 1) / 2 - tiedX - tiedY + tiedBoth - disc;
  return Value(NewTuple({Value::Int(conc), Value::Int(disc), Value::Int(tiedX - tiedBoth), Value::Int(tiedY - tiedBoth)}));
}

}  // namespace builtins::npkernels
