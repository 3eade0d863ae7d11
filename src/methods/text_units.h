// Code-point units of UTF-8 text, as the str methods count them.
//
// A str's bytes are walked in units: one well-formed UTF-8 sequence, or a
// single byte that does not begin one (it reads as U+FFFD). This matches the
// code-point array the core builds for indexing, so a position counted here
// is the same position a subscript sees. The walkers never allocate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace methods {

// The unit at s[i] (i < s.size()): its byte length and its code point.
struct Unit {
  int len;
  int32_t cp;
};
Unit UnitAt(std::string_view s, size_t i);

// The unit that ends at byte offset end (0 < end <= s.size()): the longest
// well-formed sequence ending there, else the single byte before end.
Unit UnitBefore(std::string_view s, size_t end);

// Number of units in s.
int64_t CountUnits(std::string_view s);

// Byte offset of the unit numbered k (0 <= k <= CountUnits(s)); s.size()
// for k at the end.
size_t UnitOffset(std::string_view s, int64_t k);

// The first occurrence of needle in hay at or after byte offset from, or
// npos. libc's memchr for one byte, a block search for short needles and
// memmem for the rest: they outrun the generic string search on long texts
// where the needle's first byte is frequent (UTF-8 lead bytes, tags).
size_t FindBytes(std::string_view hay, std::string_view needle, size_t from = 0);

// The places of needle (not empty) in hay from *from on, left to right and
// not overlapping, as FindBytes finds them one after another: at most cap
// of them into at, their number returned; *from is then where the search
// goes on (past hay.size() once it found the last one). One pass through
// the text, where a search a match costs a setup each.
size_t FindMany(std::string_view hay, std::string_view needle, size_t* from, size_t* at, size_t cap);

// How many times the byte c occurs in s (sixteen bytes a step).
size_t CountByte(std::string_view s, char c);

// The Unicode White_Space set.
inline bool IsUnicodeSpace(int32_t c) {
  if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace methods
