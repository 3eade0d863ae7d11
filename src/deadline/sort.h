// A sort that stops at the run bound's deadline (deadline.h).
//
// std::sort cannot be left half-way, and a comparator that changes its
// answers to hurry it along breaks its preconditions. Large ranges are
// sorted instead in blocks (std::sort each) and merged pairwise pass after
// pass; the deadline is asked between blocks and between merges, so a sort
// ends within one block's or one merge's time of it. The result is what
// std::sort would give for a strict total order (the callers break ties by
// position); small ranges go to std::sort directly.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "deadline/deadline.h"

namespace deadline {

inline constexpr size_t kSortBlock = size_t{1} << 16;

// Sorts the contiguous range [first, last) by less; false when the
// deadline passed first (the range's values are then unspecified, not
// even a permutation: callers sort a copy or drop the result).
template <class It, class Less>
bool Sort(It first, It last, Less less) {
  const size_t n = static_cast<size_t>(last - first);
  if (n <= kSortBlock * 4) {
    std::sort(first, last, less);
    return true;
  }
  auto* a = std::to_address(first);
  for (size_t lo = 0; lo < n; lo += kSortBlock) {
    if (Passed()) return false;
    std::sort(a + lo, a + std::min(lo + kSortBlock, n), less);
  }
  using T = std::remove_reference_t<decltype(*a)>;
  std::vector<T> scratch(n);
  T* src = a;
  T* dst = scratch.data();
  for (size_t w = kSortBlock; w < n; w *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * w) {
      if (Passed()) return false;
      const size_t mid = std::min(lo + w, n), hi = std::min(lo + 2 * w, n);
      std::merge(std::make_move_iterator(src + lo), std::make_move_iterator(src + mid),
                 std::make_move_iterator(src + mid), std::make_move_iterator(src + hi), dst + lo, less);
    }
    std::swap(src, dst);
  }
  if (src != a) std::move(src, src + n, a);
  return true;
}

}  // namespace deadline
