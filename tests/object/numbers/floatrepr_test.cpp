/*
 * Compares the text made by FormatFloat, AppendFloat and FormatComplex with exact expected
 * strings. Two tables of input and text are looped over, and a failing row prints its expected
 * text. Floats turn to an exponent at 1e16 but complex parts already at a million, so the two
 * tables pin different rules.
 */
#include "object/numbers/floatrepr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "object/numbers/complextext.h"

namespace object {
namespace {

struct FloatCase {
  double value;
  const char* text;
};

// Rows sit on both sides of each switch: 9999999999999998 stays fixed while 1e16 takes an
// exponent, and 0.0001 stays fixed while 0.00001 becomes 1e-05. Zero keeps its sign in the text,
// NaN does not.
TEST(FormatFloat, ShortestDigitsInFixedOrExponentForm) {
  const double inf = std::numeric_limits<double>::infinity();
  const FloatCase cases[] = {
      {0.1, "0.1"},
      {0.3, "0.3"},
      {2.0 / 3.0, "0.6666666666666666"},
      {1e16, "1e+16"},
      {9999999999999998.0, "9999999999999998.0"},
      {1e15, "1000000000000000.0"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {-1.5e-7, "-1.5e-07"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {3.0, "3.0"},
      {123.25, "123.25"},
      {123456789.125, "123456789.125"},
      {1e22, "1e+22"},
      {1.2345678901234568e+17, "1.2345678901234568e+17"},
      {2.5e-320, "2.5e-320"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {inf, "inf"},
      {-inf, "-inf"},
      {std::nan(""), "nan"},
      {-std::nan(""), "nan"},
  };
  // Comparing text rather than doubles lets the table hold NaN, which never equals itself, and
  // -0.0, which equals 0.0.
  for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
}

TEST(FormatFloat, AppendsToExistingText) {
  std::string s = "x=";
  AppendFloat(s, 2.5);
  EXPECT_EQ(s, "x=2.5");
}

struct ComplexCase {
  double re, im;
  const char* text;
};

// A real part of +0.0 is dropped together with the parentheses, but -0.0 is kept, as in (-0+2j),
// so the sign bit matters and not just the value. Unlike FormatFloat, a negative NaN shows its
// sign here.
TEST(FormatComplex, PartsUseExponentFromAMillionOnAndNoPointZero) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::nan("");
  const ComplexCase cases[] = {
      {0.0, 1.0, "1j"},
      {0.0, 2.0, "2j"},
      {0.0, -2.0, "-2j"},
      {0.0, 0.0, "0j"},
      {0.0, -0.0, "-0j"},
      {0.0, -1.5, "-1.5j"},
      {0.0, inf, "infj"},
      {0.0, 1e6, "1e+06j"},
      {-0.0, -0.0, "(-0-0j)"},
      {-0.0, 2.0, "(-0+2j)"},
      {1.0, -0.0, "(1-0j)"},
      {1.0, 2.0, "(1+2j)"},
      {1.0, -2.0, "(1-2j)"},
      {1e6, 1.0, "(1e+06+1j)"},
      {1234567.0, 1.0, "(1.234567e+06+1j)"},
      {999999.0, 0.5, "(999999+0.5j)"},
      {123456.7, -2.5e-5, "(123456.7-2.5e-05j)"},
      {0.0001, 1.0, "(0.0001+1j)"},
      {0.00001, 1.0, "(1e-05+1j)"},
      {1e100, 1e-100, "(1e+100+1e-100j)"},
      {inf, 1.0, "(inf+1j)"},
      {1.0, -inf, "(1-infj)"},
      {1.0, nan, "(1+nanj)"},
      {1.0, -nan, "(1-nanj)"},
      {nan, 0.0, "(nan+0j)"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatComplex(c.re, c.im), c.text) << c.text;
}

}  // namespace
}  // namespace object
