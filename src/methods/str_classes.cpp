// The character-class predicates of str: isalpha, isdecimal, isdigit,
// isnumeric, isalnum, isspace, isascii, isprintable, istitle, isupper,
// islower and isidentifier.
//
// Classes come from the Unicode general categories (ICU's character
// database), the White_Space set and the Numeric_Type=Digit set of
// object/text/digitchars.h. An invalid byte reads as U+FFFD (category So).
// Every predicate answers the shared True or False, and each tests ASCII
// code points inline before asking ICU. None checks its argument count.
#include <unicode/uchar.h>

#include "methods/runes.h"
#include "methods/tables.h"
#include "object/text/byteslike.h"
#include "object/text/digitchars.h"
#include "object/text/str.h"

namespace methods {

using namespace object;

// Named, not anonymous: the folder is built as one unity file.
namespace str_classes_detail {

bool isAlphaRune(int32_t cp) {
  if (cp < 0x80) return IsAsciiLetter(cp);
  return CategoryMask(cp) & U_GC_L_MASK;
}

bool isDecimalRune(int32_t cp) {
  if (cp < 0x80) return IsAsciiDigit(cp);
  return CategoryMask(cp) & U_GC_ND_MASK;
}

bool isNumericRune(int32_t cp) {
  if (cp < 0x80) return IsAsciiDigit(cp);
  return CategoryMask(cp) & U_GC_N_MASK;
}

bool isDigitRune(int32_t cp) { return IsDigitRune(cp); }

bool isAlnumRune(int32_t cp) {
  if (cp < 0x80) return IsAsciiLetter(cp) || IsAsciiDigit(cp);
  return CategoryMask(cp) & (U_GC_L_MASK | U_GC_N_MASK);
}

bool isPrintableRune(int32_t cp) {
  if (cp < 0x80) return cp >= 0x20 && cp < 0x7F;
  return CategoryMask(cp) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK | U_GC_P_MASK | U_GC_S_MASK);
}

// Identifier classes: keywords are not excluded, and the Other_ID_Start /
// Other_ID_Continue extras (℘, ·) are not admitted.
bool isIdStart(int32_t cp) {
  if (cp < 0x80) return cp == '_' || IsAsciiLetter(cp);
  return CategoryMask(cp) & (U_GC_L_MASK | U_GC_NL_MASK);
}

bool isIdContinue(int32_t cp) {
  if (cp < 0x80) return cp == '_' || IsAsciiLetter(cp) || IsAsciiDigit(cp);
  return CategoryMask(cp) & (U_GC_L_MASK | U_GC_NL_MASK | U_GC_ND_MASK | U_GC_MN_MASK | U_GC_MC_MASK |
                             U_GC_PC_MASK);
}

// False for the empty text, else whether every code point passes.
template <bool (*Test)(int32_t)>
bool runeClass(std::string_view s) {
  if (s.empty()) return false;
  return ForEachRune(s, [](int32_t cp, bool) { return Test(cp); });
}

// The digit classes hold the ten ASCII digits and no other ASCII
// character: a run of ASCII (a column's row numbers joined) is decided a
// byte at a time before anything is decoded.
template <bool (*Test)(int32_t)>
bool digitClass(std::string_view s) {
  if (s.empty()) return false;
  size_t i = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i == s.size()) return true;
  if (static_cast<unsigned char>(s[i]) < 0x80) return false;
  return ForEachRune(s.substr(i), [](int32_t cp, bool) { return Test(cp); });
}

bool isAsciiText(std::string_view s) { return AllASCII(s); }

bool isPrintableText(std::string_view s) {
  return ForEachRune(s, [](int32_t cp, bool) { return isPrintableRune(cp); });
}

// Upper- and lowercase letters only after uncased ones and cased ones
// respectively, and at least one cased letter. General categories decide
// here, not the mappings.
bool isTitleText(std::string_view s) {
  bool prevCased = false, seenCased = false;
  const bool ok = ForEachRune(s, [&](int32_t cp, bool) {
    const uint32_t m = CategoryMask(cp);
    if (m & (U_GC_LU_MASK | U_GC_LT_MASK)) {
      if (prevCased) return false;
      prevCased = seenCased = true;
    } else if (m & U_GC_LL_MASK) {
      if (!prevCased) return false;
      seenCased = true;
    } else {
      prevCased = false;
    }
    return true;
  });
  return ok && seenCased;
}

// isupper and islower compare the text with its simple mapping in each
// direction: `keep` must leave every code point as it is and `change` must
// alter at least one. An invalid byte maps to U+FFFD, which differs from
// the stored byte, so such a text is neither upper nor lower.
template <UChar32 (*Keep)(UChar32), UChar32 (*Change)(UChar32)>
bool simpleCaseText(std::string_view s) {
  bool changed = false;
  const bool kept = ForEachRune(s, [&](int32_t cp, bool valid) {
    if (!valid || Keep(cp) != cp) return false;
    if (!changed && Change(cp) != cp) changed = true;
    return true;
  });
  return kept && changed;
}

bool isIdentifierText(std::string_view s) {
  bool first = true;
  if (s.empty()) return false;
  return ForEachRune(s, [&](int32_t cp, bool) {
    const bool ok = first ? isIdStart(cp) : isIdContinue(cp);
    first = false;
    return ok;
  });
}

// A text test made into a method answering True or False.
template <bool (*Test)(std::string_view)>
Result<Value> strPred(const Value& self, Args) {
  return BoolOf(Test(self.as<Str>()->view()));
}

}  // namespace str_classes_detail

using namespace str_classes_detail;

const MethodTable& StrClassMethods() {
  static const MethodTable t = {
      {"isalpha", strPred<runeClass<isAlphaRune>>},
      {"isdecimal", strPred<digitClass<isDecimalRune>>},
      {"isdigit", strPred<digitClass<isDigitRune>>},
      {"isnumeric", strPred<digitClass<isNumericRune>>},
      {"isalnum", strPred<runeClass<isAlnumRune>>},
      {"isspace", strPred<runeClass<IsUnicodeSpace>>},
      {"isascii", strPred<isAsciiText>},
      {"isprintable", strPred<isPrintableText>},
      {"istitle", strPred<isTitleText>},
      {"isupper", strPred<simpleCaseText<u_toupper, u_tolower>>},
      {"islower", strPred<simpleCaseText<u_tolower, u_toupper>>},
      {"isidentifier", strPred<isIdentifierText>},
  };
  return t;
}

}  // namespace methods
