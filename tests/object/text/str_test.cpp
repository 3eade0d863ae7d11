#include <gtest/gtest.h>

#include "object/namespaces/intern.h"
#include "object/text/str.h"

namespace object {
namespace {

TEST(Str, ClassifiesAndCountsCodePoints) {
  struct Case {
    std::string text;
    bool ascii;
    std::vector<int32_t> runes;
  } cases[] = {
      {"", true, {}},
      {"abc", true, {'a', 'b', 'c'}},
      {"h\xc3\xa9llo", false, {'h', 0xE9, 'l', 'l', 'o'}},
      {"\xf0\x9f\x98\x80!", false, {0x1F600, '!'}},
      // Each bad byte is one U+FFFD: a lone continuation byte, a truncated
      // sequence, an overlong form and an encoded surrogate.
      {"a\x80z", false, {'a', 0xFFFD, 'z'}},
      {"\xe2\x82", false, {0xFFFD, 0xFFFD}},
      {"\xc0\xaf", false, {0xFFFD, 0xFFFD}},
      {"\xed\xa0\x80", false, {0xFFFD, 0xFFFD, 0xFFFD}},
      {"\xf4\x90\x80\x80", false, {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
  };
  for (auto& c : cases) {
    auto s = NewStr(c.text);
    EXPECT_EQ(s->klass(), 0);
    EXPECT_EQ(s->IsASCII(), c.ascii) << c.text;
    EXPECT_EQ(s->klass(), c.ascii ? 1 : 2);
    ASSERT_EQ(s->RuneLen(), static_cast<int64_t>(c.runes.size())) << c.text;
    EXPECT_EQ(s->Runes(), c.runes) << c.text;
    for (size_t i = 0; i < c.runes.size(); ++i) EXPECT_EQ(s->RuneAt(i), c.runes[i]);
  }
}

TEST(Str, CharAtGivesOneCharacterText) {
  auto s = NewStr("h\xc3\xa9llo");
  EXPECT_EQ(s->CharAt(1)->value(), "\xc3\xa9");
  EXPECT_EQ(s->CharAt(4)->value(), "o");
  auto bad = NewStr("a\xff");
  EXPECT_EQ(bad->CharAt(1)->value(), "\xef\xbf\xbd");
}

TEST(Str, HashSlotStartsEmpty) {
  auto s = NewStr("x");
  EXPECT_FALSE(s->has_hash());
  s->set_hash(-7);
  EXPECT_TRUE(s->has_hash());
  EXPECT_EQ(s->hash(), -7);
  EXPECT_TRUE(s->IsASCII());  // the class and the hash flag share a byte
  EXPECT_TRUE(s->has_hash());
}

TEST(Intern, EqualTextGivesTheSameRecord) {
  auto a = Intern("spam");
  auto b = Intern(std::string("sp") + "am");
  EXPECT_EQ(a.get(), b.get());
  EXPECT_TRUE(a->interned());
  EXPECT_NE(Intern("eggs").get(), a.get());
  auto plain = NewStr("spam");
  EXPECT_FALSE(plain->interned());
  EXPECT_EQ(Intern(plain.get()).get(), a.get());
}

}  // namespace
}  // namespace object
