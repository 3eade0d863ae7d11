// The wire form of every JSON text the server writes: the tree walk; the
// string and number rules are tested in tests/jsontext.
#include <gtest/gtest.h>

#include "mcp/json_write.h"

#include <cmath>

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
      {"strings by the host style", "<\u2028>", R"("\u003c\u2028\u003e")"},
      {"numbers by the host policy", 1e21, "1e+21"},
      {"non-finite number", std::nan(""), "null"},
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
