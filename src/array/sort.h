// Sorting of flat arrays. Every comparison used here is a strict weak
// order: NaNs are moved out of the way before numbers are compared with <,
// and the index sorts break ties by position. Large sorts stop between
// their merge passes once the run bound's deadline has passed
// (deadline/deadline.h), leaving the elements in some order: the caller
// reports the bound (object::BoundAfterKernel).
#pragma once

#include <cstddef>
#include <cstdint>

namespace array {

// Sorts a in place: NaNs first, then the numbers ascending. Large arrays are
// sorted in chunks on several threads and merged pairwise in parallel.
void SortFloatsFast(double* a, size_t n);
// Exact integers ascending, by the same scheme.
void SortInt64(int64_t* a, size_t n);
// The positions that sort a ascending, NaNs after the numbers, equal values
// in input order.
void ArgsortFloats(const double* a, size_t n, int64_t* out);
void ArgsortInt64(const int64_t* a, size_t n, int64_t* out);

}  // namespace array
