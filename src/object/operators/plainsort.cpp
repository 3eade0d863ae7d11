#include "object/operators/plainsort.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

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

template <class T, class Read>
void sortBy(std::span<const Value> keys, bool reverse, std::vector<size_t>& perm, Read read) {
  std::vector<std::pair<T, size_t>> pairs;
  pairs.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) pairs.emplace_back(read(keys[i]), i);
  // Keys already in order (the rows of a column read in order, a list
  // sorted again after appends at its end) take one pass, not n log n
  // comparisons: the stable answer is then the identity.
  auto inOrder = [&pairs, reverse] {
    for (size_t i = 1; i < pairs.size(); ++i)
      if (reverse ? pairs[i - 1].first < pairs[i].first : pairs[i].first < pairs[i - 1].first) return false;
    return true;
  };
  if (inOrder()) {
    perm.resize(keys.size());
    for (size_t i = 0; i < perm.size(); ++i) perm[i] = i;
    return;
  }
  // Positions are distinct, so this total order has one answer: the stable
  // one. (For floats 0.0 and -0.0 are equal, as `<` has them.)
  if (reverse)
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? b.first < a.first : a.second < b.second;
    });
  else
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
  perm.resize(keys.size());
  for (size_t i = 0; i < pairs.size(); ++i) perm[i] = pairs[i].second;
}

}  // namespace

bool SortPlainKeys(std::span<const Value> keys, bool reverse, std::vector<size_t>& perm) {
  if (keys.empty()) return false;
  const Plain kind = kindOf(keys[0]);
  if (kind == Plain::None) return false;
  for (const Value& k : keys)
    if (kindOf(k) != kind) return false;
  switch (kind) {
    case Plain::Int:
      sortBy<int64_t>(keys, reverse, perm, [](const Value& v) { return v.AsSmallInt(); });
      break;
    case Plain::Float:
      sortBy<double>(keys, reverse, perm, [](const Value& v) { return v.AsFloat(); });
      break;
    default:
      // UTF-8 byte order is code-point order, as str `<` compares.
      sortBy<std::string_view>(keys, reverse, perm, [](const Value& v) { return v.as<Str>()->view(); });
      break;
  }
  return true;
}

}  // namespace object
