// See white_space.h.
#include "velmar/white_space.h"

#include "token/utf8.h"

namespace velmar {
namespace {

// Zero-width characters such as U+200B are not in the set and so survive trimming.
bool IsSpace(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Length of the white-space character at s[i], or 0.
size_t SpaceAt(std::string_view s, size_t i) {
  auto p = reinterpret_cast<const unsigned char*>(s.data());
  token::Decoded d = token::DecodeUtf8(p + i, p + s.size());
  return d.ok && IsSpace(d.cp) ? static_cast<size_t>(d.len) : 0;
}

// Length of the white-space character that ends at s[end), or 0.
size_t SpaceBefore(std::string_view s, size_t end) {
  // Three bytes are enough, since no character in IsSpace is longer in UTF-8; U+3000 takes three.
  for (size_t len = 1; len <= 3 && len <= end; len++) {
    size_t at = end - len;
    // Continuation bytes are stepped over until the character's first byte is found.
    if ((static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) continue;
    // The lengths must agree: for a blank followed by a stray 0x80, SpaceAt gives 1 but len is 2,
    // so nothing is trimmed.
    return SpaceAt(s, at) == len ? len : 0;
  }
  return 0;
}

}  // namespace

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e) {
    size_t n = SpaceAt(s, b);
    if (n == 0) break;
    b += n;
  }
  while (e > b) {
    size_t n = SpaceBefore(s, e);
    if (n == 0) break;
    e -= n;
  }
  return s.substr(b, e - b);
}

bool IsBlank(std::string_view s) { return Trim(s).empty(); }

}  // namespace velmar
