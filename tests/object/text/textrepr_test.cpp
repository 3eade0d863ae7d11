#include "object/text/textrepr.h"

#include <gtest/gtest.h>

#include <string>

namespace object {
namespace {

struct TextCase {
  std::string in;
  const char* repr;
};

TEST(StrRepr, QuotingAndEscapes) {
  const TextCase cases[] = {
      {"", "''"},
      {"abc", "'abc'"},
      {"it's", "\"it's\""},
      {"say \"hi\"", "'say \"hi\"'"},
      {"a'b\"c", "'a\\'b\"c'"},
      {"back\\slash", "'back\\\\slash'"},
      {"\t\n\r", "'\\t\\n\\r'"},
      {std::string("\0", 1), "'\\x00'"},
      {"\x7f\x1b", "'\\x7f\\x1b'"},
      {"h\xc3\xa9llo", "'h\xc3\xa9llo'"},           // é is a letter
      {"\xc2\xa0", "'\\xa0'"},                        // no-break space
      {"\xc2\x85", "'\\x85'"},                        // a C1 control
      {"\xc2\xad", "'\\xad'"},                        // soft hyphen (format)
      {"\xe2\x80\xa8", "'\\u2028'"},                  // line separator
      {"\xe2\x80\x8b", "'\\u200b'"},                  // zero width space
      {"\xe3\x80\x80", "'\\u3000'"},                  // ideographic space
      {"\xee\x80\x80", "'\\ue000'"},                  // private use
      {"\xf0\x9f\x98\x80", "'\xf0\x9f\x98\x80'"},     // U+1F600 is a symbol
      {"\xf3\xa0\x80\x81", "'\\U000e0001'"},          // language tag (format)
      {"\xcc\x81", "'\xcc\x81'"},                     // combining mark alone
      {"\xff", "'\xef\xbf\xbd'"},                     // invalid byte reads as U+FFFD
      {"a\xe2\x82", "'a\xef\xbf\xbd\xef\xbf\xbd'"},   // truncated sequence: one U+FFFD per byte
      {"\xed\xa0\x80", "'\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd'"},  // encoded surrogate
      {"\xc0\xaf", "'\xef\xbf\xbd\xef\xbf\xbd'"},     // overlong
      {"\xef\xbf\xbd", "'\xef\xbf\xbd'"},             // a real U+FFFD
  };
  for (const auto& c : cases) EXPECT_EQ(StrRepr(c.in), c.repr) << c.repr;
}

TEST(StrRepr, SpaceIsTheOnlyPrintableSeparator) {
  EXPECT_TRUE(IsPrintableRune(0x20));
  EXPECT_FALSE(IsPrintableRune(0x2029));  // paragraph separator
  EXPECT_FALSE(IsPrintableRune(0x2003));  // em space
  EXPECT_TRUE(IsPrintableRune(0x20AC));   // euro sign
  EXPECT_TRUE(IsPrintableRune(0x0663));   // Arabic-Indic digit three
  EXPECT_FALSE(IsPrintableRune(0x0378));  // unassigned
}

struct BytesCase {
  std::string in;
  bool escapeSingle;
  const char* repr;
};

TEST(BytesRepr, QuotingAndEscapes) {
  const BytesCase cases[] = {
      {"", false, "b''"},
      {std::string("\x00\x41\x7f\xff", 4), false, "b'\\x00A\\x7f\\xff'"},
      {"'", false, "b\"'\""},
      {"'", true, "b\"\\'\""},
      {"'\"", false, "b'\\'\"'"},
      {"'\"", true, "b'\\'\"'"},
      {"\"", true, "b'\"'"},
      {"\\\n\t\r", false, "b'\\\\\\n\\t\\r'"},
      {"\x0b\x0c", false, "b'\\x0b\\x0c'"},
      {"\xc3\xa9", false, "b'\\xc3\\xa9'"},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendBytesRepr(out, reinterpret_cast<const uint8_t*>(c.in.data()), c.in.size(), c.escapeSingle);
    EXPECT_EQ(out, c.repr) << c.repr;
  }
}

}  // namespace
}  // namespace object
