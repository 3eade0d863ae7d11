// The one JSON escaper in both its styles, and the number policy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "jsontext/json_number.h"
#include "jsontext/json_string.h"

namespace jsontext {
namespace {

// Runs tables of inputs through the JSON writers and compares the exact text. Strings are written
// in two styles: the host style escapes HTML characters and keeps valid non-ASCII text, while the
// ASCII style does the reverse, and both escape the line and paragraph separators. Numbers are
// written as JSON, with null for non-finite values, and in a plain form without exponents. The
// writers append to the caller's string, so each check starts from an empty one.
struct StringCase {
  const char* name;
  std::string text;
  const char* host;
  const char* ascii;
};

TEST(JsonString, BothStyles) {
  // Texts with a NUL or control bytes are built with explicit lengths where a NUL would end them
  // early, and "\xff" "b" is split so that b is not read as a hex digit. U+1F600 less 0x10000 is
  // 0xF600, which splits into the surrogates d83d and de00. Malformed input gives one U+FFFD for
  // each bad byte, so the truncated "\xe2\x82" gives two.
  const StringCase cases[] = {
      {"html characters", "<a href=\"x\">&amp;</a>", R"("\u003ca href=\"x\"\u003e\u0026amp;\u003c/a\u003e")",
       R"("<a href=\"x\">&amp;</a>")"},
      {"line and paragraph separators", "a\u2028b\u2029c", R"("a\u2028b\u2029c")", R"("a\u2028b\u2029c")"},
      {"control characters, DEL kept", std::string("\b\f\n\r\t\x01\x1f\x7f", 8),
       "\"\\b\\f\\n\\r\\t\\u0001\\u001f\x7f\"", "\"\\b\\f\\n\\r\\t\\u0001\\u001f\x7f\""},
      {"NUL", std::string("a\0b", 3), R"("a\u0000b")", R"("a\u0000b")"},
      {"backslash and quote", "\\\"", R"("\\\"")", R"("\\\"")"},
      {"non-ASCII", "\u00e9 \u20ac", "\"\u00e9 \u20ac\"", R"("\u00e9 \u20ac")"},
      {"beyond the first plane", "\U0001F600", "\"\U0001F600\"", R"("\ud83d\ude00")"},
      {"U+FFFD itself", "\uFFFD", "\"\uFFFD\"", R"("\ufffd")"},
      {"invalid byte", std::string("a\xff" "b"), "\"a\uFFFDb\"", R"("a\ufffdb")"},
      {"a surrogate in UTF-8, byte by byte", std::string("\xed\xa0\x80"), "\"\uFFFD\uFFFD\uFFFD\"",
       R"("\ufffd\ufffd\ufffd")"},
      {"overlong form", std::string("\xc0\xaf"), "\"\uFFFD\uFFFD\"", R"("\ufffd\ufffd")"},
      {"truncated sequence at the end", std::string("x\xe2\x82"), "\"x\uFFFD\uFFFD\"", R"("x\ufffd\ufffd")"},
      {"empty", "", R"("")", R"("")"},
  };
  for (const auto& c : cases) {
    std::string host, ascii;
    WriteJsonString(host, c.text, StringStyle::kHost);
    WriteJsonString(ascii, c.text, StringStyle::kAscii);
    EXPECT_EQ(host, c.host) << c.name;
    EXPECT_EQ(ascii, c.ascii) << c.name;
  }
}

struct NumberCase {
  const char* name;
  double value;
  const char* json;
  const char* plain;
};

TEST(JsonNumber, DoublesAndNonFinite) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The exponent form starts at 1e21 and below 1e-6; the neighbouring rows pin both edges.
  // Negative zero keeps its sign.
  const NumberCase cases[] = {
      {"whole", 100.0, "100", "100"},
      {"fraction", -0.5, "-0.5", "-0.5"},
      {"shortest digits", 0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
      {"negative zero", -0.0, "-0", "-0"},
      {"zero", 0.0, "0", "0"},
      {"just below the exponent form", 1e20, "100000000000000000000", "100000000000000000000"},
      {"exponent form from 1e21", 1e21, "1e+21", "1000000000000000000000"},
      {"largest double", 1.7976931348623157e308, "1.7976931348623157e+308", nullptr},
      {"small but plain", 0.000001, "0.000001", "0.000001"},
      {"exponent form below 1e-6", 1e-7, "1e-7", "0.0000001"},
      {"smallest subnormal", 5e-324, "5e-324", nullptr},
      {"overflow to infinity", 1e308 * 10, "null", "+Inf"},
      {"minus infinity", -kInf, "null", "-Inf"},
      {"NaN", std::nan(""), "null", "NaN"},
  };
  for (const auto& c : cases) {
    std::string json;
    WriteJsonNumber(json, c.value);
    EXPECT_EQ(json, c.json) << c.name;
    // A null `plain` skips the plain check, as for the largest double, whose plain form would run
    // to 309 digits.
    if (c.plain == nullptr) continue;
    std::string plain;
    WritePlainNumber(plain, c.value);
    EXPECT_EQ(plain, c.plain) << c.name;
  }
}

TEST(JsonNumber, IntegersExactUpToADoublesPrecision) {
  struct Case {
    int64_t n;
    const char* rounded;
  };
  // 2^53 + 1 has no double of its own and comes out as 2^53. Larger values show the shortest
  // digits that identify the double, filled up with zeros, so 123456789012345678 ends in 680.
  const Case cases[] = {
      {int64_t{1} << 53, "9007199254740992"},
      {-(int64_t{1} << 53), "-9007199254740992"},
      {(int64_t{1} << 53) + 1, "9007199254740992"},
      {123456789012345678, "123456789012345680"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854776000"},
  };
  for (const auto& c : cases) {
    std::string out;
    WriteJsonInteger(out, c.n);
    EXPECT_EQ(out, c.rounded) << c.n;
    std::string exact;
    WriteJsonInteger(exact, c.n, /*exact=*/true);
    EXPECT_EQ(exact, std::to_string(c.n));
  }
  std::string out;
  WriteJsonUnsigned(out, std::numeric_limits<uint64_t>::max());
  // The maximum, 2^64 - 1, rounds up to the double 2^64, whose shortest digits are then padded
  // with zeros.
  EXPECT_EQ(out, "18446744073709552000");
  // Without this the exact digits would be appended to the rounded ones.
  out.clear();
  WriteJsonUnsigned(out, std::numeric_limits<uint64_t>::max(), /*exact=*/true);
  EXPECT_EQ(out, "18446744073709551615");
}

}  // namespace
}  // namespace jsontext
