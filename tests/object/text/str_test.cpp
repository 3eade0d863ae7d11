/*
 * Checks the string record: its lazily found character class, its hash slot, its memory layout,
 * appending and interning. The text lies in the same block as the record, so many tests use sizes
 * around the free lists' limit. Appending may return the same record or a new one, and callers
 * must go on with the one returned. Interning ties a text to a single record, which must then no
 * longer change.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstring>
#include <string>

#include "object/core/freelist.h"
#include "object/namespaces/intern.h"
#include "object/operators/hash.h"
#include "object/text/str.h"

namespace object {
namespace {

// The class starts at 0 and is settled by the first IsASCII call: 1 for ASCII, 2 for the rest.
// That is why klass is read before and after. The last row encodes U+110000, one past the largest
// code point, and so reads as four replacement characters.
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
    // The lengths must agree before the loop below uses the expected indices.
    ASSERT_EQ(s->RuneLen(), static_cast<int64_t>(c.runes.size())) << c.text;
    EXPECT_EQ(s->Runes(), c.runes) << c.text;
    for (size_t i = 0; i < c.runes.size(); ++i) EXPECT_EQ(s->RuneAt(i), c.runes[i]);
  }
}

// Indices count code points, not bytes: index 4 is 'o', although it lies at byte 5. An invalid
// byte comes back as the three bytes of U+FFFD and not as itself.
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
  // Built at run time from two pieces, so a match can only come from the text and not from a
  // shared literal.
  auto b = Intern(std::string("sp") + "am");
  EXPECT_EQ(a.get(), b.get());
  EXPECT_TRUE(a->interned());
  EXPECT_NE(Intern("eggs").get(), a.get());
  auto plain = NewStr("spam");
  EXPECT_FALSE(plain->interned());
  // Interning an equal record returns the one already known, and not the record passed in.
  EXPECT_EQ(Intern(plain.get()).get(), a.get());
}

// Texts at the sizes where the record's layout changes: empty, around the
// 15 bytes a text could once keep inside its record, around the largest
// block the free lists serve, and far beyond; multi-byte characters that
// end exactly at a boundary.
std::string SizedText(size_t bytes, const std::string& unit) {
  // Fills with whole units and pads with 'z', so no character is split and the size is exact. Four
  // bytes of a three-byte unit give one unit and one 'z'.
  std::string t;
  while (t.size() + unit.size() <= bytes) t += unit;
  while (t.size() < bytes) t += 'z';
  return t;
}

// The longest text that still fits the largest block the free lists serve, after the record itself
// and the closing zero byte are taken off.
constexpr size_t kListLimit = FreeBlocks::kClasses * FreeBlocks::kGrain - sizeof(Str) - 1;

TEST(Str, KeepsItsTextInItsOwnBlockAtEverySize) {
  const size_t sizes[] = {0,  1,  2,  3,  4,  5,  7,  8,  9,  15, 16, 17, 23, 24, 31, 32, kListLimit - 1, kListLimit,
                          kListLimit + 1, 4096, 1 << 20};
  const std::string units[] = {"a", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80"};
  for (const std::string& unit : units) {
    for (size_t n : sizes) {
      const std::string text = SizedText(n, unit);
      for (Ref<Str> s : {NewStr(text), NewStr(std::string_view(text)), Str::Create(text)}) {
        ASSERT_EQ(s->ByteLen(), n);
        EXPECT_EQ(s->view(), text) << n;
        EXPECT_EQ(s->c_str()[n], '\0') << n;
        EXPECT_EQ(std::strlen(s->c_str()), n);
        // The text lies in the record's block: no second allocation.
        const char* block = reinterpret_cast<const char*>(s.get());
        EXPECT_GE(s->view().data(), block + sizeof(Str));
        // The extra 1 covers the closing zero byte, which must also lie inside the block.
        EXPECT_LE(s->view().data() + n + 1, block + s->BlockBytes());
        // When n is smaller than the unit, the text is padding only and so ASCII: three bytes of a
        // four-byte unit are "zzz".
        EXPECT_EQ(s->IsASCII(), unit.size() == 1 || n < unit.size()) << n;
        EXPECT_EQ(HashStr(*s), FnvHash(text));
      }
    }
  }
}

#if !defined(__SANITIZE_ADDRESS__)
TEST(Str, MakingOneCallsTheHeapNeverUpToTheFreeListsLimit) {
  for (size_t n : {size_t{0}, size_t{15}, size_t{16}, size_t{100}, kListLimit}) {
    const std::string text(n, 'q');
    NewStr(text);  // arms the lists and leaves a block of the class free
    // Counts the heap bytes in use. The std::string is made before this reading, so only the next
    // NewStr could change the figure.
    const size_t before = mallinfo2().uordblks;
    Ref<Str> s = NewStr(text);
    EXPECT_EQ(mallinfo2().uordblks, before) << n;
  }
}
#endif

TEST(Str, BuilderFinishesIntoOneRecordOrFreesIt) {
  // The finished records are released at the end of each loop turn, and the dropped builder at the
  // end of its own scope, so the count must be back at this value.
  const int64_t live = LiveRecords();
  for (size_t n : {size_t{0}, size_t{16}, kListLimit + 1, size_t{5000}}) {
    Str::Builder b(n);
    // Fills only the n text bytes; the closing zero checked below has to come from the builder.
    std::memset(b.data(), 'x', n);
    Ref<Str> s = b.Finish();
    EXPECT_EQ(s->view(), std::string(n, 'x'));
    EXPECT_EQ(s->c_str()[n], '\0');
  }
  {
    Str::Builder dropped(40);  // never finished
  }
  EXPECT_EQ(LiveRecords(), live);
}

// Each append has two valid outcomes. Either the same record comes back with its block size
// unchanged, or a new one does and the old record still holds the old text.
TEST(Str, AppendingGrowsInPlaceOnceThereIsRoom) {
  struct Case {
    std::string start;
    std::vector<std::string> pieces;
  } cases[] = {
      {"", {"a", "bc", std::string(15, 'd'), std::string(300, 'e'), "f"}},
      {std::string(15, 's'), {"t", std::string(16, 'u')}},
      {std::string(16, 's'), {"\xc3\xa9", "x", "\xf0\x9f\x98\x80"}},
      {"\xe2\x82\xac", {"abc", std::string(kListLimit, 'k')}},
      {std::string(kListLimit, 'w'), {"1", "2"}},
  };
  for (const Case& c : cases) {
    Ref<Str> s = NewStr(c.start);
    std::string want = c.start;
    for (const std::string& piece : c.pieces) {
      (void)s->IsASCII();  // classified and hashed before the append
      // Plants a hash that the append must discard. The class found just before may be stale too:
      // adding "\xc3\xa9" to sixteen 's' turns ASCII text into non-ASCII.
      s->set_hash(1);
      Ref<Str> more = NewStr(piece);
      const Str* old = s.get();
      const size_t block = s->BlockBytes();
      Ref<Str> grown = s->AppendInPlace(*more);
      want += piece;
      if (grown.get() != old) {
        EXPECT_EQ(s->view(), want.substr(0, want.size() - piece.size()));
      }
      s = grown;
      ASSERT_EQ(s->view(), want);
      EXPECT_EQ(s->c_str()[want.size()], '\0');
      EXPECT_FALSE(s->has_hash());
      EXPECT_EQ(s->IsASCII(), AllAscii(want));
      std::vector<int32_t> runes;
      DecodeUtf8(want, runes);
      EXPECT_EQ(s->Runes(), runes);
      if (grown.get() == old) {
        EXPECT_EQ(s->BlockBytes(), block);
      }
    }
  }
}

TEST(Str, AppendingByteByByteMakesFewRecords) {
  Ref<Str> s = NewStr("");
  Ref<Str> one = NewStr("x");
  int records = 0;
  for (int i = 0; i < 100000; ++i) {
    Ref<Str> next = s->AppendInPlace(*one);
    // The old record is still held by s here, so a new one cannot reuse its address and go
    // uncounted.
    records += next.get() != s.get();
    s = next;
  }
  EXPECT_EQ(s->view(), std::string(100000, 'x'));
  // Growing by exact size would make a new record for nearly every byte. Doubling from 32 bytes
  // reaches 131072 in 12 steps, well within the bound.
  EXPECT_LE(records, 20);  // one per doubling of the block
}

TEST(Str, AppendingItselfReadsTheOldText) {
  for (size_t n : {size_t{1}, size_t{16}, size_t{200}}) {
    Ref<Str> s = NewStr(std::string(n, 'a')) ->AppendInPlace(*NewStr("b"));
    // Copied before the append, because the view points into a record that may change. For n = 1
    // the text "ab" must become "abab", so the append has to use the length from before it grew.
    const std::string want = std::string(s->view()) + std::string(s->view());
    s = s->AppendInPlace(*s);
    EXPECT_EQ(s->view(), want);
  }
}

TEST(Intern, LongTextsAreInternedByText) {
  const std::string text(100, 'n');
  auto a = Intern(text);
  auto b = Intern(NewStr(text).get());
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(a->view(), text);
  auto own = NewStr(text + "!");
  // The text is new to the table, so the record passed in becomes the interned one, and the lookup
  // by text below finds it again.
  EXPECT_EQ(InternRuntime(own.get()).get(), own.get());
  EXPECT_EQ(Intern(text + "!").get(), own.get());
  // An interned record is shared by its text, so growing it in place would change it for its other
  // holders and make the table entry wrong.
  EXPECT_FALSE(own->CanAppendInPlace());
}

}  // namespace
}  // namespace object
