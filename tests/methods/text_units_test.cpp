// The unit walkers must cut text exactly where the core's decoder does, in
// both directions, also for bytes that are not well-formed UTF-8 (which no
// script literal can produce).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "methods/text_units.h"
#include "methods/whitespace.h"
#include "object/text/str.h"

namespace methods {
namespace {

const std::vector<std::string> kTexts = {
    "",
    "abc",
    "h\xC3\xA9llo",                 // é
    "\xE2\x82\xAC\xF0\x9F\x98\x80",  // € and an emoji
    "\x80",                          // lone continuation byte
    "a\xC3",                         // truncated two-byte sequence at the end
    "\xE2\x82",                      // truncated three-byte sequence
    "\xF0\x9F\x98",                  // truncated four-byte sequence
    "\xE2\xC3\xA9",                  // bad lead byte before a good sequence
    "\xC0\xAF",                      // overlong
    "\xED\xA0\x80",                  // surrogate
    "\xF4\x90\x80\x80",              // beyond U+10FFFF
    "x\xC3\xA9\x80\xE2\x82\xACy",
};

TEST(TextUnits, ForwardAndBackwardMatchTheDecoder) {
  for (const std::string& t : kTexts) {
    std::vector<int32_t> want;
    object::DecodeUtf8(t, want);
    EXPECT_EQ(CountUnits(t), static_cast<int64_t>(want.size())) << t;

    std::vector<int32_t> fwd;
    for (size_t i = 0; i < t.size(); i += UnitAt(t, i).len) fwd.push_back(UnitAt(t, i).cp);
    EXPECT_EQ(fwd, want) << t;

    std::vector<int32_t> back;
    for (size_t e = t.size(); e > 0; e -= UnitBefore(t, e).len) back.insert(back.begin(), UnitBefore(t, e).cp);
    EXPECT_EQ(back, want) << t;

    EXPECT_EQ(UnitOffset(t, static_cast<int64_t>(want.size())), t.size()) << t;
  }
}

TEST(WhitespaceSplit, ByteStringsWithLimits) {
  using V = std::vector<std::string_view>;
  struct Case {
    std::string_view text;
    int64_t limit;
    V left, right;
  };
  const Case cases[] = {
      {"", 0, {}, {}},
      {" \t\n\v\f\r", 3, {}, {}},
      {"  a  b  c  ", 0, {"a  b  c  "}, {"  a  b  c"}},
      {"  a  b  c  ", 1, {"a", "b  c  "}, {"  a  b", "c"}},
      {"  a  b  c  ", 3, {"a", "b", "c"}, {"a", "b", "c"}},
      {"a\xC2\xA0" "b c", 5, {"a\xC2\xA0" "b", "c"}, {"a\xC2\xA0" "b", "c"}},
      {std::string_view("a\0b c", 5), 1, {std::string_view("a\0b", 3), "c"}, {std::string_view("a\0b", 3), "c"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitWhitespace(c.text, c.limit), c.left) << c.text << " " << c.limit;
    EXPECT_EQ(RSplitWhitespace(c.text, c.limit), c.right) << c.text << " " << c.limit;
  }
}

// FindBytes takes a short needle in a short text its own way and the rest
// through the C library: both must give the first match at or after `from`
// exactly as a plain search does, around the lengths where the way changes.
TEST(TextUnits, FindBytesMatchesAPlainSearch) {
  const std::string shortText = "=IF(A1<>B1,\"<>\",A1<B1)<><";
  std::vector<std::string> hays = {"", "a", "<>", shortText, std::string(511, 'a') + "ab",
                                   std::string(512, 'a') + "ab", std::string(600, 'a') + "aab",
                                   "x\xC3\xA9\xC3\xA9y\xC3\xA9"};
  const std::vector<std::string> needles = {"", "<", "<>", "><", "A1<", "aab", "aaaaaaab", "aaaaaaaab",
                                            "ab", "\xC3\xA9y", "zz", "=IF(A1<>B1,\"<>\""};
  for (const std::string& h : hays)
    for (const std::string& n : needles)
      for (size_t from : {size_t{0}, size_t{1}, size_t{5}, h.size() > 3 ? h.size() - 3 : 0, h.size(), h.size() + 1}) {
        const size_t want = from > h.size() ? std::string_view::npos : std::string_view(h).find(n, from);
        EXPECT_EQ(FindBytes(h, n, from), want) << h.size() << " " << n << " " << from;
      }
}

// The block search sees sixteen places at a time: a match or a near miss
// (first and last bytes right, a middle one wrong) at every place of texts
// around one and two blocks long, for needles up to the longest it takes and
// one past it.
TEST(TextUnits, FindBytesAtEveryPlaceOfABlock) {
  const std::vector<std::string> needles = {"ab", "a<b", "</f></c>", "abcdefghijklmnop", "abcdefghijklmnopq"};
  for (const std::string& n : needles)
    for (size_t len = n.size(); len <= 40; ++len)
      for (size_t at = 0; at + n.size() <= len; ++at) {
        std::string hay(len, 'a');
        std::string miss = n;
        if (n.size() > 2) miss[1] = '?';
        hay.replace(at, n.size(), miss);
        EXPECT_EQ(FindBytes(hay, n), std::string_view(hay).find(n)) << n << " " << len << " " << at;
        hay.replace(at, n.size(), n);
        for (size_t from : {size_t{0}, at, at + 1})
          EXPECT_EQ(FindBytes(hay, n, from), std::string_view(hay).find(n, from)) << n << " " << len << " " << at;
      }
  std::string xml;
  for (int i = 0; i < 60; ++i) xml += "<c r=\"A" + std::to_string(i) + "\"><f>A1+1</f></c>";
  for (const std::string n : {"</f></c>", "<c r=\"", "\"><f>", "A59\"", "</c><d"})
    for (size_t from = 0; from <= xml.size(); from += 7)
      EXPECT_EQ(FindBytes(xml, n, from), std::string_view(xml).find(n, from)) << n << " " << from;
}

}  // namespace
}  // namespace methods
