/*
 * Turns arbitrary bytes into a double-quoted, escaped literal. Quote decodes one code point at a
 * time with DecodeUtf8 and tries the named escapes first; IsPrintable then decides between copying
 * the character through AppendUtf8 and writing it in hex. A byte that does not decode is escaped
 * alone and skipped alone, so the loop advances on every pass. Neither function keeps state
 * between calls.
 */
#include "token/quote.h"

#include <unicode/uchar.h>

#include "token/utf8.h"

namespace token {

bool IsPrintable(char32_t cp) {
  if (cp < 0x80) return cp >= 0x20 && cp < 0x7F;
  // ASCII is settled above without ICU. Here the general category decides: U+00E9, a letter, is
  // printable, while U+00A0, a space separator, is not.
  switch (u_charType(UChar32(cp))) {
    case U_UNASSIGNED:  // also covers values past U+10FFFF
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
      return false;
    default:
      return true;
  }
}

std::string Quote(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  auto p = reinterpret_cast<const unsigned char*>(text.data());
  auto end = p + text.size();
  while (p < end) {
    Decoded d = DecodeUtf8(p, end);
    if (!d.ok) {
      out.append("\\x").push_back(kHex[*p >> 4]);
      out.push_back(kHex[*p & 15]);
      p += 1;
      continue;
    }
    char32_t c = d.cp;
    p += d.len;
    switch (c) {
      case '"': out.append("\\\""); continue;
      case '\\': out.append("\\\\"); continue;
      case '\a': out.append("\\a"); continue;
      case '\b': out.append("\\b"); continue;
      case '\f': out.append("\\f"); continue;
      case '\n': out.append("\\n"); continue;
      case '\r': out.append("\\r"); continue;
      case '\t': out.append("\\t"); continue;
      case '\v': out.append("\\v"); continue;
      default: break;
    }
    if (IsPrintable(c)) {
      AppendUtf8(out, c);
    } else if (c < 0x20 || c == 0x7F) {
      out.append("\\x").push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      int digits = c < 0x10000 ? 4 : 8;
      out.append(c < 0x10000 ? "\\u" : "\\U");
      for (int i = digits - 1; i >= 0; --i) out.push_back(kHex[(c >> (4 * i)) & 15]);
    }
  }
  out.push_back('"');
  return out;
}

}  // namespace token
