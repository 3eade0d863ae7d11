// Walking a str's UTF-8 text code point by code point.
//
// The str methods read the stored text from the start; a byte that does not
// begin a valid UTF-8 sequence reads as one U+FFFD and the walk moves on by
// that one byte. ASCII bytes take the short branch: most text the
// spreadsheet handles is ASCII, and decoding it would dominate every method.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <unicode/uchar.h>

#include "methods/text_units.h"

namespace methods {

inline constexpr int32_t kReplacementChar = 0xFFFD;

// Calls f(cp, valid) for every code point of s in order; valid is false for
// a U+FFFD that stands for an invalid byte (a unit of one byte at or above
// 0x80, see text_units.h). f returns false to stop the walk; ForEachRune
// then returns false too.
template <class F>
bool ForEachRune(std::string_view s, F&& f) {
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (!f(int32_t(c), true)) return false;
      ++i;
      continue;
    }
    const Unit u = UnitAt(s, i);
    if (!f(u.cp, u.len > 1)) return false;
    i += static_cast<size_t>(u.len);
  }
  return true;
}

inline bool IsAsciiLetter(int32_t c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
inline bool IsAsciiDigit(int32_t c) { return c >= '0' && c <= '9'; }

// The general category of a code point as an ICU U_GC_*_MASK bit.
inline uint32_t CategoryMask(int32_t cp) { return U_GET_GC_MASK(cp); }

// Whether every byte of s is below 0x80.
inline bool AllASCII(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace methods
