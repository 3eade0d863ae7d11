// Reading positions and counts, repetition and sequence ordering.
//
// asIndexErr is the __index__ protocol for int64 positions: ints too large
// for int64 give "no index" without an error, so callers word their own
// message. Repetition of lists and tuples is bounded by kMaxRepeatItems
// (checked before anything is allocated); repeated text and bytes are
// bounded by kMaxRepeatBytes so a huge count is a MemoryError, never an
// aborted allocation.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "object/core/result.h"
#include "object/core/value.h"
#include "object/text/str.h"
#include "token/token.h"

namespace object {

inline constexpr int64_t kMaxRepeatItems = int64_t{1} << 31;
inline constexpr int64_t kMaxRepeatBytes = int64_t{1} << 31;

struct IndexValue {
  int64_t n = 0;
  bool ok = false;  // false: the value is no int64 index
};

// An int64 int, a bool, an instance whose payload is one, or the result of
// the class's __index__ when that is one. An error only from __index__.
Result<IndexValue> asIndexErr(const Value& v);
// The count of a repetition: asIndexErr.
inline Result<IndexValue> repeatCount(const Value& v) { return asIndexErr(v); }

// n copies of items in order; MemoryError beyond kMaxRepeatItems.
Result<std::vector<Value>> repeatSeq(std::span<const Value> items, int64_t n);
// n copies of a byte or text string; MemoryError beyond kMaxRepeatBytes.
Result<std::string> repeatText(std::string_view s, int64_t n);

// <, <=, >, >= between two item arrays, lexicographically. Recursion
// through self-containing sequences ends in RecursionError.
Result<Value> compareSeq(int64_t op, std::span<const Value> xs, std::span<const Value> ys);

// The outcome of an ordering (op one of < <= > >=) of two numbers or of a
// three-way text comparison.
template <class T>
inline bool OrderHolds(int64_t op, T x, T y) {
  switch (static_cast<token::Type>(op)) {
    case token::Type::Less: return x < y;
    case token::Type::LessEq: return x <= y;
    case token::Type::Greater: return x > y;
    default: return x >= y;
  }
}

// compareSeq's answer when the leading item pairs settle it without running
// code: pairs of two ints, two floats or two strs (the (time, sequence,
// item) entry of a heap queue, a (row, col) key), equal pairs skipped, and
// the first unequal pair or the lengths deciding. 1 or 0 for true or false;
// -1 when a pair of other values comes first and the full rules must decide
// (compareSeq). Since no code runs, the spans stay valid throughout.
inline int LeafOrder(int64_t op, std::span<const Value> xs, std::span<const Value> ys) {
  const size_t n = xs.size() < ys.size() ? xs.size() : ys.size();
  for (size_t i = 0; i < n; ++i) {
    const Value &x = xs[i], &y = ys[i];
    if (x.IsSmallInt() && y.IsSmallInt()) {
      if (x.AsSmallInt() == y.AsSmallInt()) continue;
      return OrderHolds(op, x.AsSmallInt(), y.AsSmallInt());
    }
    if (x.IsFloat() && y.IsFloat()) {
      // NaN is unequal to everything and orders false either way, as `<`.
      if (x.AsFloat() == y.AsFloat()) continue;
      return OrderHolds(op, x.AsFloat(), y.AsFloat());
    }
    if (!x.Is(Kind::Str) || !y.Is(Kind::Str)) return -1;
    // UTF-8 byte order is code-point order.
    const int c = x.as<Str>()->view().compare(y.as<Str>()->view());
    if (c != 0) return OrderHolds(op, c, 0);
  }
  return OrderHolds(op, xs.size(), ys.size());
}

}  // namespace object
