#include <gtest/gtest.h>

#include "object/exceptions/suggest.h"

namespace object {
namespace {

TEST(Suggest, DidYouMean) {
  struct Case {
    const char* name;
    std::vector<std::string> candidates;
    const char* want;
  } cases[] = {
      {"lenght", {"length", "len"}, "length"},
      {"pritn", {"print"}, "print"},
      {"x", {"y"}, "y"},
      {"ab", {"xyz"}, ""},
      {"Foo", {"foo"}, "foo"},
      {"foo", {"foo"}, ""},
      {"abcd", {"abxd", "abcx"}, "abxd"},
      {"abc", {}, ""},
      {"abc", {""}, ""},
      {"caf\xc3\xa9", {"cafe"}, "cafe"},
      // Lengths in code points decide which candidates are near enough.
      {"\xc3\xa9\xc3\xa9\xc3\xa9x", {"eeex", "e"}, "eeex"},
      {"count", {"c", "counter_of_all", "coutn", "cnt"}, "coutn"},
      {"abcdef", {"abcdefghi", "abcdefgh"}, "abcdefgh"},
  };
  for (const auto& c : cases) EXPECT_EQ(DidYouMean(c.name, c.candidates), c.want) << c.name;
}

TEST(Suggest, LevenshteinCountsCodePoints) {
  EXPECT_EQ(levenshtein("\xc3\xa9", "e"), 1);
  EXPECT_EQ(levenshtein("ab", "ba"), 2);
  EXPECT_EQ(levenshtein("", "abc"), 3);
  EXPECT_EQ(levenshtein("kitten", "sitting"), 3);
}

}  // namespace
}  // namespace object
