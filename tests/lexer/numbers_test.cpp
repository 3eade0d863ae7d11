// Numeric literals: forms, errors, the number-before-keyword callback and
// the conversion of token texts to values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lex_helpers.h"
#include "lexer/literal_value.h"

namespace lexer {
namespace {

using testing::ErrorOf;
using testing::First;
using testing::FirstToken;
using testing::Render;

// Follows numeric literals in two stages: the lexer turns source into a token kind and text, then
// the LiteralValue tests turn such texts into values. The lexer drops underscores and the
// imaginary suffix but keeps the base prefix in its original case, so 0B1_0 becomes "0B10" and the
// converters must accept either case. Between the stages come the rejected forms and the
// number_warn hook, which is told of a number running straight into a keyword and can stop the run
// by returning an error.
TEST(LexerNumbers, Forms) {
  const struct {
    std::string_view src;
    First want;
  } cases[] = {
      {"0", {"INT", "0"}},
      {"1_000_000", {"INT", "1000000"}},
      {"0x_FF_FF", {"INT", "0xFFFF"}},
      {"0B1_0", {"INT", "0B10"}},
      {"0o17", {"INT", "0o17"}},
      {"0XdeadBEEF", {"INT", "0XdeadBEEF"}},
      {"00", {"INT", "00"}},
      {"0_0", {"INT", "00"}},
      {"123456789012345678901234567890", {"INT", "123456789012345678901234567890"}},
      {"012.5", {"FLOAT", "012.5"}},
      {"012j", {"IMAG", "012"}},
      {".5", {"FLOAT", ".5"}},
      {"5.", {"FLOAT", "5."}},
      {"1.e5", {"FLOAT", "1.e5"}},
      {"1E+5", {"FLOAT", "1E+5"}},
      {"1e-0_5", {"FLOAT", "1e-05"}},
      {"1_0.0_1", {"FLOAT", "10.01"}},
      {"1e5j", {"IMAG", "1e5"}},
      {"1.5J", {"IMAG", "1.5"}},
      {"3j", {"IMAG", "3"}},
      {"1 if", {"INT", "1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstToken(c.src), c.want) << c.src;
}

TEST(LexerNumbers, DotsAndAttributes) {
  // "1..real" is the float 1. and an attribute; "x.5" is not an attribute.
  EXPECT_EQ(Render("1..real"), "1:1 FLOAT \"1.\"\n1:3 .\n1:4 NAME \"real\"\n1:8 NEWLINE\n1:8 EOF\n");
  // A dot followed by a digit starts a number even directly after a name. The lexer passes the
  // pair on without an error.
  EXPECT_EQ(Render("x.5"), "1:1 NAME \"x\"\n1:2 FLOAT \".5\"\n1:4 NEWLINE\n1:4 EOF\n");
  // The space ends the number, so the dot is an operator; "1.real" without it is rejected in
  // Errors.
  EXPECT_EQ(Render("1 .real"), "1:1 INT \"1\"\n1:3 .\n1:4 NAME \"real\"\n1:8 NEWLINE\n1:8 EOF\n");
}

// The position is the start of the literal, not the offending character: 0b102 reports column 1
// although the 2 is at column 5. A decimal digit too large for the base is named in the message,
// while other bad characters give the general text. Leading zeros are refused for a nonzero
// decimal integer, but Forms accepts 00, 012.5 and 012j.
TEST(LexerNumbers, Errors) {
  const std::string leading =
      "SyntaxError: leading zeros in decimal integer literals are not permitted; use an 0o prefix for octal integers";
  const struct {
    std::string_view src;
    // Owns its text because some rows build it by concatenation; a view of that temporary would
    // dangle.
    std::string want;
  } cases[] = {
      {"012", leading + " (line 1, col 1)"},
      {"x = 0_1", leading + " (line 1, col 5)"},
      {"0b102", "SyntaxError: invalid digit '2' in binary literal (line 1, col 1)"},
      {"0o8", "SyntaxError: invalid digit '8' in octal literal (line 1, col 1)"},
      {"0o1_9", "SyntaxError: invalid digit '9' in octal literal (line 1, col 1)"},
      {"0x", "SyntaxError: invalid hexadecimal literal (line 1, col 1)"},
      {"0x_", "SyntaxError: invalid hexadecimal literal (line 1, col 1)"},
      {"0o_", "SyntaxError: invalid octal literal (line 1, col 1)"},
      {"0x1_", "SyntaxError: invalid hexadecimal literal (line 1, col 1)"},
      {"0b1__0", "SyntaxError: invalid binary literal (line 1, col 1)"},
      {"0xg", "SyntaxError: invalid hexadecimal literal (line 1, col 1)"},
      {"0x1g", "SyntaxError: invalid hexadecimal literal (line 1, col 1)"},
      {"1_", "SyntaxError: invalid decimal literal (line 1, col 1)"},
      {"1__0", "SyntaxError: invalid decimal literal (line 1, col 1)"},
      {"1._5", "SyntaxError: invalid decimal literal (line 1, col 1)"},
      {"1e", "SyntaxError: invalid decimal literal (line 1, col 1)"},
      {"1e+ 2", "SyntaxError: invalid decimal literal (line 1, col 1)"},
      {"\n  1abc", "SyntaxError: invalid decimal literal (line 2, col 3)"},
      {"1.real", "SyntaxError: invalid decimal literal (line 1, col 1)"},
      {"1jx", "SyntaxError: invalid imaginary literal (line 1, col 1)"},
      {"1j_", "SyntaxError: invalid imaginary literal (line 1, col 1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.src), c.want) << c.src;
}

// One recorded hook call. It copies the strings, so it does not depend on how long the views given
// to the hook stay valid.
struct NumberCall {
  std::string kind, source;
  int64_t line, col;
  bool operator==(const NumberCall&) const = default;
};

// The digits are read greedily before the keyword is looked for: 0x1for gives 0x1f and then "or",
// not 0x1 and "for". The hook gets the number's position, column 5 in that row, not the keyword's.
TEST(LexerNumbers, KeywordAfterNumberCallsTheHook) {
  std::vector<NumberCall> calls;
  Context ctx;
  ctx.source_name = "mod.py";
  ctx.number_warn = [&](std::string_view kind, std::string_view source, int64_t line, int64_t col) {
    calls.push_back({std::string(kind), std::string(source), line, col});
    return object::Ok();
  };
  const struct {
    std::string_view src, tokens;
    NumberCall call;
  } cases[] = {
      {"1if x else y",
       "1:1 INT \"1\"\n1:2 if\n1:5 NAME \"x\"\n1:7 else\n1:12 NAME \"y\"\n1:13 NEWLINE\n1:13 EOF\n",
       {"decimal", "mod.py", 1, 1}},
      {"a = 0x1for", "1:1 NAME \"a\"\n1:3 =\n1:5 INT \"0x1f\"\n1:9 or\n1:11 NEWLINE\n1:11 EOF\n",
       {"hexadecimal", "mod.py", 1, 5}},
      {"1jif", "1:1 IMAG \"1\"\n1:3 if\n1:5 NEWLINE\n1:5 EOF\n", {"imaginary", "mod.py", 1, 1}},
      {"1.5in", "1:1 FLOAT \"1.5\"\n1:4 in\n1:6 NEWLINE\n1:6 EOF\n", {"decimal", "mod.py", 1, 1}},
      {"0o7and", "1:1 INT \"0o7\"\n1:4 and\n1:7 NEWLINE\n1:7 EOF\n", {"octal", "mod.py", 1, 1}},
  };
  for (const auto& c : cases) {
    // The rows share one hook and one vector, so earlier calls must be removed first.
    calls.clear();
    EXPECT_EQ(Render(c.src, ctx), c.tokens) << c.src;
    // ASSERT, because calls[0] is read next and must exist.
    ASSERT_EQ(calls.size(), 1u) << c.src;
    EXPECT_EQ(calls[0], c.call) << c.src;
    // Without a hook the same tokens come out silently.
    EXPECT_EQ(Render(c.src), c.tokens) << c.src;
  }
}

// Returning an error from the hook makes its text the result of Tokenize, whereas Ok lets the same
// kind of source through.
TEST(LexerNumbers, HookErrorEndsTokenizing) {
  Context ctx;
  ctx.number_warn = [](std::string_view kind, std::string_view, int64_t line, int64_t col) -> object::Status {
    return object::Err("SyntaxError", "invalid " + std::string(kind) + " literal (line " + std::to_string(line) +
                                          ", col " + std::to_string(col) + ")");
  };
  EXPECT_EQ(ErrorOf("x = 1or 2", ctx), "SyntaxError: invalid decimal literal (line 1, col 5)");
  // A word that merely starts like a keyword is no keyword: a plain error.
  EXPECT_EQ(ErrorOf("1ifx"), "SyntaxError: invalid decimal literal (line 1, col 1)");
}

// Values above INT64_MAX give nullopt instead of wrapping. 18446744073709551616 is 2^64, which
// would wrap to 0 in 64 bits and look like a valid result.
TEST(LiteralValue, Integers) {
  const struct {
    std::string_view text;
    std::optional<int64_t> want;
  } cases[] = {
      {"0", 0},
      {"00", 0},
      {"1000000", 1000000},
      {"0xFFFF", 0xFFFF},
      {"0B10", 2},
      {"0o17", 15},
      {"9223372036854775807", INT64_MAX},
      {"0x7fffffffffffffff", INT64_MAX},
      {"9223372036854775808", std::nullopt},
      {"18446744073709551616", std::nullopt},
      {"123456789012345678901234567890", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(IntLiteralToInt64(c.text), c.want) << c.text;
}

// The hexadecimal, binary and octal rows all spell 2^64: 16^16, a 1 with 64 binary zeros, and 2 *
// 8^21.
TEST(LiteralValue, BigIntegers) {
  const struct {
    std::string_view text, decimal;
  } cases[] = {
      {"123456789012345678901234567890", "123456789012345678901234567890"},
      {"0x10000000000000000", "18446744073709551616"},
      {"0b1" "0000000000000000000000000000000000000000000000000000000000000000", "18446744073709551616"},
      {"0O2000000000000000000000", "18446744073709551616"},
  };
  for (const auto& c : cases) {
    mpz_t v;
    mpz_init(v);
    IntLiteralToMpz(c.text, v);
    // With a null buffer GMP allocates the string itself, by default with malloc, which is why
    // free() releases it below.
    char* s = mpz_get_str(nullptr, 10, v);
    EXPECT_EQ(std::string_view(s), c.decimal) << c.text;
    free(s);
    mpz_clear(v);
  }
}

// 9007199254740993 is 2^53 + 1, halfway between two doubles, and rounds to the even one, 2^53. Too
// large a value gives infinity and too small a one gives 0. The text 012 is read as decimal 12,
// not as octal.
TEST(LiteralValue, Floats) {
  const struct {
    std::string_view text;
    double want;
  } cases[] = {
      {"0.1", 0.1},
      {".5", 0.5},
      {"5.", 5.0},
      {"012.5", 12.5},
      {"1.e5", 1e5},
      {"1E+5", 1e5},
      {"012", 12.0},  // an IMAG text
      {"2.2250738585072011e-308", 2.2250738585072011e-308},
      {"9007199254740993", 9007199254740992.0},  // ties to even
      {"1e400", HUGE_VAL},
      {"1e-400", 0.0},
      {"4.9e-324", 4.9e-324},
  };
  // Exact comparison is intended: a result off by one unit in the last place must fail.
  for (const auto& c : cases) EXPECT_EQ(FloatLiteralToDouble(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace lexer
