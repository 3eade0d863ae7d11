// Slicing: x[a:b:c], x[a:b:c] = iterable and del x[a:b:c].
//
// The evaluator hands the three bounds over as values, None standing for an
// absent bound; no slice object is built unless an instance's __getitem__,
// __setitem__ or __delitem__ receives one. One rule, sliceIndices, turns
// the bounds and a length into the selected positions, following CPython's
// adjustment of slice indices; it describes them arithmetically (first,
// step, count) so that slicing a huge range lists nothing.
#pragma once

#include <cstdint>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// The positions a slice selects: first, first + step, ... (count of them).
struct SlicePositions {
  int64_t first = 0;
  int64_t step = 1;
  int64_t count = 0;
  int64_t at(int64_t k) const { return first + k * step; }
};

// The selected positions of a sequence of length n; step is not 0. start
// and stop are None when absent; others must pass the __index__ protocol,
// else "TypeError: slice indices must be integers".
Result<SlicePositions> sliceIndices(const Value& start, const Value& stop, int64_t step, int64_t n);

// A slice's step read as an integer: None is 1; 0 is a ValueError.
Result<int64_t> sliceStep(const Value& step);

Result<Value> SliceOf(const Value& obj, const Value& start, const Value& stop, const Value& step);
Status SetSlice(const Value& obj, const Value& start, const Value& stop, const Value& step, const Value& value);
Status DelSlice(const Value& obj, const Value& start, const Value& stop, const Value& step);

}  // namespace object
