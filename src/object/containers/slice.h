// slice values: slice(start, stop, step) and the a:b:c of a subscription
// handed to a user __getitem__. The three parts are any values (None when
// absent) and are not checked; only slice.indices reads them as integers.
#pragma once

#include <cstdint>
#include <string>

#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

class Slice final : public Container {
 public:
  static constexpr Kind kKind = Kind::Slice;
  Slice(const Value& start, const Value& stop, const Value& step)
      : Container(kKind), start(start), stop(stop), step(step) {}
  std::string_view TypeName() const override { return "slice"; }
  void Traverse(Visitor& v) override;

  // Appends "slice(1, None, None)": each part's own representation (an
  // instance part shows its generic form, its __repr__ is not run). Fails
  // only when the parts nest beyond the representation depth limit.
  Status AppendRepr(std::string& out) const;

  struct Indices {
    int64_t start, stop, step;
  };
  // The (start, stop, step) of slice.indices for a sequence of length n.
  // Parts that are not an int64 int or a bool count as absent; a step of 0
  // stays 0. Never fails.
  Indices SliceIndices(int64_t n) const;

  const Value start, stop, step;
};

inline Ref<Slice> NewSlice(const Value& start, const Value& stop, const Value& step) {
  return New<Slice>(start, stop, step);
}

// slice.indices(length) as a native method of the slice receiver.
Result<Value> SliceIndicesMethod(const Value& recv, Args args);

}  // namespace object
