// Plain keys sorted natively: the permutation is the stable one in both
// directions, whether the keys arrive in order, in reverse or mixed (keys
// already in order skip the sort, and must still keep equal keys in place).
#include <gtest/gtest.h>

#include <vector>

#include "object/operators/plainsort.h"
#include "object/text/str.h"

namespace object {
namespace {

std::vector<Value> Ints(std::initializer_list<int64_t> xs) {
  std::vector<Value> out;
  for (int64_t x : xs) out.push_back(Value::Int(x));
  return out;
}

TEST(PlainSortTest, GivesTheStablePermutation) {
  struct Case {
    const char* name;
    std::vector<Value> keys;
    bool reverse;
    std::vector<size_t> perm;
  };
  const Case cases[] = {
      {"in order, ties", Ints({1, 2, 2, 3}), false, {0, 1, 2, 3}},
      {"in order, reversed", Ints({1, 2, 2, 3}), true, {3, 1, 2, 0}},
      {"descending, reversed", Ints({3, 2, 2, 1}), true, {0, 1, 2, 3}},
      {"descending", Ints({3, 2, 2, 1}), false, {3, 1, 2, 0}},
      {"all equal, reversed", Ints({5, 5, 5}), true, {0, 1, 2}},
      {"one out of place at the end", Ints({1, 2, 3, 0}), false, {3, 0, 1, 2}},
      {"floats, signed zeros equal", {Value::Float(-0.0), Value::Float(0.0), Value::Float(-1.5)}, false, {2, 0, 1}},
      {"strs in order", {Value(NewStr("a")), Value(NewStr("ab")), Value(NewStr("b"))}, false, {0, 1, 2}},
      {"strs, reversed", {Value(NewStr("a")), Value(NewStr("ab")), Value(NewStr("b"))}, true, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<size_t> perm;
    ASSERT_TRUE(SortPlainKeys(c.keys, c.reverse, perm).value()) << c.name;
    EXPECT_EQ(perm, c.perm) << c.name;
  }
}

}  // namespace
}  // namespace object
