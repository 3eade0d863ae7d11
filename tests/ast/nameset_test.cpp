// The scope walks' name set against a plain ordered set: texts that differ
// in one byte only (first, middle, last, inside the overlap of two loads),
// lengths around the word size, and growth past the linear scan.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "scope/names.h"

namespace {

std::vector<std::string> nearNames() {
  std::vector<std::string> out = {"", "a", "b", "ab", "ba", "aXa", "aYa", "abc", "abcd", "abXd", "abcde",
                                  "abXde", "abcdefg", "abcXefg", "abcdefgh", "abcdefgX", "Xbcdefgh",
                                  "abcdefghi", "abcdefghX", "abcdXfghi", "abcdefghijklmnop",
                                  "abcdefghiXklmnop", "abcdefghijklmnopq", "abcdefghijXlmnopq",
                                  "_xl_read_book", "_xl_read_boot", "self", "slef"};
  for (int i = 0; i < 120; i++) out.push_back("v" + std::to_string(i));
  return out;
}

TEST(NameSet, AgreesWithOrderedSet) {
  const std::vector<std::string> names = nearNames();
  // Every prefix of the list: sets below, at and past the linear limit.
  for (size_t upto : {0ul, 1ul, 7ul, 8ul, 9ul, 17ul, 40ul, names.size()}) {
    scope::NameSet set;
    std::set<std::string> ref;
    for (size_t i = 0; i < upto; i++) {
      auto [pos, fresh] = set.insert(names[i]);
      EXPECT_TRUE(fresh) << names[i];
      EXPECT_EQ(pos, i);
      ref.insert(names[i]);
      // A second insert finds the first.
      auto again = set.insert(names[i]);
      EXPECT_FALSE(again.second);
      EXPECT_EQ(again.first, i);
    }
    ASSERT_EQ(set.size(), upto);
    for (size_t i = 0; i < names.size(); i++) {
      const bool in = ref.count(names[i]) > 0;
      EXPECT_EQ(set.count(names[i]), in ? 1u : 0u) << upto << " " << names[i];
      EXPECT_EQ(set.Find(names[i]), in ? int32_t(i) : -1) << upto << " " << names[i];
    }
  }
}

TEST(NameSet, AClearedSetKeepsNothingOfItsPast) {
  // Reused sets (the analysis keeps its own from one function to the
  // next): after clear, neither the old names nor their index may answer.
  const std::vector<std::string> names = nearNames();
  scope::NameSet set;
  for (size_t big : {3ul, 40ul}) {
    for (size_t i = 0; i < big; i++) set.insert(names[i]);
    set.clear();
    EXPECT_TRUE(set.empty());
    // Fewer names than before (the linear scan) and then more (a new index).
    for (size_t upto : {5ul, 60ul}) {
      set.clear();
      for (size_t i = 0; i < upto; i++) {
        auto [pos, fresh] = set.insert(names[names.size() - 1 - i]);
        EXPECT_TRUE(fresh);
        EXPECT_EQ(pos, i);
      }
      for (size_t i = 0; i < names.size(); i++) {
        const bool in = i >= names.size() - upto;
        EXPECT_EQ(set.Find(names[i]), in ? int32_t(names.size() - 1 - i) : -1) << big << " " << upto << " " << names[i];
      }
    }
    set.clear();
  }
}

TEST(NameSet, KeepsInsertionOrder) {
  scope::NameSet set;
  std::vector<std::string> names = nearNames();
  for (const std::string& n : names) set.insert(n);
  std::vector<std::string> seen;
  for (std::string_view n : set) seen.emplace_back(n);
  EXPECT_EQ(seen, names);
}

}  // namespace
