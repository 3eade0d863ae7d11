// See json_string.h.
#include "jsontext/json_string.h"

#include <cstdint>

#include "token/utf8.h"

namespace jsontext {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Writes four hex digits, high nibble first. Bits above the low 16 are dropped, so larger code
// points must be split by the caller.
void AppendUnit(std::string& out, uint32_t unit) {
  char buf[6] = {'\\', 'u', kHex[(unit >> 12) & 15], kHex[(unit >> 8) & 15], kHex[(unit >> 4) & 15], kHex[unit & 15]};
  out.append(buf, 6);
}

// ASCII bytes copied as they are, per style.
struct PlainTable {
  bool host[128] = {};
  bool ascii[128] = {};
  constexpr PlainTable() {
    // Control characters below 0x20 stay false and so get escaped; 0x7F counts as plain.
    for (int c = 0x20; c < 0x80; ++c) {
      ascii[c] = c != '"' && c != '\\';
      host[c] = ascii[c] && c != '<' && c != '>' && c != '&';
    }
  }
};
constexpr PlainTable kPlain;

void AppendAsciiEscape(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\f': out += "\\f"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default: AppendUnit(out, c);
  }
}

}  // namespace

// Appends each run of plain bytes in one go, stopping only where a byte needs an escape or starts
// a sequence to decode.
void WriteJsonString(std::string& out, std::string_view s, StringStyle style) {
  const bool* plain = style == StringStyle::kHost ? kPlain.host : kPlain.ascii;
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  out.push_back('"');
  while (p < end) {
    const auto* run = p;
    while (p < end && *p < 0x80 && plain[*p]) ++p;
    out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
    if (p == end) break;
    if (*p < 0x80) {
      AppendAsciiEscape(out, *p++);
      continue;
    }
    token::Decoded d = token::DecodeUtf8(p, end);
    if (style == StringStyle::kAscii) {
      if (d.cp < 0x10000) {
        AppendUnit(out, d.cp);
      } else {
        uint32_t v = d.cp - 0x10000;
        AppendUnit(out, 0xD800 + (v >> 10));
        AppendUnit(out, 0xDC00 + (v & 0x3FF));
      }
    } else if (!d.ok) {
      out += "\xEF\xBF\xBD";
    } else if (d.cp == 0x2028 || d.cp == 0x2029) {
      // Legal in JSON, but older JavaScript treats both as line ends inside string literals.
      AppendUnit(out, d.cp);
    } else {
      out.append(reinterpret_cast<const char*>(p), static_cast<size_t>(d.len));
    }
    // Malformed input advances here too, so the loop relies on len being at least 1.
    p += d.len;
  }
  out.push_back('"');
}

}  // namespace jsontext
