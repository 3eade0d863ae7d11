// UTF-8 validation shared by the JSON reader and writer.
#pragma once

#include <cstddef>
#include <string_view>

namespace mcp {

// Length of the valid UTF-8 sequence that starts at s[i] (a non-ASCII lead
// byte), or 0 when the bytes there are not one. Overlong forms, surrogates
// and code points past U+10FFFF are invalid; each bad byte then counts alone,
// which is how invalid text is read elsewhere in the protocol's world.
inline size_t Utf8SeqLen(std::string_view s, size_t i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  unsigned char c = b(0);
  size_t n = s.size() - i;
  auto cont = [&](size_t k) { return (b(k) & 0xC0) == 0x80; };
  if (c >= 0xC2 && c <= 0xDF) return n >= 2 && cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (n < 3 || !cont(1) || !cont(2)) return 0;
    if ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) >= 0xA0)) return 0;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (n < 4 || !cont(1) || !cont(2) || !cont(3)) return 0;
    if ((c == 0xF0 && b(1) < 0x90) || (c == 0xF4 && b(1) >= 0x90)) return 0;
    return 4;
  }
  return 0;
}

}  // namespace mcp
