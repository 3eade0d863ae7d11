// The pattern reader's rewriting and its choice of engine: what each engine
// is given is invisible to scripts, yet a wrong choice sends a pattern to RE2
// that RE2 reads differently (or to PCRE2 without need, losing RE2's
// linear-time guarantee).
#include "modules/re/re_syntax.h"

#include <gtest/gtest.h>

namespace {

using builtins::re::kAscii;
using builtins::re::kMultiline;
using builtins::re::kVerbose;
using builtins::re::TranslatePattern;

struct Case {
  const char* pattern;
  int flags;
  bool isBytes;
  const char* body;  // engine text
  bool needsPcre;
};

TEST(ReSyntax, RewritesForTheEnginesAndChoosesOne) {
  const Case cases[] = {
      {"abc", 0, false, "abc", false},
      {"a\\Z", 0, false, "a\\z", false},
      {"\\u00e9\\101", 0, false, "\\x{e9}\\x{41}", false},
      {"\\N{EM DASH}", 0, false, "\\x{2014}", false},
      {"[\\N{DIGIT ONE}-9]", 0, false, "[\\x{31}-9]", false},
      {"a$", 0, false, "a$", true},  // $ before a final newline
      {"a$", kMultiline, false, "a$", false},
      {"\\bx", 0, false, "\\bx", true},  // Unicode word boundary
      {"\\bx", kAscii, false, "\\bx", false},
      {"\\bx", 0, true, "\\bx", false},
      {"(?=a)", 0, false, "(?=a)", true},
      {"(a)\\1", 0, false, "(a)(?:\\g{1})", true},
      {"a++", 0, false, "a++", true},
      {"(?P<n>x)", 0, false, "(x)", false},
      // Verbose text is stripped here, whole-pattern or scoped, so RE2 can
      // still take it; a scoped group ends the mode at its ')'.
      {"a b # c\n d", kVerbose, false, "abd", false},
      {"(?x) a b", 0, false, "ab", false},
      {"(?x: a b # ) c\n) c d", 0, false, "(?:ab) c d", false},
      {"(?x)(?-x: a b) c", 0, false, "(?: a b)c", false},
      {"(?xi: a)b", 0, false, "(?i:a)b", false},
      {"[ #]", kVerbose, false, "[ #]", false},
      {"\\s", kAscii, false, "[\\t-\\r ]", false},
  };
  for (const Case& c : cases) {
    auto t = TranslatePattern(c.pattern, c.flags, c.isBytes);
    ASSERT_TRUE(t.ok) << c.pattern << ": " << t.problem.msg;
    EXPECT_EQ(t.body, c.body) << c.pattern;
    EXPECT_EQ(t.needsPcre, c.needsPcre) << c.pattern;
    EXPECT_EQ(t.origin.size(), t.body.size() + 1) << c.pattern;
  }
}

TEST(ReSyntax, GroupsAreNumberedByOpeningParenthesis) {
  auto t = TranslatePattern("(a(?P<in>b))(?:c)(d)", 0, false);
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.groups, 3);
  ASSERT_EQ(t.names.size(), 4u);
  EXPECT_EQ(t.names[2], "in");
  EXPECT_EQ(t.names[1], "");
}

TEST(ReSyntax, DeepNestingGoesToTheBoundedEngine) {
  std::string deep(2000, '(');
  deep += "a";
  deep += std::string(2000, ')');
  auto t = TranslatePattern(deep, 0, false);
  ASSERT_TRUE(t.ok);
  EXPECT_TRUE(t.needsPcre);
}

TEST(ReSyntax, OriginMapsEngineTextBackToThePattern) {
  // Positions of engine errors are reported in the script's pattern.
  auto t = TranslatePattern("(?x) a \\u00e9", 0, false);
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.body, "a\\x{e9}");
  EXPECT_EQ(t.origin[0], 5u);
  EXPECT_EQ(t.origin[1], 7u);
  EXPECT_EQ(t.origin.back(), 13u);
}

}  // namespace
