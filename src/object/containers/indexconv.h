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
#include <string>
#include <string_view>
#include <vector>

#include "object/core/result.h"
#include "object/core/value.h"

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

}  // namespace object
