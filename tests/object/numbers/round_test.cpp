/*
 * Checks rounding, floor and ceiling, float to int conversion and Hypot. Most operands are parsed
 * from text by V and results go back to text through Show, so an int 2 and a float 2.0 are told
 * apart and errors compare like values. Hypot is called with plain doubles and compared as a
 * number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "object/numbers/round.h"
#include "object/text/str.h"
#include "object/ops_support.h"

namespace object {
namespace {

using testing::Show;
using testing::V;

TEST(Round, Results) {
  struct Case {
    const char* v;
    // The text None passes a real None object, which is a different call from nullptr but must
    // also round to an int.
    const char* digits;  // nullptr: round(v)
    const char* want;
  } cases[] = {
      {"2.5", nullptr, "2"},
      {"3.5", nullptr, "4"},
      {"-2.5", nullptr, "-2"},
      {"2.5", "None", "2"},
      {"1e20", nullptr, "100000000000000000000"},
      {"2.675", "2", "2.67"},
      {"0.125", "2", "0.12"},
      {"0.375", "2", "0.38"},
      {"125.0", "-1", "120.0"},
      {"135.0", "-1", "140.0"},
      {"5.5", "-400", "0.0"},
      {"1e300", "400", "1e+300"},
      {"1.5", "18446744073709551616", "1.5"},
      {"1.5", "-18446744073709551616", "0.0"},
      {"True", nullptr, "1"},
      {"2.5", "True", "2.5"},
      {"1234", "-2", "1200"},
      {"1250", "-2", "1200"},
      {"1350", "-2", "1400"},
      {"15", "-1", "20"},
      {"25", "-1", "20"},
      {"-25", "-1", "-20"},
      {"-35", "-1", "-40"},
      {"-5", "-1", "0"},
      {"1234", "2", "1234"},
      {"1180591620717411803424", "-6", "1180591620717412000000"},
      {"-9223372036854775808", "-1", "-9223372036854775810"},
      {"5", "-1000000000000000000", "0"},
      {"5", "-9223372036854775808", "0"},
      {"5", "-18446744073709551616", "0"},
      {"inf", nullptr, "OverflowError: cannot convert float infinity to integer"},
      {"nan", nullptr, "ValueError: cannot convert float NaN to integer"},
      {"nan", "2", "nan"},
      {"1.5", "2.0", "TypeError: 'float' object cannot be interpreted as an integer"},
      {"c1,1", nullptr, "TypeError: type complex doesn't define __round__ method"},
  };
  for (const auto& c : cases) {
    // RoundNumber receives a pointer to d, so d has to outlive the call. The empty Value is never
    // passed, as the pointer is null in that case.
    Value d = c.digits ? V(c.digits) : Value();
    EXPECT_EQ(Show(RoundNumber(V(c.v), c.digits ? &d : nullptr)), c.want) << c.v << " " << (c.digits ? c.digits : "-");
  }
  Value s(NewStr("2"));
  EXPECT_EQ(Show(RoundNumber(V("1.5"), &s)), "TypeError: 'str' object cannot be interpreted as an integer");
}

TEST(Round, FloorCeilAndConversions) {
  // The flag selects the direction: false is floor, true is ceiling, so -3.5 gives -4 and then -3.
  EXPECT_EQ(Show(floorCeil(V("-3.5"), false)), "-4");
  EXPECT_EQ(Show(floorCeil(V("-3.5"), true)), "-3");
  EXPECT_EQ(Show(floorCeil(V("7"), false)), "7");
  EXPECT_EQ(Show(floorCeil(V("True"), true)), "1");
  EXPECT_EQ(Show(floorCeil(V("c0,1"), false)), "TypeError: cannot floor/ceil complex");
  EXPECT_EQ(Show(floorCeil(V("-inf"), false)), "OverflowError: cannot convert float infinity to integer");
  // 2^63 is the first double past the int64 range, where a plain cast would be undefined, so the
  // result must be big. -2^63 still fits.
  EXPECT_EQ(Show(FloatToInt(9223372036854775808.0)), "9223372036854775808");
  EXPECT_EQ(Show(FloatToInt(-9223372036854775808.0)), "-9223372036854775808");
  EXPECT_EQ(Show(FloatToInt(-3.9)), "-3");
}

// Squaring 1e200 would overflow to infinity, so the sum of squares cannot be formed directly. An
// infinite part wins over NaN, and no parts give 0.
TEST(Round, Hypot) {
  EXPECT_EQ(Hypot({}), 0.0);
  EXPECT_EQ(Hypot({3, 4}), 5.0);
  EXPECT_DOUBLE_EQ(Hypot({1e200, 1e200}), 1.414213562373095e200);
  EXPECT_EQ(Hypot({INFINITY, NAN}), INFINITY);
}

}  // namespace
}  // namespace object
