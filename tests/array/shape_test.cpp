/*
 * Checks how shapes combine and how buffers are stretched or joined to match them. Inputs are
 * ramps whose values equal their positions, so an expected list shows which source element landed
 * in each place. Failures come back as results carrying the full error text, which the tests
 * compare word for word.
 */
#include <gtest/gtest.h>

#include "array/shape.h"

namespace array {
namespace {

// Fills the store with doubles first and leaves the change to the requested dtype to FromF64.
Buffer ramp(size_t n, std::string dtype = "float64") {
  Store<double> s(n);
  for (size_t i = 0; i < n; i++) s[i] = static_cast<double>(i);
  return FromF64(std::move(s), dtype);
}

// Copies the elements out through F64View, so buffers can be compared as doubles.
std::vector<double> values(const Buffer& b) {
  F64View v(b);
  return std::vector<double>(v.data(), v.data() + v.size());
}

TEST(Shape, BcastShapeTable) {
  struct Case {
    Shape a, b, want;
    const char* err;
  } cases[] = {
      {{2, 3}, {3}, {2, 3}, nullptr},
      {{4, 1}, {1, 5}, {4, 5}, nullptr},
      {{0}, {1}, {0}, nullptr},
      {{}, {4}, {4}, nullptr},
      {{2, 3}, {4, 3}, {}, "ValueError: operands could not be broadcast together with shapes [2 3] [4 3]"},
  };
  for (const auto& c : cases) {
    auto r = BcastShape(c.a, c.b);
    if (c.err) {
      EXPECT_EQ(r.error(), c.err);
    } else {
      ASSERT_TRUE(r.ok());
      EXPECT_EQ(r.value(), c.want);
    }
  }
}

TEST(Shape, BroadcastTilesRepeatsAndRefuses) {
  bool same;
  // A missing leading dimension repeats the whole row, while a trailing dimension of 1, as in the
  // next call, repeats each element in place.
  auto tiled = BroadcastBuf(ramp(3), {3}, {2, 3}, &same);
  ASSERT_TRUE(tiled.ok());
  EXPECT_EQ(values(tiled.value()), (std::vector<double>{0, 1, 2, 0, 1, 2}));
  auto rep = BroadcastBuf(ramp(3), {3, 1}, {3, 4}, &same);
  ASSERT_TRUE(rep.ok());
  EXPECT_EQ(values(rep.value()), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}));
  auto f32 = BroadcastBuf(ramp(2, "float32"), {2, 1}, {2, 3}, &same);
  ASSERT_TRUE(f32.ok());
  EXPECT_EQ(f32.value().kind, StoreKind::F32);
  EXPECT_EQ(BroadcastBuf(ramp(2), {2}, {3}, &same).error(), "ValueError: cannot broadcast [2] to [3]");
  EXPECT_EQ(BroadcastBuf(ramp(6), {2, 3}, {3}, &same).error(), "ValueError: cannot broadcast [2 3] to [3]");
  EXPECT_EQ(BroadcastBuf(ramp(5), {2, 3}, {2, 3}, &same).error(), "ValueError: 5 elements do not fill [2 3]");
  // A buffer shorter than the shape it is said to have is refused, not over-read.
  EXPECT_EQ(BroadcastBuf(ramp(2), {3, 1}, {3, 4}, &same).error(), "ValueError: 2 elements do not fill [3 1]");
  // An empty source with a stretched dimension is refused, whatever the target holds.
  EXPECT_EQ(BroadcastBuf(ramp(0), {1, 0}, {3, 0}, &same).error(), "ValueError: cannot broadcast an empty array to [3 0]");
  EXPECT_EQ(BroadcastBuf(ramp(0), {0, 1}, {0, 3}, &same).error(), "ValueError: cannot broadcast an empty array to [0 3]");
  // One element may be stretched to zero rows: it fills [1 1], and the result has no elements.
  EXPECT_EQ(BroadcastBuf(ramp(1), {1, 1}, {0, 3}, &same).value().n(), 0u);
  EXPECT_EQ(BroadcastBuf(ramp(0), {0, 1}, {2, 3}, &same).error(), "ValueError: cannot broadcast [0 1] to [2 3]");
  EXPECT_TRUE(BroadcastBuf(ramp(6), {2, 3}, {2, 3}, &same).ok());
  EXPECT_TRUE(same);
}

TEST(Shape, ConcatKeepsNarrowStorage) {
  Buffer a = ramp(2, "int64"), b = ramp(3, "float32");
  auto r = ConcatFlat({&a, &b});
  ASSERT_TRUE(r.ok());
  // int64 and float32 meet in float64, while two float16 inputs below stay float16.
  EXPECT_EQ(r.value().dtype, "float64");
  Buffer h1 = ramp(2, "float16"), h2 = ramp(2, "float16");
  auto h = ConcatFlat({&h1, &h2});
  EXPECT_EQ(h.value().dtype, "float16");
  // Position 3 of the result is element 1 of the second input, after the two elements of the
  // first, compared in its stored form.
  EXPECT_EQ(h.value().f16[3], h2.f16[1]);
  EXPECT_EQ(ConcatFlat({}).error(), "ValueError: need at least one array to concatenate");
}

TEST(Shape, ConcatColsJoinsRowsAndChecksWidths) {
  Buffer a = ramp(2), b = ramp(4);
  // Adding 10 tells b's values from a's. Row 0 is then 0 from a and 10, 11 from b, and row 1 is 1,
  // 12, 13.
  for (size_t i = 0; i < 4; i++) b.f64[i] += 10;
  auto r = ConcatCols({&a, &b}, 2, {1, 2});
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(values(r.value()), (std::vector<double>{0, 10, 11, 1, 12, 13}));
  EXPECT_EQ(ConcatCols({&a, &b}, 2, {1}).error(), "ValueError: concatenate: 1 widths for 2 arrays");
  Buffer five = ramp(5);
  EXPECT_EQ(ConcatCols({&five}, 2, {2}).error(), "ValueError: concatenate: array 0 is not 2 x 2");
  EXPECT_EQ(ConcatCols({&a}, 2, {-1}).error(), "ValueError: concatenate: array 0 is not 2 x -1");
}

}  // namespace
}  // namespace array
