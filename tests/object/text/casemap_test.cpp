/*
 * Checks case mapping and digit classification one code point at a time. Expected texts are
 * written as UTF-32 and encoded by U8, because the mapping functions append UTF-8 to a
 * std::string. One test compares the complete mappings, the next asks the special-case lookups
 * directly, where null means that there is no entry, and the last compares two notions of a digit.
 */
#include "object/text/casemap.h"

#include <gtest/gtest.h>

#include <string>

#include "object/text/digitchars.h"

namespace object {
namespace {

// Picks the sequence length by range, then puts the top bits in the lead byte and six bits in each
// byte after it. U+00DF takes two bytes: 0xDF >> 6 is 3, giving 0xC3, and 0xDF & 0x3F is 0x1F,
// giving 0x9F. Surrogates are not replaced, so rows must hold real characters.
std::string U8(std::u32string s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The expected results are strings because one code point can map to several: U+00DF becomes "SS"
// in upper case but "Ss" in title case.
struct CaseRow {
  int32_t cp;
  std::u32string upper, lower, title, fold;
};

TEST(CaseMap, FullMappingsOfOneCodePoint) {
  const CaseRow rows[] = {
      {U'k', U"K", U"k", U"K", U"k"},
      {U'Q', U"Q", U"q", U"Q", U"q"},
      {0x00DF, U"SS", U"\u00DF", U"Ss", U"ss"},
      {0xFB03, U"FFI", U"\uFB03", U"Ffi", U"ffi"},
      {0x1F80, U"\u1F08\u0399", U"\u1F80", U"\u1F88", U"\u1F00\u03B9"},
      {0x1F88, U"\u1F08\u0399", U"\u1F80", U"\u1F88", U"\u1F00\u03B9"},
      {0x0130, U"\u0130", U"i\u0307", U"\u0130", U"i\u0307"},
      {0x1E9E, U"\u1E9E", U"\u00DF", U"\u1E9E", U"ss"},
      {0x0149, U"\u02BCN", U"\u0149", U"\u02BCN", U"\u02BCn"},
      {0x0390, U"\u0399\u0308\u0301", U"\u0390", U"\u0399\u0308\u0301", U"\u03B9\u0308\u0301"},
      {0x0587, U"\u0535\u0552", U"\u0587", U"\u0535\u0582", U"\u0565\u0582"},
      {0x1FB7, U"\u0391\u0342\u0399", U"\u1FB7", U"\u0391\u0342\u0345", U"\u03B1\u0342\u03B9"},
      {0x1FB2, U"\u1FBA\u0399", U"\u1FB2", U"\u1FBA\u0345", U"\u1F70\u03B9"},
      {0xFB13, U"\u0544\u0546", U"\uFB13", U"\u0544\u0576", U"\u0574\u0576"},
      {0x01C6, U"\u01C4", U"\u01C6", U"\u01C5", U"\u01C6"},  // dž: title differs from upper
      {0x00B5, U"\u039C", U"\u00B5", U"\u039C", U"\u03BC"},
      {0x03A3, U"\u03A3", U"\u03C3", U"\u03A3", U"\u03C3"},  // no final-sigma rule for one letter
      {0x13F8, U"\u13F0", U"\u13F8", U"\u13F0", U"\u13F0"},
      {0x0345, U"\u0399", U"\u0345", U"\u0399", U"\u03B9"},
      {0x20AC, U"\u20AC", U"\u20AC", U"\u20AC", U"\u20AC"},
  };
  for (const auto& r : rows) {
    // The mapping functions append, so each row needs fresh, empty strings.
    std::string up, low, title, fold;
    AppendUpperChar(up, r.cp);
    AppendLowerChar(low, r.cp);
    AppendTitleChar(title, r.cp);
    AppendFoldedChar(fold, r.cp);
    EXPECT_EQ(up, U8(r.upper)) << std::hex << r.cp;
    EXPECT_EQ(low, U8(r.lower)) << std::hex << r.cp;
    EXPECT_EQ(title, U8(r.title)) << std::hex << r.cp;
    EXPECT_EQ(fold, U8(r.fold)) << std::hex << r.cp;
  }
}

TEST(CaseMap, SpecialTablesHoldOnlyWhatSimpleMappingsLack) {
  EXPECT_EQ(SpecialUpper(U'a'), nullptr);
  EXPECT_EQ(SpecialUpper(0x01C6), nullptr);  // one code point: simple mapping
  // Stops the test on null, since the next line dereferences the pointer.
  ASSERT_NE(SpecialUpper(0xFB05), nullptr);
  EXPECT_EQ(*SpecialUpper(0xFB05), "ST");
  EXPECT_EQ(SpecialTitle(0x1F80), nullptr);   // titlecase is one code point
  EXPECT_EQ(SpecialLower(0x00C0), nullptr);
  ASSERT_NE(SpecialLower(0x0130), nullptr);
  ASSERT_NE(CaseFold(U'A'), nullptr);         // folding keeps single mappings too
  EXPECT_EQ(*CaseFold(U'A'), "a");
  EXPECT_EQ(CaseFold(U'a'), nullptr);
  EXPECT_EQ(CaseFold(0x0049), CaseFold(U'I'));  // no Turkic folding
  EXPECT_EQ(*CaseFold(0x0049), "i");
}

// The two flags differ for decimal digits: '0' is false in the first and true in the second. In
// the rows, a true digitChar comes with a true isdigit, so the second notion is the wider one.
struct DigitRow {
  int32_t cp;
  bool digitChar;  // Numeric_Type Digit
  bool isdigit;
};

TEST(DigitChars, NonDecimalDigitsCountForIsdigit) {
  const DigitRow rows[] = {
      {U'0', false, true},     {U'9', false, true},   {U'a', false, false},
      {0x00B2, true, true},    {0x00B3, true, true},  {0x00B9, true, true},
      {0x00BD, false, false},  // ½ is Numeric, not Digit
      {0x00BC, false, false},  {0x2460, true, true},  {0x24EA, true, true},
      {0x2070, true, true},    {0x2080, true, true},  {0x1369, true, true},
      {0x19DA, true, true},    {0x10A40, true, true}, {0x1F10A, true, true},
      {0x0663, false, true},   // Arabic-Indic digit: decimal (Nd)
      {0xFF11, false, true},   // fullwidth digit one: Nd
      {0x2469, false, false},  // circled ten: Numeric
      {0x216B, false, false},  // Roman numeral twelve: Nl
      {0x4E00, false, false},
  };
  for (const auto& r : rows) {
    // Both functions get the same code point, so a failing row shows which of the two is off.
    // U+0663 must be refused here and accepted by IsDigitRune.
    EXPECT_EQ(IsDigitChar(r.cp), r.digitChar) << std::hex << r.cp;
    EXPECT_EQ(IsDigitRune(r.cp), r.isdigit) << std::hex << r.cp;
  }
}

}  // namespace
}  // namespace object
