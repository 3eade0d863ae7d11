/*
 * Checks how the dtype text picks a buffer's storage and what happens to values that the storage
 * cannot hold. Buffers come from doubles(), MakeBuffer or a store, go through put or Convert, and
 * are then often read in their raw field, where rounding shows bit for bit. The last tests cover
 * the guards on integer conversion and on allocation size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "array/buffer.h"

namespace array {
namespace {

Buffer doubles(std::vector<double> v, std::string dtype = "float64") {
  Store<double> s(v.data(), v.size());
  return FromF64(std::move(s), dtype);
}

TEST(Buffer, PromoteTable) {
  struct Case {
    const char *a, *b, *want;
  } cases[] = {
      {"bool", "bool", "int64"},         {"float16", "bfloat16", "float32"}, {"float16", "int64", "float64"},
      {"int64", "Q6_K", "int64"},        {"float32", "float16", "float32"},  {"float32", "int64", "float64"},
      {"bfloat16", "bfloat16", "bfloat16"}, {"float64", "bool", "float64"}, {"float32", "float32", "float32"},
  };
  // Neither 16-bit float can hold the other's values, so that pair widens to float32.
  for (const auto& c : cases) EXPECT_EQ(Promote(c.a, c.b), c.want) << c.a << " " << c.b;
}

TEST(Buffer, StorageFollowsTheDtype) {
  Buffer f32 = MakeBuffer("float32", 0);
  EXPECT_EQ(f32.kind, StoreKind::F32);
  EXPECT_EQ(f32.n(), 0u);
  EXPECT_EQ(F64View(f32).size(), 0u);
  // int64 keeps exact integers: a fraction is truncated, 2^53 + 1 survives.
  Buffer i = doubles({1.5, -2.7}, "int64");
  EXPECT_EQ(i.kind, StoreKind::I64);
  EXPECT_EQ(i.i64[0], 1);
  EXPECT_EQ(i.i64[1], -2);
  i.put(0, NAN);
  EXPECT_EQ(i.i64[0], INT64_MIN);
  Store<int64_t> big(1);
  // 2^53 + 1 is the first whole number a double cannot hold; a detour through double would return
  // 2^53.
  big[0] = (int64_t(1) << 53) + 1;
  Buffer b = FromI64(std::move(big));
  EXPECT_EQ(Convert(b, "int64").i64[0], (int64_t(1) << 53) + 1);
  // Other texts stay on 64-bit storage with the text kept.
  EXPECT_EQ(doubles({1}, "int32").kind, StoreKind::F64);
}

TEST(Buffer, PutRoundsToTheStorage) {
  Buffer h = MakeBuffer("float16", 2);
  h.put(0, 1.5);
  // 65520 lies halfway between 65504, the largest half, and 65536, and the tie goes to infinity.
  h.put(1, 65520.0);
  EXPECT_EQ(h.f16[0], 0x3E00);
  EXPECT_EQ(h.f16[1], 0x7C00);
  Buffer bf = MakeBuffer("bfloat16", 1);
  bf.put(0, 0.1);
  // The float bits of 0.1 are 0x3DCCCCCD; cutting off the low half would give 0x3DCC, rounding
  // gives 0x3DCD.
  EXPECT_EQ(bf.f16[0], 0x3DCD);
  EXPECT_EQ(bf.at(0), static_cast<double>(Bf16To32(0x3DCD)));
}

TEST(Buffer, ConvertToBoolIsTruthAndToHalfRoundsTwice) {
  Buffer b = Convert(doubles({0.5, -0.7, 0.0, NAN}), "bool");
  EXPECT_EQ(b.f64[0], 1.0);
  EXPECT_EQ(b.f64[1], 1.0);
  EXPECT_EQ(b.f64[2], 0.0);
  // NaN is not zero, so it counts as true.
  EXPECT_EQ(b.f64[3], 1.0);
  Buffer h = Convert(doubles({65519.0, 65520.0, 1e-8}), "float16");
  EXPECT_EQ(h.at(0), 65504.0);
  EXPECT_TRUE(std::isinf(h.at(1)));
  EXPECT_EQ(h.at(2), 0.0);
}

TEST(Buffer, F64ViewSharesDoubleStorageOnly) {
  Buffer d = doubles({1, 2});
  EXPECT_EQ(F64View(d).data(), d.f64.data());
  Buffer f = Convert(d, "float32");
  EXPECT_NE(static_cast<const void*>(F64View(f).data()), static_cast<const void*>(f.f32.data()));
}

TEST(Buffer, TruncToInt64Guards) {
  struct Case {
    double in;
    int64_t want;
  } cases[] = {{1.9, 1},        {-1.9, -1},        {-0.5, 0},           {NAN, INT64_MIN},
               {INFINITY, INT64_MIN}, {-INFINITY, INT64_MIN}, {9.3e18, INT64_MIN}, {-9223372036854775808.0, INT64_MIN},
               {9007199254740993.0, 9007199254740992}};
  // The last literal is already rounded to 9007199254740992 by the compiler, before the call.
  for (const auto& c : cases) EXPECT_EQ(TruncToInt64(c.in), c.want) << c.in;
}

TEST(Buffer, CheckCountRefusesBeyondTheLimit) {
  EXPECT_EQ(CheckCount(10, 8), "");
  EXPECT_EQ(CheckCount(kMaxElements + 1, 1), "MemoryError: Unable to allocate array with 4294967297 elements");
  // More bytes than the machine has.
  EXPECT_NE(CheckCount(kMaxElements, 1 << 20), "");
}

}  // namespace
}  // namespace array
