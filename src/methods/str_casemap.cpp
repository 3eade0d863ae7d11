// The case-changing methods of str: upper, lower, capitalize, title,
// swapcase and casefold.
//
// Full mappings: one code point may become several (ß -> SS), from the
// tables of object/text/casemap.h with ICU's simple mappings behind them. No
// mapping looks at context: capital sigma always lowers to σ, and no
// language's special rules apply. Output is reserved at the input's length,
// so a mapping that keeps the length never regrows the buffer; ASCII bytes
// are mapped inline without a table lookup, and an all-ASCII receiver is
// mapped straight into the result's block.
//
// None of these methods checks its argument count: extra positional
// arguments are ignored.
#include <unicode/uchar.h>

#include "methods/runes.h"
#include "methods/tables.h"
#include "object/text/casemap.h"
#include "object/text/str.h"

namespace methods {

using namespace object;

// Named, not anonymous: the folder is built as one unity file.
namespace str_casemap_detail {

using RuneMap = void (*)(std::string& out, int32_t cp);

char asciiUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : char(c); }
char asciiLower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : char(c); }

// The text of the receiver (registered under "str", so always a Str).
std::string_view caseText(const Value& self) { return self.as<Str>()->view(); }

Value strValue(std::string s) { return Value(NewStr(std::move(s))); }

// One code point copied unchanged (an invalid byte's U+FFFD is written as
// its three-byte encoding).
void appendSame(std::string& out, int32_t cp) { AppendUtf8(out, cp); }

// Appends the full mapping of every code point of s: ASCII bytes through
// Ascii, the other code points through rune.
template <char (*Ascii)(unsigned char)>
void mapText(std::string& out, std::string_view s, RuneMap rune) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(Ascii(c));
      ++i;
      continue;
    }
    const Unit u = UnitAt(s, i);
    if (u.len == 1) AppendUtf8(out, kReplacementChar);  // an invalid byte
    else rune(out, u.cp);
    i += static_cast<size_t>(u.len);
  }
}

// The receiver mapped as a whole: ASCII text (its class is cached on the
// record) byte by byte straight into the new record's block, which is
// ASCII too; other text code point by code point.
template <char (*Ascii)(unsigned char)>
Value fullMap(const Value& self, RuneMap rune) {
  const Str* str = self.as<Str>();
  const std::string_view s = str->view();
  if (str->IsASCII()) {
    Str::Builder b(s.size());
    char* d = b.data();
    for (size_t i = 0; i < s.size(); ++i) d[i] = Ascii(static_cast<unsigned char>(s[i]));
    Ref<Str> r = b.Finish();
    r->mark_ascii();
    return Value(std::move(r));
  }
  std::string out;
  out.reserve(s.size());
  mapText<Ascii>(out, s, rune);
  return strValue(std::move(out));
}

// A code point that title() treats as a letter with case: in Lu, Ll or Lt,
// or changed by a simple mapping (U+0345, circled letters; not U+00AA).
bool isCasedRune(int32_t cp) {
  if (cp < 0x80) return IsAsciiLetter(cp);
  if (CategoryMask(cp) & (U_GC_LU_MASK | U_GC_LL_MASK | U_GC_LT_MASK)) return true;
  return u_toupper(cp) != cp || u_tolower(cp) != cp;
}

// The swapcase rule of one code point: titlecase letters stay, lowercase
// ones go up, uppercase ones go down, then whichever simple mapping exists.
void appendSwapped(std::string& out, int32_t cp) {
  const uint32_t m = CategoryMask(cp);
  if (m & U_GC_LT_MASK) appendSame(out, cp);
  else if (m & U_GC_LL_MASK) AppendUpperChar(out, cp);
  else if (m & U_GC_LU_MASK) AppendLowerChar(out, cp);
  else if (u_toupper(cp) != cp) AppendUpperChar(out, cp);
  else if (u_tolower(cp) != cp) AppendLowerChar(out, cp);
  else appendSame(out, cp);
}

char asciiSwap(unsigned char c) {
  if (c >= 'a' && c <= 'z') return char(c - 32);
  if (c >= 'A' && c <= 'Z') return char(c + 32);
  return char(c);
}

Result<Value> strUpper(const Value& self, Args) {
  return fullMap<asciiUpper>(self, AppendUpperChar);
}

Result<Value> strLower(const Value& self, Args) {
  return fullMap<asciiLower>(self, AppendLowerChar);
}

Result<Value> strCasefold(const Value& self, Args) {
  return fullMap<asciiLower>(self, AppendFoldedChar);
}

Result<Value> strSwapcase(const Value& self, Args) {
  return fullMap<asciiSwap>(self, appendSwapped);
}

// The first code point title-cased, the rest lower-cased.
Result<Value> strCapitalize(const Value& self, Args) {
  std::string_view s = caseText(self);
  std::string out;
  out.reserve(s.size());
  if (!s.empty()) {
    const Unit u = UnitAt(s, 0);
    if (u.cp < 0x80) out.push_back(asciiUpper(static_cast<unsigned char>(u.cp)));
    else if (u.len == 1) AppendUtf8(out, kReplacementChar);  // an invalid byte
    else AppendTitleChar(out, u.cp);
    mapText<asciiLower>(out, s.substr(static_cast<size_t>(u.len)), AppendLowerChar);
  }
  return strValue(std::move(out));
}

// Every cased code point that follows an uncased one starts a word and is
// title-cased; later cased ones are lower-cased; the rest stay.
Result<Value> strTitle(const Value& self, Args) {
  std::string_view s = caseText(self);
  std::string out;
  out.reserve(s.size());
  bool prevCased = false;
  ForEachRune(s, [&](int32_t cp, bool valid) {
    const bool cased = valid && isCasedRune(cp);
    if (cp < 0x80) out.push_back(cased ? (prevCased ? asciiLower(uint8_t(cp)) : asciiUpper(uint8_t(cp))) : char(cp));
    else if (!cased) appendSame(out, cp);
    else if (prevCased) AppendLowerChar(out, cp);
    else AppendTitleChar(out, cp);
    prevCased = cased;
    return true;
  });
  return strValue(std::move(out));
}

}  // namespace str_casemap_detail

using namespace str_casemap_detail;

const MethodTable& StrCaseMethods() {
  static const MethodTable t = {
      {"upper", strUpper},       {"lower", strLower}, {"capitalize", strCapitalize},
      {"title", strTitle},       {"swapcase", strSwapcase}, {"casefold", strCasefold},
  };
  return t;
}

}  // namespace methods
