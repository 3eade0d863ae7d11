/*
 * Parses pattern texts, lowers them and checks the results against a table. Each row compares
 * three strings: the lowered tree, the value expressions and the capture names. The numbers after
 * `#` in the tree text are positions in the value list, so the two are only meaningful together. A
 * second test covers a null pattern.
 */
#include "matchpat/lower.h"

#include <string>

#include <gtest/gtest.h>

#include "matchpat/pattern_source.h"

namespace {

// A compact picture of a lowered tree: every field a kind uses.
std::string Show(const matchpat::MPat& m) {
  using matchpat::MKind;
  auto list = [](const std::vector<matchpat::MPat>& elts) {
    std::string s = "[";
    for (size_t i = 0; i < elts.size(); ++i) s += (i ? " " : "") + Show(elts[i]);
    return s + "]";
  };
  switch (m.Kind) {
    case MKind::kWildcard: return "_";
    case MKind::kCapture: return "cap:" + m.Name;
    case MKind::kValue: return (m.UseIs ? "is#" : "eq#") + std::to_string(m.ValueIdx);
    case MKind::kAs: return "as:" + m.Name + "(" + Show(*m.Sub) + ")";
    case MKind::kOr: return "or" + list(m.Elts);
    case MKind::kSequence:
      // A negative StarIdx stands for no star. The star keeps its place among the elements as a
      // wildcard: `[a, *rest, b]` has StarIdx 1 and still three elements.
      return "seq" + (m.StarIdx >= 0 ? "*" + std::to_string(m.StarIdx) + ":" + m.StarName : "") +
             list(m.Elts);
    case MKind::kMapping: {
      std::string s = "map{";
      // KeyIdx runs parallel to Elts: entry i is the value-list position of the key whose
      // sub-pattern is Elts[i].
      for (size_t i = 0; i < m.Elts.size(); ++i)
        s += (i ? " " : "") + ("#" + std::to_string(m.KeyIdx[i])) + "=" + Show(m.Elts[i]);
      return s + (m.RestName.empty() ? "" : " **" + m.RestName) + "}";
    }
    case MKind::kClass: {
      std::string s = "cls#" + std::to_string(m.ClassIdx) + "(";
      for (size_t i = 0; i < m.Elts.size(); ++i) {
        s += i ? " " : "";
        // The first NPos elements are positional and KwNames covers just the rest, hence the
        // shift. `Point(0, y=v)` has NPos 1, so element 1 takes KwNames[0].
        if (static_cast<int64_t>(i) >= m.NPos) s += m.KwNames[i - m.NPos] + "=";
        s += Show(m.Elts[i]);
      }
      return s + ")";
    }
  }
  return "?";
}

struct LowerCase {
  const char* pattern;
  const char* tree;
  const char* values;    // the value list, one dumped expression per entry
  const char* captures;  // CaptureNames, space separated
};

// `m.C(D(1), k=E())` numbers the outer class 0, then D 1, its argument 2 and E 3. Capture names
// keep duplicates, and an `as` name follows the names inside it.
TEST(Lower, TreesValueListsAndCaptures) {
  const LowerCase cases[] = {
      {"_", "_", "", ""},
      {"x", "cap:x", "", "x"},
      {"None", "is#0", "None", ""},
      {"True", "is#0", "True", ""},
      {"0", "eq#0", "0", ""},
      {"-1", "eq#0", "(- 1)", ""},
      {"a.b", "eq#0", "(. a b)", ""},
      {"1 | 2", "or[eq#0 eq#1]", "1 | 2", ""},
      {"[a, *rest, b]", "seq*1:rest[cap:a _ cap:b]", "", "a b rest"},
      {"[*_, y] as whole", "as:whole(seq*0:_[_ cap:y])", "", "y whole"},
      {"(a, b)", "seq[cap:a cap:b]", "", "a b"},
      {"{\"k\": 1, **rest}", "map{#0=eq#1 **rest}", "\"k\" | 1", "rest"},
      // A key is listed before the values of its own sub-pattern.
      {"{1: [2, x], 3: y}", "map{#0=seq[eq#1 cap:x] #2=cap:y}", "1 | 2 | 3", "x y"},
      {"Point(0, y=v)", "cls#0(eq#1 y=cap:v)", "Point | 0", "v"},
      {"m.C(D(1), k=E())", "cls#0(cls#1(eq#2) k=cls#3())", "(. m C) | D | 1 | E", ""},
      {"[x] | (x, _)", "or[seq[cap:x] seq[cap:x _]]", "", "x x"},
      {"{1: a, **r} as w", "as:w(map{#0=cap:a **r})", "1", "a r w"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    auto parsed = matchpat_test::ParsePattern(c.pattern);
    // ASSERT ends the whole test here, since Lower accepts null and would turn an unparsed text
    // into a plain wildcard.
    ASSERT_NE(parsed.pat, nullptr);
    matchpat::Lowered l = matchpat::Lower(parsed.pat);
    EXPECT_EQ(Show(*l.pat), c.tree);
    std::string vals;
    for (size_t i = 0; i < l.vals.size(); ++i) vals += (i ? " | " : "") + ast::DumpExpr(l.vals[i]);
    EXPECT_EQ(vals, c.values);
    std::string caps;
    for (auto n : matchpat::CaptureNames(parsed.pat)) caps += (caps.empty() ? "" : " ") + std::string(n);
    EXPECT_EQ(caps, c.captures);
  }
}

TEST(Lower, AbsentPatternIsWildcard) {
  auto l = matchpat::Lower(nullptr);
  EXPECT_EQ(l.pat->Kind, matchpat::MKind::kWildcard);
  EXPECT_TRUE(l.vals.empty());
  EXPECT_TRUE(matchpat::CaptureNames(nullptr).empty());
}

}  // namespace
