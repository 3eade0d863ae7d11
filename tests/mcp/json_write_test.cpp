// The wire form of every JSON text the server writes.
#include <gtest/gtest.h>

#include "mcp/json_write.h"

namespace mcp {
namespace {

struct WriteCase {
  const char* name;
  Json value;
  const char* want;
};

TEST(JsonWrite, WritesTheProtocolForm) {
  const WriteCase cases[] = {
      {"keys in byte order", Json{{"b", 1}, {"B", 2}, {"a", 3}, {"\xC3\xA9", 4}}, R"({"B":2,"a":3,"b":1,"é":4})"},
      {"html characters escaped", "<a href=\"x\">&amp;</a>", R"("\u003ca href=\"x\"\u003e\u0026amp;\u003c/a\u003e")"},
      {"line and paragraph separators", "a\u2028b\u2029c", R"("a\u2028b\u2029c")"},
      {"control characters", std::string("\b\f\n\r\t\x01\x1f\x7f", 8), R"("\b\f\n\r\t\u0001\u001f)" "\x7f\""},
      {"backslash and quote", "\\\"", R"("\\\"")"},
      {"other non-ASCII kept", "€ 😀 ü", "\"€ 😀 ü\""},
      {"invalid UTF-8 byte by byte", std::string("a\xff\xc3(\xed\xa0\x80z"), R"("a\ufffd\ufffd(\ufffd\ufffd\ufffdz")"},
      {"truncated sequence at end", std::string("x\xe2\x82"), R"("x\ufffd\ufffd")"},
      {"whole double", 100.0, "100"},
      {"fraction", -0.5, "-0.5"},
      {"shortest digits", 0.1 + 0.2, "0.30000000000000004"},
      {"just below the exponent form", 1e20, "100000000000000000000"},
      {"exponent form from 1e21", 1e21, "1e+21"},
      {"large exponent", 1.5e300, "1.5e+300"},
      {"small but plain", 0.000001, "0.000001"},
      {"exponent form below 1e-6", 1e-7, "1e-7"},
      {"two-digit negative exponent", 2.5e-10, "2.5e-10"},
      {"negative exponent form", -1e-7, "-1e-7"},
      {"zero", 0.0, "0"},
      {"integer kept", int64_t{-9007199254740992}, "-9007199254740992"},
      {"integer beyond a double's precision", int64_t{123456789012345678}, "123456789012345680"},
      {"unsigned beyond int64", uint64_t{12345678901234567890u}, "12345678901234567000"},
      {"nested", Json{{"l", {1, "x", nullptr, true, false}}, {"o", Json::object()}}, R"({"l":[1,"x",null,true,false],"o":{}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToJson(c.value), c.want) << c.name;
}

TEST(JsonWrite, ExactIntegersOnRequest) {
  EXPECT_EQ(ToJson(Json(uint64_t{12345678901234567890u}), {.exact_integers = true}), "12345678901234567890");
  EXPECT_EQ(ToJson(Json(int64_t{-123456789012345678}), {.exact_integers = true}), "-123456789012345678");
}

}  // namespace
}  // namespace mcp
