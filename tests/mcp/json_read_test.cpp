// Reading outside JSON: lenient about broken text, strict about depth.
#include <gtest/gtest.h>

#include <optional>

#include "mcp/json_read.h"

namespace mcp {
namespace {

struct ReadCase {
  const char* name;
  std::string input;
  std::optional<std::string> want;  // compact form of the value read; none for an error
};

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonRead, ReadsOrRefuses) {
  const std::string many_brackets = "[\"" + std::string(5000, '[') + "\"]";
  const ReadCase cases[] = {
      {"plain object", R"({"a": [1, 2.5, "x"]})", R"({"a":[1,2.5,"x"]})"},
      {"invalid UTF-8 becomes U+FFFD", "\"a\xff" "b\"", "\"a\xEF\xBF\xBD" "b\""},
      {"lone high surrogate", R"("x\ud800y")", "\"x\xEF\xBF\xBDy\""},
      {"lone low surrogate", R"("\udc00")", "\"\xEF\xBF\xBD\""},
      {"surrogate pair kept", R"("\ud83d\ude00")", "\"😀\""},
      {"escaped backslash before u", R"("\\ud800")", R"("\\ud800")"},
      {"brackets inside strings do not nest", many_brackets, many_brackets},
      {"depth at the limit", Nested(kMaxJsonDepth), Nested(kMaxJsonDepth)},
      {"too deep", Nested(kMaxJsonDepth + 1), std::nullopt},
      {"far too deep", std::string(1000000, '['), std::nullopt},
      {"not JSON", "{nope", std::nullopt},
      {"trailing garbage", "{} x", std::nullopt},
      {"number out of range", "1e400", std::nullopt},
  };
  for (const auto& c : cases) {
    auto r = ParseJson(c.input);
    if (c.want) {
      ASSERT_TRUE(r.ok()) << c.name << ": " << r.error().text();
      EXPECT_EQ(ToJson(r.value()), *c.want) << c.name;
    } else {
      EXPECT_TRUE(r.is_error()) << c.name;
    }
  }
}

}  // namespace
}  // namespace mcp
