// Quoting of text and bytes. ASCII is handled byte by byte without decoding
// (the common case); only bytes >= 0x80 go through the UTF-8 decoder and
// ICU's general category.
#include "object/text/textrepr.h"

#include <unicode/uchar.h>

#include <cstring>

namespace object {
namespace textrepr_detail {

// Builds quoted, escaped representations of text and of raw bytes. AppendStrRepr copies plain
// ASCII runs whole and handles the remaining ASCII bytes by a switch, while higher bytes go
// through NextRune and then IsPrintableRune, which decides between copying and a hex escape.
// AppendBytesRepr never decodes and escapes each byte outside printable ASCII on its own. Both
// append to the caller's string and choose the quote character by the same rule before writing
// anything.
constexpr char kHex[] = "0123456789abcdef";

// Decodes one code point at s[i] and advances i; a byte that does not begin
// a valid sequence (overlong, surrogate, beyond U+10FFFF, truncated) reads as
// U+FFFD and advances by one.
int32_t NextRune(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = b(i);
  size_t n = s.size();
  // The bound is part of the test, so a sequence cut off by the end of the text simply fails to
  // match.
  auto cont = [&](size_t k) { return k < n && (b(k) & 0xC0) == 0x80; };
  if (c < 0x80) {
    ++i;
    return c;
  }
  if (c >= 0xC2 && c <= 0xDF && cont(i + 1)) {
    int32_t cp = ((c & 0x1F) << 6) | (b(i + 1) & 0x3F);
    i += 2;
    return cp;
  }
  if (c >= 0xE0 && c <= 0xEF && cont(i + 1) && cont(i + 2)) {
    int32_t cp = ((c & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
    if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
      i += 3;
      return cp;
    }
  } else if (c >= 0xF0 && c <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
    int32_t cp = ((c & 0x07) << 18) | ((b(i + 1) & 0x3F) << 12) | ((b(i + 2) & 0x3F) << 6) |
                 (b(i + 3) & 0x3F);
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      i += 4;
      return cp;
    }
  }
  ++i;
  return 0xFFFD;
}

// Does no range check of its own; it relies on being given a valid code point, as NextRune
// returns.
void AppendUtf8Rune(std::string& out, int32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendHexEscape(std::string& out, char kind, uint32_t v, int digits) {
  out += '\\';
  out += kind;
  for (int k = digits - 1; k >= 0; --k) out += kHex[(v >> (4 * k)) & 0xF];
}

}  // namespace textrepr_detail

using namespace textrepr_detail;

// Outside ASCII, letters, marks, numbers, punctuation and symbols count as printable, while
// separators and control or unassigned code points do not. U+00A0 is a space separator, so it is
// shown as \xa0, though the ASCII space is printable.
bool IsPrintableRune(int32_t cp) {
  if (cp < 0x80) return cp >= 0x20 && cp < 0x7F;
  constexpr uint32_t kPrintable = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK | U_GC_P_MASK | U_GC_S_MASK;
  return (U_GET_GC_MASK(cp) & kPrintable) != 0;
}

void AppendStrRepr(std::string& out, std::string_view s) {
  bool hasSingle = s.find('\'') != std::string_view::npos;
  bool hasDouble = hasSingle && s.find('"') != std::string_view::npos;
  // Double quotes are used only when the text has a single quote and no double one: it's becomes
  // "it's". With both present, single quotes enclose it and the inner single ones are escaped.
  char quote = hasSingle && !hasDouble ? '"' : '\'';
  out += quote;
  size_t i = 0, n = s.size();
  while (i < n) {
    // Runs of plain ASCII are copied in one go.
    size_t run = i;
    while (run < n) {
      unsigned char c = static_cast<unsigned char>(s[run]);
      // The quote character not chosen does not end a run, so it is copied unescaped.
      if (c < 0x20 || c >= 0x7F || c == '\\' || c == static_cast<unsigned char>(quote)) break;
      ++run;
    }
    out.append(s.data() + i, run - i);
    i = run;
    if (i >= n) break;
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        default:
          if (c == static_cast<unsigned char>(quote)) {
            out += '\\';
            out += quote;
          } else {
            // Reached by the remaining control characters and 0x7F, which becomes \x7f.
            AppendHexEscape(out, 'x', c, 2);
          }
      }
      continue;
    }
    size_t start = i;
    int32_t cp = NextRune(s, i);
    if (IsPrintableRune(cp)) {
      // A genuine U+FFFD in the text occupies three bytes and is copied as it is. A one-byte
      // advance means NextRune substituted it, and copying the source byte would put invalid UTF-8
      // into the output.
      if (cp == 0xFFFD && i - start != 3) AppendUtf8Rune(out, cp);  // an invalid byte
      else out.append(s.data() + start, i - start);
    } else if (cp <= 0xFF) {
      // The shortest escape that fits is used: two digits up to 0xFF, four up to 0xFFFF, otherwise
      // eight.
      AppendHexEscape(out, 'x', static_cast<uint32_t>(cp), 2);
    } else if (cp <= 0xFFFF) {
      AppendHexEscape(out, 'u', static_cast<uint32_t>(cp), 4);
    } else {
      AppendHexEscape(out, 'U', static_cast<uint32_t>(cp), 8);
    }
  }
  out += quote;
}

std::string StrRepr(std::string_view utf8) {
  std::string s;
  AppendStrRepr(s, utf8);
  return s;
}

// With escapeSingle a single quote gets a backslash even inside double quotes, so the bytes it's
// give b"it\'s" instead of b"it's".
void AppendBytesRepr(std::string& out, const uint8_t* data, size_t n, bool escapeSingle) {
  // Testing n first keeps memchr from being called with the pointer of an empty buffer, which may
  // be null.
  bool hasSingle = n && std::memchr(data, '\'', n) != nullptr;
  bool hasDouble = n && std::memchr(data, '"', n) != nullptr;
  char quote = hasSingle && !hasDouble ? '"' : '\'';
  out += 'b';
  out += quote;
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = data[i];
    if (c == '\\') {
      out += "\\\\";
    } else if (c == static_cast<uint8_t>(quote) || (c == '\'' && escapeSingle)) {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      // Covers control bytes, 0x7F and everything from 0x80 up, so the output stays pure ASCII.
      AppendHexEscape(out, 'x', c, 2);
    }
  }
  out += quote;
}

}  // namespace object
