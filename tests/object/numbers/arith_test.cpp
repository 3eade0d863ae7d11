/*
 * Runs numeric operators through Binary and compares the printed result or error text. Tables of
 * Case rows hold operands as text, which V turns into values and Op into an operator, so one loop
 * serves integers, floats, booleans and complex numbers. Text cannot show how an integer is
 * stored, so that is checked on the value itself. The sign of a float zero is also checked
 * directly on modFloat.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "object/numbers/arith.h"
#include "object/operators/binary.h"
#include "object/ops_support.h"

namespace object {
namespace arith_test {

using testing::Op;
using testing::Show;
using testing::V;

// Operands use V's notation, in which c1,2 is the complex number 1+2j. The want field holds what
// Show prints, either a value or an error.
struct Case {
  const char* op;
  const char* a;
  const char* b;
  const char* want;
};

// This is 10 to the power 400, beyond the largest double (about 1.8e308), so it can only be held
// as an integer.
const std::string kE400 = "1" + std::string(400, '0');

// Floor division and modulo must agree: 7 // -2 floors -3.5 to -4, and 7 - (-4 * -2) leaves -1. In
// true division, 9007199254740993 lies halfway between two doubles and goes to the even one,
// ending in 992, while 9007199254740995 goes up to 996. For floats, 1.0 / 0.1 already rounds to
// 10.0 before the floor is taken. Huge shift counts and exponents still work where the result is
// small, as in 0 << 100000000000000000000.
TEST(Arith, Results) {
  const Case cases[] = {
      // int64 overflow edges move to big integers and back
      {"+", "9223372036854775807", "1", "9223372036854775808"},
      {"-", "9223372036854775808", "1", "9223372036854775807"},
      {"-", "-9223372036854775808", "1", "-9223372036854775809"},
      {"*", "-9223372036854775808", "-1", "9223372036854775808"},
      {"*", "4294967296", "4294967296", "18446744073709551616"},
      {"*", "0", "-9223372036854775808", "0"},
      {"//", "-9223372036854775808", "-1", "9223372036854775808"},
      {"%", "-9223372036854775808", "-1", "0"},
      // floor division and modulo follow the divisor's sign
      {"//", "7", "-2", "-4"},
      {"%", "7", "-2", "-1"},
      {"//", "-7", "2", "-4"},
      {"%", "-7", "2", "1"},
      {"//", "70000000000000000000", "-3", "-23333333333333333334"},
      {"%", "70000000000000000000", "-3", "-2"},
      {"//", "-70000000000000000000", "3", "-23333333333333333334"},
      {"%", "-70000000000000000000", "3", "2"},
      // true division rounds the exact quotient once
      {"/", "1", "3", "0.3333333333333333"},
      {"/", "1152921504606846976", "3", "3.843071682022823e+17"},
      {"/", "9007199254740993", "1", "9007199254740992.0"},
      {"/", "9007199254740995", "1", "9007199254740996.0"},
      {"/", "-7", "2", "-3.5"},
      {"/", "-9223372036854775808", "-3", "3.0744573456182584e+18"},
      // powers
      {"**", "2", "-1", "0.5"},
      {"**", "0", "0", "1"},
      {"**", "2", "63", "9223372036854775808"},
      {"**", "-2", "63", "-9223372036854775808"},
      {"**", "3", "40", "12157665459056928801"},
      {"**", "-1", "99999999999999999999", "-1"},
      {"**", "0", "99999999999999999999", "0"},
      {"**", "-8", "0.5", "(1.7319121124709868e-16+2.8284271247461903j)"},
      {"**", "2.0", "0.5", "1.4142135623730951"},
      {"**", "1.5", "2", "2.25"},
      {"**", "-8.0", "0.3333333333333333", "(1.0000000000000002+1.7320508075688772j)"},
      {"**", "10.0", "400", "inf"},
      // floats: floor of the rounded quotient; remainders with the divisor's sign
      {"//", "1.0", "0.1", "10.0"},
      {"//", "-0.5", "1", "-1.0"},
      {"%", "5.0", "-3", "-1.0"},
      {"%", "-4.0", "2.0", "0.0"},
      {"%", "4.0", "-2.0", "-0.0"},
      {"%", "-5.0", "inf", "inf"},
      {"%", "5.0", "inf", "5.0"},
      {"<", "nan", "1.0", "False"},
      {">=", "nan", "1.0", "False"},
      {"<", "1", "1.5", "True"},
      {">", "9223372036854775808", "1.0", "True"},
      // shifts and bitwise operators in two's complement
      {"<<", "1", "63", "9223372036854775808"},
      {"<<", "-1", "63", "-9223372036854775808"},
      {"<<", "3", "62", "13835058055282163712"},
      {"<<", "1", "100", "1267650600228229401496703205376"},
      {">>", "-1", "100", "-1"},
      {">>", "1", "200", "0"},
      {">>", "-5", "1", "-3"},
      {">>", "-5", "100000000000000000000", "-1"},
      {"<<", "0", "100000000000000000000", "0"},
      {"&", "-1", "255", "255"},
      {"|", "-18446744073709551616", "1", "-18446744073709551615"},
      {"^", "18446744073709551615", "-1", "-18446744073709551616"},
      // booleans
      {"+", "True", "True", "2"},
      {"&", "True", "False", "False"},
      {"|", "False", "True", "True"},
      {"^", "True", "True", "False"},
      {"*", "True", "3", "3"},
      {"<", "False", "True", "True"},
      // complex
      {"**", "c1,2", "2", "(-3+4j)"},
      {"**", "c1,2", "-1", "(0.2-0.4j)"},
      {"**", "c0,1", "0.5", "(0.7071067811865476+0.7071067811865475j)"},
      {"*", "c1,2", "c3,4", "(-5+10j)"},
      {"/", "c1,2", "c3,4", "(0.44+0.08j)"},
      {"+", "1", "c0,1", "(1+1j)"},
      {"-", "c1,1", "1.5", "(-0.5+1j)"},
  };
  for (const Case& c : cases) {
    // The operands and operator are added to a failure, since the loop gives every row the same
    // source line.
    EXPECT_EQ(Show(Binary(Op(c.op), V(c.a), V(c.b))), c.want) << c.a << " " << c.op << " " << c.b;
  }
}

// Integer quotients outside the double range become signed infinities or signed zeros, not errors.
TEST(Arith, HugeQuotientsAreInfinitiesAndZeros) {
  EXPECT_EQ(Show(Binary(Op("/"), V(kE400), V("1"))), "inf");
  EXPECT_EQ(Show(Binary(Op("/"), V("-" + kE400), V("3"))), "-inf");
  EXPECT_EQ(Show(Binary(Op("/"), V("1"), V(kE400))), "0.0");
  EXPECT_EQ(Show(Binary(Op("/"), V("-1"), V(kE400))), "-0.0");
  // Quotients in the subnormal range are rounded once, at 2^-1074.
  EXPECT_EQ(Show(Binary(Op("/"), V("1"), V(kE400.substr(0, 309)))), "1e-308");
  // The divisor, 10 to the power 323, is itself too large for a double. Converting it first would
  // give infinity and a quotient of 0.0, so the division has to work on the integers and round
  // only the result.
  EXPECT_EQ(Show(Binary(Op("/"), V("3"), V("1" + std::string(323, '0')))), "3e-323");
}

// The wording depends on operator and operand kind: 1 / False counts as integer division, while 1
// / -0.0 gets the float message. Mixed operands are converted before the check, so c0,1 < 2 names
// complex twice. A negative shift count is reported before size is considered, even when both
// operands are big integers. Among oversized left shifts, a count of 2^40 gives MemoryError, but
// 2^64, which no longer fits in 64 bits, gives OverflowError.
TEST(Arith, Errors) {
  const Case cases[] = {
      {"/", "1", "0", "ZeroDivisionError: division by zero"},
      {"/", "1", "False", "ZeroDivisionError: division by zero"},
      {"/", "18446744073709551616", "0", "ZeroDivisionError: division by zero"},
      {"//", "1", "0", "ZeroDivisionError: integer division or modulo by zero"},
      {"%", "18446744073709551616", "0", "ZeroDivisionError: integer division or modulo by zero"},
      {"/", "1.0", "0", "ZeroDivisionError: float division by zero"},
      {"/", "1", "-0.0", "ZeroDivisionError: float division by zero"},
      {"//", "1.0", "0.0", "ZeroDivisionError: float floor division by zero"},
      {"%", "1.0", "0", "ZeroDivisionError: float modulo"},
      {"**", "0", "-1", "ZeroDivisionError: zero to a negative power"},
      {"**", "0.0", "-1.5", "ZeroDivisionError: zero to a negative power"},
      {"**", "0", "-18446744073709551616", "ZeroDivisionError: zero to a negative power"},
      {"/", "c0,1", "0", "ZeroDivisionError: complex division by zero"},
      {"<<", "1", "-1", "ValueError: negative shift count"},
      {">>", "1", "-1", "ValueError: negative shift count"},
      {"<<", "18446744073709551616", "-18446744073709551616", "ValueError: negative shift count"},
      {"|", "1.5", "1", "eval: bad numeric op |"},
      {"@", "1", "2", "eval: bad numeric op @"},
      {"<", "c0,1", "2", "TypeError: unsupported operand type(s) for <: 'complex' and 'complex'"},
      {"//", "c0,1", "2", "TypeError: unsupported operand type(s) for //: 'complex' and 'complex'"},
      // results too large to build fail before GMP allocates
      {"<<", "1", "1099511627776", "MemoryError"},
      {"<<", "1", "18446744073709551616", "OverflowError: too many digits in integer"},
      {"**", "2", "1000000000000", "MemoryError"},
      {"**", "7", "1180591620717411303424", "MemoryError"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Binary(Op(c.op), V(c.a), V(c.b))), c.want) << c.a << " " << c.op << " " << c.b;
  }
}

// A big integer and an inline one print alike, so the tables above cannot notice a result left in
// big form. Here 2^63 - 1 starts from a big operand and must come back inline.
TEST(Arith, SmallResultsStayInline) {
  auto r = Binary(Op("-"), V("9223372036854775808"), V("1"));
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r.value().IsSmallInt());
  auto p = Binary(Op("**"), V("-3"), V("3"));
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(p.value().IsSmallInt());
  EXPECT_EQ(p.value().AsSmallInt(), -27);
}

// signbit is needed because -0.0 == 0.0 is true, so an equality check would accept the wrong sign.
// The C library's fmod keeps the dividend's sign, giving -0.0 for -4.0 and 2.0, whereas modFloat
// must give +0.0.
TEST(Arith, ModFloatZeroTakesDivisorSign) {
  EXPECT_TRUE(std::signbit(modFloat(0.0, -2.0)));
  EXPECT_FALSE(std::signbit(modFloat(-4.0, 2.0)));
  EXPECT_FALSE(std::signbit(modFloat(-0.0, 2.0)));
}

}  // namespace arith_test
}  // namespace object
