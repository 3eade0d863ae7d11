/*
 * Exercises integer values in their two forms, inline for the int64 range and big beyond it, and
 * their conversion to text, Mpz and double. Inputs are mostly decimal strings passed through
 * BigFromText, so a row can hold a number that no C++ literal can. Conversion to double must give
 * the correctly rounded result or an OverflowError carried in the returned result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "object/numbers/int.h"

namespace object {
namespace {

// The text must be a valid base ten integer. The value returned is not necessarily big: MakeBig
// turns anything in the int64 range into the inline form, and several tests depend on that.
Value BigFromText(const char* text) {
  Mpz z;
  mpz_set_str(z, text, 10);
  return MakeBig(z);
}

// The limits are tested one step to each side. 2^64-1 fits one machine word yet must stay big, so
// the number of words alone cannot decide the form.
TEST(Int, MakeBigDemotesExactlyTheInt64Range) {
  struct Case {
    const char* text;
    bool inline_form;
  } cases[] = {
      {"0", true},
      {"5", true},
      {"-1", true},
      {"9223372036854775807", true},     // 2^63-1
      {"-9223372036854775808", true},    // -2^63
      {"9223372036854775808", false},    // 2^63
      {"-9223372036854775809", false},   // -2^63-1
      {"18446744073709551615", false},   // one full word
      {"-18446744073709551616", false},  // two words
  };
  for (auto& c : cases) {
    Value v = BigFromText(c.text);
    EXPECT_EQ(v.IsSmallInt(), c.inline_form) << c.text;
    EXPECT_TRUE(v.IsInt()) << c.text;
    EXPECT_EQ(IntToString(v), c.text);
  }
  // Reads the stored integer itself at the one value whose magnitude, 2^63, does not fit in a
  // positive int64.
  EXPECT_EQ(BigFromText("-9223372036854775808").AsSmallInt(), INT64_MIN);
}

// The second check holds only because MakeBig demotes: 1048576 is 1 << 20, and a big record would
// not be identical to an inline int.
TEST(Int, EqualSmallIntsAreIdentical) {
  EXPECT_TRUE(MakeInt(256).Identical(MakeInt(256)));
  EXPECT_TRUE(MakeInt(1 << 20).Identical(BigFromText("1048576")));
}

// The samples cover the lowest inline value, an ordinary one and 2^128, which needs the big form.
TEST(Int, IntToMpzReadsBothForms) {
  for (const char* t : {"-9223372036854775808", "123", "340282366920938463463374607431768211456"}) {
    Mpz z;
    IntToMpz(BigFromText(t), z);
    Mpz want;
    mpz_set_str(want, t, 10);
    EXPECT_EQ(mpz_cmp(z, want), 0) << t;
  }
}

// Just above 2^53 doubles lie 2 apart, so each odd integer is a tie and goes to the neighbour with
// the even mantissa. From 2^64 on they lie 4096 apart, which makes 2^64 + 2048 the tie there.
TEST(Int, ToDoubleRoundsHalfToEven) {
  struct Case {
    const char* text;
    double want;
  } cases[] = {
      {"9007199254740993", 9007199254740992.0},        // 2^53+1: tie, down to even
      {"9007199254740995", 9007199254740996.0},        // 2^53+3: tie, up to even
      {"9007199254740997", 9007199254740996.0},        // tie, down to even
      {"-9007199254740993", -9007199254740992.0},
      // 2^64 + 2^11 + 1: just above the halfway point, rounds up (truncation
      // would go down).
      {"18446744073709553665", 18446744073709555712.0},
      // 2^64 + 2^11: exactly halfway, the even neighbour is 2^64.
      {"18446744073709553664", 18446744073709551616.0},
      {"179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368",
       std::numeric_limits<double>::max()},
      // Max plus half an ulp minus one: still rounds down to max.
      {"179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497791",
       std::numeric_limits<double>::max()},
  };
  for (auto& c : cases) {
    auto r = IntToDouble(BigFromText(c.text));
    // Must stop the test on an error, because the next line reads the value.
    ASSERT_TRUE(r.ok()) << c.text;
    EXPECT_EQ(r.value(), c.want) << c.text;
  }
}

// The second number is one more than the last row of the rounding test. The largest double has an
// odd mantissa, so this exact tie rounds up to 2^1024, which a double cannot hold.
TEST(Int, ToDoubleOverflow) {
  // 2^1024, and the value that rounds up to it (max + half an ulp).
  const char* cases[] = {
      "179769313486231590772930519078902473361797697894230657273430081157732675805500963132708477322407536021120113879871393357658789768814416622492847430639474124377767893424865485276302219601246094119453082952085005768838150682342462881473913110540827237163350510684586298239947245938479716304835356329624224137216",
      "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792",
  };
  for (const char* t : cases) {
    auto r = IntToDouble(BigFromText(t));
    ASSERT_TRUE(r.is_error()) << t;
    EXPECT_EQ(r.error().text(), "OverflowError: int too large to convert to float");
  }
}

}  // namespace
}  // namespace object
