/*
 * Checks a range built from int64 start, stop and step, mainly where the arithmetic comes close to
 * overflowing. The tables run from plain ranges to ones spanning all of int64, so element counts
 * need uint64 while the signed length can fail. Each row builds its own Range, and the row's
 * values are printed when a check fails.
 */
#include "object/containers/range.h"

#include <gtest/gtest.h>

#include <limits>

namespace object {
namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

struct RangeRow {
  int64_t start, stop, step;
  uint64_t count;
  const char* repr;
};

// A step of 0, or one pointing away from stop, gives an empty range, not an error. Counts go past
// int64: kMin to kMax by 1 has 2^64 - 1 elements. With step kMax the elements are kMin, -1 and
// kMax - 1, hence 3.
TEST(Range, CountAndRepr) {
  const RangeRow rows[] = {
      {0, 5, 1, 5, "range(0, 5)"},
      {0, 10, 3, 4, "range(0, 10, 3)"},
      {10, 0, -3, 4, "range(10, 0, -3)"},
      {5, 5, 1, 0, "range(5, 5)"},
      {5, 0, 1, 0, "range(5, 0)"},
      {0, -3, 1, 0, "range(0, -3)"},
      {0, 5, -1, 0, "range(0, 5, -1)"},
      {0, 5, 0, 0, "range(0, 5, 0)"},
      {0, 10, 2, 5, "range(0, 10, 2)"},
      {kMin, kMax, 1, UINT64_MAX, "range(-9223372036854775808, 9223372036854775807)"},
      {kMax, kMin, -1, UINT64_MAX, "range(9223372036854775807, -9223372036854775808, -1)"},
      {kMin, kMax, kMax, 3, "range(-9223372036854775808, 9223372036854775807, 9223372036854775807)"},
      {kMax, kMin, kMin, 2, "range(9223372036854775807, -9223372036854775808, -9223372036854775808)"},
      {kMin, kMax, 2, uint64_t{1} << 63, "range(-9223372036854775808, 9223372036854775807, 2)"},
      {kMax - 1, kMax, 1, 1, "range(9223372036854775806, 9223372036854775807)"},
      {kMin, kMin + 1, kMax, 1, "range(-9223372036854775808, -9223372036854775807, 9223372036854775807)"},
  };
  for (const auto& r : rows) {
    Range rg(r.start, r.stop, r.step);
    EXPECT_EQ(rg.Count(), r.count) << r.repr;
    EXPECT_EQ(rg.Empty(), r.count == 0) << r.repr;
    EXPECT_EQ(rg.Repr(), r.repr);
  }
}

// Len is signed, so it fails where Count still works: kMin to kMax by 2 has 2^63 elements, one
// more than kMax.
TEST(Range, LenFailsOnlyBeyondInt64) {
  auto half = Range(kMin, kMax, 2).Len();
  ASSERT_TRUE(half.is_error());
  EXPECT_EQ(half.error().text(), "OverflowError: Python int too large to convert to C ssize_t");
  auto fits = Range(0, kMax, 1).Len();
  ASSERT_TRUE(fits.ok());
  EXPECT_EQ(fits.value(), kMax);
  EXPECT_TRUE(Range(-1, kMax, 1).Len().is_error());  // 2^63 elements
  EXPECT_TRUE(Range(kMin, kMax, 1).Len().is_error());
}

struct ItemRow {
  int64_t start, stop, step, index;
  bool ok;
  int64_t value;
};

// A negative index counts back from the uint64 count. For kMin to kMax by 1, index kMin means
// position 2^64 - 1 - 2^63 = kMax, whose element is kMin + kMax = -1.
TEST(Range, ItemCountsFromEitherEnd) {
  const ItemRow rows[] = {
      {0, 10, 3, 0, true, 0},
      {0, 10, 3, 3, true, 9},
      {0, 10, 3, 4, false, 0},
      {0, 10, 3, -1, true, 9},
      {0, 10, 3, -4, true, 0},
      {0, 10, 3, -5, false, 0},
      {10, 0, -3, 3, true, 1},
      {0, 0, 1, 0, false, 0},
      {0, 0, 1, -1, false, 0},
      {0, 5, 1, kMin, false, 0},
      {0, 5, 1, kMax, false, 0},
      {kMin, kMax, 1, kMax, true, -1},
      {kMin, kMax, 1, -1, true, kMax - 1},
      {kMin, kMax, 1, kMin, true, -1},
      {kMax, kMin, -1, kMax, true, 0},
      {kMax, kMin, -1, -1, true, kMin + 1},
      {kMin, kMax, kMax, 2, true, kMax - 1},
      {kMax, kMin, kMin, 1, true, -1},
      {kMax, kMin, kMin, -1, true, -1},
      {kMax, kMin, kMin, -2, true, kMax},
      {kMax, kMin, kMin, -3, false, 0},
  };
  for (const auto& r : rows) {
    auto got = Range(r.start, r.stop, r.step).Item(r.index);
    ASSERT_EQ(got.ok(), r.ok) << r.start << " " << r.stop << " " << r.step << " [" << r.index << "]";
    if (r.ok) EXPECT_EQ(got.value(), r.value) << r.index;
    else EXPECT_EQ(got.error().text(), "IndexError: range object index out of range");
  }
}

}  // namespace
}  // namespace object
