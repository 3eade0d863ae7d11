// range values.
//
// A Range is an arithmetic progression of int64 values that is never
// materialised. Its bounds are any int64, so the number of elements can
// reach 2^64 - 1 (range(-2**63, 2**63 - 1)): the count is computed in
// unsigned 64-bit arithmetic, which holds every possible count exactly, and
// Len reports an OverflowError only when a caller needs the count as int64.
#pragma once

#include <cstdint>
#include <string>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

class Range final : public Obj {
 public:
  static constexpr Kind kKind = Kind::Range;
  Range(int64_t start, int64_t stop, int64_t step)
      : Obj(kKind), start(start), stop(stop), step(step) {}
  std::string_view TypeName() const override { return "range"; }

  // The exact number of elements; 0 for a step of 0.
  uint64_t Count() const { return CountOf(start, stop, step); }
  static uint64_t CountOf(int64_t start, int64_t stop, int64_t step);
  // The number of elements as len() sees it; OverflowError beyond int64.
  Result<int64_t> Len() const;
  bool Empty() const { return Count() == 0; }
  // Start + i * Step for 0 <= i < Count(); the caller checks the bounds.
  int64_t At(uint64_t i) const;
  // r[i] with a negative i counting from the end.
  Result<int64_t> Item(int64_t i) const;

  std::string Repr() const;

  const int64_t start, stop, step;
};

inline Ref<Range> NewRange(int64_t start, int64_t stop, int64_t step) {
  return New<Range>(start, stop, step);
}

}  // namespace object
