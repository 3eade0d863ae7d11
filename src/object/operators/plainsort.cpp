#include "object/operators/plainsort.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "deadline/sort.h"
#include "object/core/bound.h"
#include "object/text/str.h"

namespace object {

namespace {

enum class Plain { None, Int, Float, Str };

Plain kindOf(const Value& v) {
  if (v.IsSmallInt()) return Plain::Int;
  if (v.IsFloat()) return std::isnan(v.AsFloat()) ? Plain::None : Plain::Float;
  if (v.Is(Kind::Str)) return Plain::Str;
  return Plain::None;
}

// False when the run bound's deadline stopped the sort.
template <class T, class Read>
bool sortBy(std::span<const Value> keys, bool reverse, std::vector<size_t>& perm, Read read) {
  std::vector<std::pair<T, size_t>> pairs;
  pairs.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) pairs.emplace_back(read(keys[i]), i);
  // b goes before a: the order asked for, equal keys keeping their places.
  auto before = [reverse](const std::pair<T, size_t>& b, const std::pair<T, size_t>& a) {
    return reverse ? a.first < b.first : b.first < a.first;
  };
  // The runs already in order, where each starts. Keys already in order
  // (the rows of a column read in order, a list sorted again after appends
  // at its end) take one pass, not n log n comparisons: the stable answer
  // is then the identity.
  std::vector<size_t> runs{0};
  for (size_t i = 1; i < pairs.size(); ++i)
    if (before(pairs[i], pairs[i - 1])) {
      runs.push_back(i);
      if (runs.size() > pairs.size() / 8) break;  // short runs: sorted below
    }
  if (runs.size() == 1) {
    perm.resize(keys.size());
    for (size_t i = 0; i < perm.size(); ++i) perm[i] = i;
    return true;
  }
  if (runs.size() <= pairs.size() / 8) {
    // Few long runs (a book's columns one after another): merged pairwise,
    // log2(runs) passes instead of log2(n) levels of comparisons. A merge
    // takes the earlier run's key first on a tie, so the order is stable.
    runs.push_back(pairs.size());
    std::vector<std::pair<T, size_t>> other(pairs.size());
    auto* from = &pairs;
    auto* to = &other;
    while (runs.size() > 2) {
      std::vector<size_t> merged;
      merged.reserve(runs.size() / 2 + 2);
      size_t k = 0;
      for (; k + 2 < runs.size(); k += 2) {
        if (deadline::Passed()) return false;
        merged.push_back(runs[k]);
        auto b = from->begin();
        std::merge(b + runs[k], b + runs[k + 1], b + runs[k + 1], b + runs[k + 2], to->begin() + runs[k],
                   [&before](const auto& x, const auto& y) { return before(x, y); });
      }
      if (k + 1 < runs.size()) {
        merged.push_back(runs[k]);
        std::copy(from->begin() + runs[k], from->begin() + runs[k + 1], to->begin() + runs[k]);
      }
      merged.push_back(pairs.size());
      runs = std::move(merged);
      std::swap(from, to);
    }
    perm.resize(keys.size());
    for (size_t i = 0; i < from->size(); ++i) perm[i] = (*from)[i].second;
    return true;
  }
  // Positions are distinct, so this total order has one answer: the stable
  // one. (For floats 0.0 and -0.0 are equal, as `<` has them.)
  const bool done = reverse ? deadline::Sort(pairs.begin(), pairs.end(),
                                             [](const auto& a, const auto& b) {
                                               return a.first != b.first ? b.first < a.first : a.second < b.second;
                                             })
                            : deadline::Sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
                                return a.first != b.first ? a.first < b.first : a.second < b.second;
                              });
  if (!done) return false;
  perm.resize(keys.size());
  for (size_t i = 0; i < pairs.size(); ++i) perm[i] = pairs[i].second;
  return true;
}

}  // namespace

Result<bool> SortPlainKeys(std::span<const Value> keys, bool reverse, std::vector<size_t>& perm) {
  if (keys.empty()) return false;
  const Plain kind = kindOf(keys[0]);
  if (kind == Plain::None) return false;
  for (const Value& k : keys)
    if (kindOf(k) != kind) return false;
  bool done;
  switch (kind) {
    case Plain::Int:
      done = sortBy<int64_t>(keys, reverse, perm, [](const Value& v) { return v.AsSmallInt(); });
      break;
    case Plain::Float:
      done = sortBy<double>(keys, reverse, perm, [](const Value& v) { return v.AsFloat(); });
      break;
    default:
      // UTF-8 byte order is code-point order, as str `<` compares.
      done = sortBy<std::string_view>(keys, reverse, perm, [](const Value& v) { return v.as<Str>()->view(); });
      break;
  }
  // Stopped: the bound's failure (the general sort, should the deadline
  // have moved meanwhile).
  if (!done) TRY(BoundCheckNow());
  return done;
}

}  // namespace object
