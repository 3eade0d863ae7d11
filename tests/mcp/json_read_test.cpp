// Reading outside JSON: lenient about broken text, strict about depth.
#include <gtest/gtest.h>

#include <optional>

#include "mcp/json_read.h"

namespace mcp {
namespace {

// One input for ParseJson and what must come of it. The result is compared after ToJson has
// written it, so `want` must be spelled as the writer spells it: no spaces between tokens, and
// escapes already turned into the characters the writer leaves as they are.
struct ReadCase {
  const char* name;
  std::string input;
  std::optional<std::string> want;  // compact form of the value read; none for an error
};

// Arrays nested `depth` deep and otherwise empty: Nested(2) is "[[]]". The text is already in
// compact form, so it serves as both the input and the wanted output.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonRead, ReadsOrRefuses) {
  // The 5000 brackets are the text of one string, so the value is only one array deep. A depth
  // count that did not skip strings would reach 5001.
  const std::string many_brackets = "[\"" + std::string(5000, '[') + "\"]";
  const ReadCase cases[] = {
      {"plain object", R"({"a": [1, 2.5, "x"]})", R"({"a":[1,2.5,"x"]})"},
      {"invalid UTF-8 becomes U+FFFD", "\"a\xff" "b\"", "\"a\xEF\xBF\xBD" "b\""},
      {"lone high surrogate", R"("x\ud800y")", "\"x\xEF\xBF\xBDy\""},
      {"lone low surrogate", R"("\udc00")", "\"\xEF\xBF\xBD\""},
      {"surrogate pair kept", R"("\ud83d\ude00")", "\"😀\""},
      {"high surrogate before a non-low escape", R"("\ud800\u0041")", "\"\xEF\xBF\xBD" "A\""},
      {"high surrogate before another high", R"("\ud83d\ud83d\ude00")", "\"\xEF\xBF\xBD😀\""},
      {"high surrogate before a short escape", R"("\ud800\n")", "\"\xEF\xBF\xBD\\n\""},
      {"high surrogate at the end of a key", R"({"\ud800": 1})", "{\"\xEF\xBF\xBD\":1}"},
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
      // A failed ASSERT leaves the whole test, so value() is not reached without a value; the
      // cases after it then do not run.
      ASSERT_TRUE(r.ok()) << c.name << ": " << r.error().text();
      EXPECT_EQ(ToJson(r.value()), *c.want) << c.name;
    } else {
      // Only the refusal counts here, not its wording.
      EXPECT_TRUE(r.is_error()) << c.name;
    }
  }
}

// The members read from the text, written back, against the parsed tree
// written out: the server rewrites the application's answers this way and
// its output must not change by a byte.
TEST(JsonRead, ObjectMembersWriteAsTheirTree) {
  // Repeated keys at both levels ("k" three times, "x" twice) make the two readers settle
  // duplicates alike. The unsorted keys do the same for order, and "A10" before "A1" covers a key
  // that begins with another.
  const std::string cases[] = {
      R"({})",
      R"({"b": 1, "a": {"d": [1, {"z": 0, "y": []}], "c": {}}, "A": null})",
      R"({"k": 1, "k": 2, "j": {"x": 1, "x": [3]}, "k": 3})",
      R"({"big": 12345678901234567890, "neg": -9007199254740993, "edge": 9007199254740992,
          "f": [0.1, 1e-7, 1e21, 1E+2, -0, -0.0, 2.50, 123456789012345678.0]})",
      R"({"s": "<a href=\"x\">&amp;</a>\u2028\u2029\t\u0001\/", "t": true, "f": false})",
      "{\"\xc3\xa9\": 1, \"z\": 2, \"Z\": 3, \"\xff\": \"bad \xfe byte\", \"\\ud800\": \"\\udc00\"}",
      R"({"values": {"A10": 1, "A1": "x", "B1": "", "A2": [[1, 2], [3, 4]]}, "errors": {}, "ok": true})",
  };
  for (const std::string& text : cases) {
    auto tree = ParseJson(text);
    ASSERT_TRUE(tree.ok()) << text;
    auto members = ReadObjectMembers(text);
    ASSERT_TRUE(members.ok()) << text << ": " << members.error().text();
    std::string got;
    WriteJsonMembers(got, members.value());
    // The expected text is computed, not written out, so this proves that the two ways agree. What
    // the form itself must be is pinned by the literals in the tests around this one.
    EXPECT_EQ(got, ToJson(tree.value())) << text;
  }
}

// The application's answers come from the language's json.dumps, which
// writes NaN and the infinities and integers of any size; the number policy
// reads what has no JSON form as null, and only outside strings.
TEST(JsonRead, ObjectMembersReadNumbersByThePolicy) {
  // Four hundred nines are a legal JSON integer but lie far above the largest double, about
  // 1.8e308, so both signs must read as null.
  const std::string huge(400, '9');
  // Each pair is the input and the wanted text. Too large gives null, but too small gives 0:
  // 1e-400 is no error. 2**64, 18446744073709551616, comes back as 18446744073709552000, the
  // shortest digits that still name the same double, filled up with zeros. The strings holding
  // NaN, one with an escaped quote before it, must stay untouched.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"a": NaN, "b": Infinity, "c": -Infinity})", R"({"a":null,"b":null,"c":null})"},
      {R"({"a": [NaN, {"b": [Infinity]}], "c": 1})", R"({"a":[null,{"b":[null]}],"c":1})"},
      {R"({"a": 1e400, "b": -1E+400, "c": 1e-400, "d": 1e300})", R"({"a":null,"b":null,"c":0,"d":1e+300})"},
      {"{\"a\": " + huge + ", \"b\": -" + huge + "}", R"({"a":null,"b":null})"},
      {R"({"a": 18446744073709551616, "b": -0.0, "c": 1e+16, "d": 1e-05})",
       R"({"a":18446744073709552000,"b":-0,"c":10000000000000000,"d":0.00001})"},
      {R"({"s": "NaN Infinity -1e400 \"NaN", "n": NaN})", R"({"n":null,"s":"NaN Infinity -1e400 \"NaN"})"},
      {R"({"NaN": "Infinity", "x\\": NaN})", R"({"NaN":"Infinity","x\\":null})"},
  };
  for (const auto& [text, want] : cases) {
    auto members = ReadObjectMembers(text);
    ASSERT_TRUE(members.ok()) << text << ": " << members.error().text();
    std::string got;
    WriteJsonMembers(got, members.value());
    EXPECT_EQ(got, want) << text;
  }
}

TEST(JsonRead, ObjectMembersRefuseWhatIsNoObject) {
  // Only the exact words pass as numbers, so Nan, NaNa and -NaN are errors, and a bare NaN is no
  // object. In the last case the object itself is one level, which brings kMaxJsonDepth arrays to
  // one level over the limit.
  const std::string cases[] = {"[1]", "\"x\"", "1", "null", "", "{nope", "{} x", R"({"a": Nan})",
                               R"({"a": NaNa})", R"({"a": -NaN})", "NaN",
                               "{\"a\":" + std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']') + "}"};
  for (const std::string& text : cases) EXPECT_TRUE(ReadObjectMembers(text).is_error()) << text;
}

}  // namespace
}  // namespace mcp
