// Character classes of the lexer. ASCII is decided inline; other code points
// go to the Unicode general category (letters start names; letters, decimal
// digits and marks continue them).
#pragma once

#include <unicode/uchar.h>

namespace lexer {

inline bool IsAsciiLetter(char32_t c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
inline bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
inline bool IsHexDigit(char32_t c) { return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
inline int HexValue(char32_t c) { return IsDigit(c) ? int(c - '0') : int((c | 0x20) - 'a' + 10); }

inline bool IsUnicodeLetter(char32_t c) {
  return (U_GET_GC_MASK(UChar32(c)) & U_GC_L_MASK) != 0;
}

inline bool IsNameStart(char32_t c) {
  if (c < 0x80) return c == '_' || IsAsciiLetter(c);
  return IsUnicodeLetter(c);
}

inline bool IsNameCont(char32_t c) {
  if (c < 0x80) return c == '_' || IsAsciiLetter(c) || IsDigit(c);
  return (U_GET_GC_MASK(UChar32(c)) & (U_GC_L_MASK | U_GC_ND_MASK | U_GC_M_MASK)) != 0;
}

}  // namespace lexer
