#include "token/quote.h"

#include <gtest/gtest.h>

namespace token {
namespace {

TEST(Quote, Escapes) {
  struct Case {
    std::string_view in, out;
  } cases[] = {
      {"", R"("")"},
      {"abc", R"("abc")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"a\\b", R"("a\\b")"},
      {"\a\b\f\n\r\t\v", R"("\a\b\f\n\r\t\v")"},
      {std::string_view("\0", 1), R"("\x00")"},
      {"\x1b", R"("\x1b")"},
      {"\x7f", R"("\x7f")"},
      {"$", R"("$")"},
      {"\xc3\xa9\xe2\x82\xac", "\"\xc3\xa9\xe2\x82\xac\""},  // é € stay
      {"\xff", R"("\xff")"},                                  // invalid byte
      {"\xe2\x82", R"("\xe2\x82")"},                          // truncated sequence
      {"\xc2\x80", R"("\u0080")"},                            // C1 control
      {"\xc2\xa0", R"("\u00a0")"},                            // no-break space
      {"\xe2\x80\x8b", R"("\u200b")"},                        // format character
      {"\xf3\xa0\x80\x81", R"("\U000e0001")"},                // tag (format) above the BMP
      {"\xf0\x9d\x9b\x93", "\"\xf0\x9d\x9b\x93\""},           // printable above the BMP
  };
  for (const auto& c : cases) EXPECT_EQ(Quote(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace token
