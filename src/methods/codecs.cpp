// Text codecs (see codecs.h).
//
// Strings hold UTF-8, so the common cases are copies: UTF-8 encoding copies
// the stored bytes, and UTF-8 or ASCII decoding of valid data copies the
// data after one validating scan. Only the narrow codecs, UTF-16/32 and the
// error handlers walk code points. Encoding reads the stored text as the
// str methods do: an invalid byte is one U+FFFD.
#include "methods/codecs.h"

#include <unicode/uchar.h>

#include <cstdio>
#include <optional>

#include "methods/runes.h"
#include "object/exceptions/exc.h"
#include "object/text/str.h"

namespace methods {

using namespace object;

// Named, not anonymous: the folder is built as one unity file.
namespace codecs_detail {

enum class Codec { Utf8, Utf8Sig, Ascii, Latin1, Utf16, Utf16LE, Utf16BE, Utf32, Utf32LE, Utf32BE, RawUnicodeEscape };

constexpr size_t kAllValid = std::string_view::npos;
constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";

bool isUtf16(Codec c) { return c == Codec::Utf16 || c == Codec::Utf16LE || c == Codec::Utf16BE; }

// ---- names ----

// A codec or handler name in lower case, code point by code point (simple
// lowercase mapping).
std::string lowerName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  ForEachRune(name, [&](int32_t cp, bool) {
    if (cp < 0x80) out.push_back(static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp + 32 : cp));
    else AppendUtf8(out, u_tolower(cp));
    return true;
  });
  return out;
}

// The form in which the UTF-16 and UTF-32 names are matched: the
// lower-cased name without "-", "_" and spaces.
std::string normCodec(std::string_view lowered) {
  std::string out;
  for (char ch : lowered)
    if (ch != '-' && ch != '_' && ch != ' ') out.push_back(ch);
  return out;
}

// The UTF-16 and UTF-32 names, in their normCodec form (and UTF-8 with
// its signature and raw-unicode-escape, which share the matching).
std::optional<Codec> wideCodecOf(std::string_view lowered) {
  const std::string n = normCodec(lowered);
  if (n == "utf8sig") return Codec::Utf8Sig;
  if (n == "u16" || n == "utf16" || n == "unicode") return Codec::Utf16;
  if (n == "utf16le") return Codec::Utf16LE;
  if (n == "utf16be") return Codec::Utf16BE;
  if (n == "u32" || n == "utf32") return Codec::Utf32;
  if (n == "utf32le") return Codec::Utf32LE;
  if (n == "utf32be") return Codec::Utf32BE;
  if (n == "rawunicodeescape") return Codec::RawUnicodeEscape;
  return std::nullopt;
}

bool isLatin1Name(std::string_view n) { return n == "latin-1" || n == "latin1" || n == "iso-8859-1" || n == "l1"; }

// The names scripts pass almost always, already in lower case: they select
// the same codec in both directions without lowering or the UTF-16/32
// matching.
std::optional<Codec> commonCodecOf(std::string_view n) {
  if (n == "utf-8" || n == "utf8") return Codec::Utf8;
  if (n == "ascii") return Codec::Ascii;
  if (n == "latin-1") return Codec::Latin1;
  return std::nullopt;
}

// The codec a lower-cased name selects; the two directions test their
// names in different orders, and "646" is ASCII for decoding only.
Codec encodeCodecOf(std::string_view n) {
  if (n == "ascii" || n == "us-ascii") return Codec::Ascii;
  if (isLatin1Name(n)) return Codec::Latin1;
  if (auto wide = wideCodecOf(n)) return *wide;
  return Codec::Utf8;
}

Codec decodeCodecOf(std::string_view n) {
  if (isLatin1Name(n)) return Codec::Latin1;
  if (auto wide = wideCodecOf(n)) return *wide;
  if (n == "ascii" || n == "us-ascii" || n == "646") return Codec::Ascii;
  return Codec::Utf8;
}

// ---- encoding ----

std::string hexUnits(const char* format, int32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, format, static_cast<unsigned>(cp));
  return buf;
}

// Appends what a handler writes for a code point the codec cannot hold;
// false for "strict" and every name that is not a known handler.
bool encodeErrRepl(std::string_view errors, int32_t cp, std::string& out) {
  if (errors == "ignore") return true;
  if (errors == "replace") {
    out.push_back('?');
    return true;
  }
  if (errors == "backslashreplace") {
    out += hexUnits(cp <= 0xFF ? "\\x%02x" : cp <= 0xFFFF ? "\\u%04x" : "\\U%08x", cp);
    return true;
  }
  if (errors == "xmlcharrefreplace") {
    out += "&#" + std::to_string(cp) + ";";
    return true;
  }
  return false;
}

// ASCII (limit 0x7F) or Latin-1 (limit 0xFF).
Result<std::string> encodeNarrow(std::string_view text, int32_t limit, std::string_view errors) {
  if (AllASCII(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  bool failed = false;
  ForEachRune(text, [&](int32_t cp, bool) {
    if (cp <= limit) out.push_back(static_cast<char>(cp));
    else if (!encodeErrRepl(errors, cp, out)) failed = true;
    return !failed;
  });
  if (failed) {
    // The message names neither the character nor its position.
    return RaiseNew("UnicodeEncodeError",
                    limit == 0x7F ? "'ascii' codec can't encode character: ordinal not in range(128)"
                                  : "'latin-1' codec can't encode character: ordinal not in range(256)");
  }
  return out;
}

// Writes one unit of Width bytes in the given byte order at p.
template <int Width, bool Big>
char* putUnit(char* p, uint32_t unit) {
  for (int k = 0; k < Width; ++k) p[k] = static_cast<char>((unit >> (Big ? 8 * (Width - 1 - k) : 8 * k)) & 0xFF);
  return p + Width;
}

// Every stored byte yields at most Width output bytes (a four-byte sequence
// becomes one surrogate pair in UTF-16), so the output is sized once and
// trimmed at the end.
template <int Width, bool Big>
std::string encodeWide(std::string_view text, bool mark) {
  std::string out((text.size() + 1) * Width, '\0');
  char* p = out.data();
  if (mark) p = putUnit<Width, false>(p, 0xFEFF);
  ForEachRune(text, [&](int32_t cp, bool) {
    if (Width == 2 && cp > 0xFFFF) {
      const uint32_t v = uint32_t(cp) - 0x10000;
      p = putUnit<2, Big>(p, 0xD800 + (v >> 10));
      p = putUnit<2, Big>(p, 0xDC00 + (v & 0x3FF));
    } else {
      p = putUnit<Width, Big>(p, uint32_t(cp));
    }
    return true;
  });
  out.resize(static_cast<size_t>(p - out.data()));
  return out;
}

// raw-unicode-escape (pickle's protocol 0 text): code points below 256 as
// their byte, the others as \uXXXX or \UXXXXXXXX.
std::string encodeRawUnicodeEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  ForEachRune(text, [&](int32_t cp, bool) {
    if (cp < 0x100) out.push_back(static_cast<char>(cp));
    else out += hexUnits(cp <= 0xFFFF ? "\\u%04x" : "\\U%08x", cp);
    return true;
  });
  return out;
}

// UTF-16 or UTF-32; the forms with a byte order mark write it (also for
// the empty text) and are little-endian.
std::string encodeUTF16or32(std::string_view text, Codec c) {
  switch (c) {
    case Codec::Utf16BE: return encodeWide<2, true>(text, false);
    case Codec::Utf32: return encodeWide<4, false>(text, true);
    case Codec::Utf32LE: return encodeWide<4, false>(text, false);
    case Codec::Utf32BE: return encodeWide<4, true>(text, false);
    case Codec::Utf16LE: return encodeWide<2, false>(text, false);
    default: return encodeWide<2, false>(text, true);  // Utf16
  }
}

// ---- decoding ----

uint32_t readUnit(std::string_view d, size_t at, int width, bool big) {
  uint32_t v = 0;
  for (int k = 0; k < width; ++k) {
    const uint32_t b = static_cast<unsigned char>(d[at + size_t(k)]);
    v |= b << (big ? 8 * (width - 1 - k) : 8 * k);
  }
  return v;
}

// UTF-16 or UTF-32, never failing: a mark is read (and skipped) only by the
// forms that have one, trailing partial units are dropped, and unpaired
// surrogates and values past U+10FFFF become U+FFFD.
std::string decodeUTF16or32(std::string_view d, Codec c) {
  const bool utf16 = isUtf16(c);
  const int width = utf16 ? 2 : 4;
  bool big = c == Codec::Utf16BE || c == Codec::Utf32BE;
  size_t at = 0;
  if (c == Codec::Utf16 && d.size() >= 2) {
    const uint32_t mark = readUnit(d, 0, 2, true);
    if (mark == 0xFFFE || mark == 0xFEFF) {
      big = mark == 0xFEFF;
      at = 2;
    }
  } else if (c == Codec::Utf32 && d.size() >= 4) {
    const uint32_t mark = readUnit(d, 0, 4, true);
    if (mark == 0xFFFE0000 || mark == 0x0000FEFF) {
      big = mark == 0x0000FEFF;
      at = 4;
    }
  }
  std::string out;
  out.reserve(d.size());
  const size_t end = d.size() - (d.size() - at) % size_t(width);
  while (at < end) {
    uint32_t v = readUnit(d, at, width, big);
    at += size_t(width);
    if (utf16 && v >= 0xD800 && v <= 0xDBFF && at < end) {
      const uint32_t lo = readUnit(d, at, 2, big);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        v = 0x10000 + ((v - 0xD800) << 10) + (lo - 0xDC00);
        at += 2;
      }
    }
    if ((v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF) v = kReplacementChar;
    AppendUtf8(out, int32_t(v));
  }
  return out;
}

// The length of the valid character at d[i] (ASCII: one byte below 0x80;
// UTF-8: a well-formed sequence), or 0 when none begins there.
size_t validCharLen(std::string_view d, size_t i, bool ascii) {
  const unsigned char c = static_cast<unsigned char>(d[i]);
  if (c < 0x80) return 1;
  if (ascii) return 0;
  const Unit u = UnitAt(d, i);
  return u.len > 1 ? static_cast<size_t>(u.len) : 0;
}

// The offset of the first byte at which no valid character begins, or
// kAllValid.
size_t validText(std::string_view d, bool ascii) {
  // Most texts (a workbook's XML, JSON) are ASCII throughout: a pass a
  // word at a time proves that without a look at each character.
  if (AllAscii(d)) return kAllValid;
  size_t i = 0;
  while (i < d.size()) {
    const size_t n = validCharLen(d, i, ascii);
    if (n == 0) return i;
    i += n;
  }
  return kAllValid;
}

// Copies the valid characters of d from `from` on and drops or replaces
// each byte at which none begins, moving on one byte at a time.
std::string replaceInvalidText(std::string_view d, size_t from, bool ascii, bool replace) {
  std::string out(d.substr(0, from));
  out.reserve(d.size());
  size_t i = from;
  while (i < d.size()) {
    const size_t n = validCharLen(d, i, ascii);
    if (n == 0) {
      if (replace) AppendUtf8(out, kReplacementChar);
      ++i;
    } else {
      out.append(d.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string latin1Text(std::string_view d) {
  std::string out;
  out.reserve(d.size() + d.size() / 2);
  for (char b : d) AppendUtf8(out, static_cast<unsigned char>(b));
  return out;
}

// The codec of a lower-cased name, nullopt when it names none.
std::optional<Codec> knownCodecOf(std::string_view n) {
  if (auto c = commonCodecOf(n)) return c;
  if (n == "utf_8" || n == "u8" || n == "cp65001") return Codec::Utf8;
  if (n == "us-ascii" || n == "646" || n == "us_ascii") return Codec::Ascii;
  if (isLatin1Name(n) || n == "iso8859-1" || n == "iso_8859_1" || n == "latin_1") return Codec::Latin1;
  return wideCodecOf(n);
}

// raw-unicode-escape: every byte is its code point, except \uXXXX and
// \UXXXXXXXX after an even run of backslashes.
Result<std::string> decodeRawUnicodeEscape(std::string_view d) {
  std::string out;
  out.reserve(d.size());
  size_t slashes = 0;
  for (size_t i = 0; i < d.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(d[i]);
    if (b == '\\' && slashes % 2 == 0 && i + 1 < d.size() && (d[i + 1] == 'u' || d[i + 1] == 'U')) {
      const size_t digits = d[i + 1] == 'u' ? 4 : 8;
      uint32_t cp = 0;
      size_t k = 0;
      for (; k < digits && i + 2 + k < d.size(); ++k) {
        const char h = d[i + 2 + k];
        int v = -1;
        if (h >= '0' && h <= '9') v = h - '0';
        else if (h >= 'a' && h <= 'f') v = h - 'a' + 10;
        else if (h >= 'A' && h <= 'F') v = h - 'A' + 10;
        if (v < 0) break;
        cp = cp * 16 + static_cast<uint32_t>(v);
      }
      if (k != digits)
        return RaiseNew("UnicodeDecodeError", std::string("'rawunicodeescape' codec can't decode bytes in position ") +
                                                  std::to_string(i) + "-" + std::to_string(i + 1 + k) +
                                                  (digits == 4 ? ": truncated \\uXXXX escape" : ": truncated \\UXXXXXXXX escape"));
      if (cp > 0x10FFFF)
        return RaiseNew("UnicodeDecodeError", "'rawunicodeescape' codec can't decode bytes in position " +
                                                  std::to_string(i) + "-" + std::to_string(i + 9) +
                                                  ": \\Uxxxxxxxx out of range");
      AppendUtf8(out, static_cast<int32_t>(cp));
      i += 1 + digits;
      slashes = 0;
      continue;
    }
    slashes = b == '\\' ? slashes + 1 : 0;
    AppendUtf8(out, b);
  }
  return out;
}

}  // namespace codecs_detail

using namespace codecs_detail;

std::optional<CodecNames> LookupCodec(std::string_view encoding) {
  const auto c = knownCodecOf(lowerName(encoding));
  if (!c) return std::nullopt;
  switch (*c) {
    case Codec::Utf8: return CodecNames{"utf-8", "utf-8", "utf-8", true, true};
    // Not ASCII-compatible as files see it: the file is decoded whole, so
    // only its first bytes can be the signature.
    case Codec::Utf8Sig: return CodecNames{"utf-8-sig", "utf-8-sig", "utf-8", false, false};
    case Codec::Ascii: return CodecNames{"ascii", "ascii", "ascii", true, false};
    case Codec::Latin1: return CodecNames{"latin-1", "latin-1", "latin-1", true, false};
    case Codec::Utf16: return CodecNames{"utf-16", "utf-16", "utf-16-le", false, false};
    case Codec::Utf32: return CodecNames{"utf-32", "utf-32", "utf-32-le", false, false};
    case Codec::Utf16LE: return CodecNames{"utf-16-le", "utf-16-le", "utf-16-le", false, false};
    case Codec::Utf16BE: return CodecNames{"utf-16-be", "utf-16-be", "utf-16-be", false, false};
    case Codec::Utf32LE: return CodecNames{"utf-32-le", "utf-32-le", "utf-32-le", false, false};
    case Codec::Utf32BE: return CodecNames{"utf-32-be", "utf-32-be", "utf-32-be", false, false};
    case Codec::RawUnicodeEscape:
      return CodecNames{"raw-unicode-escape", "raw-unicode-escape", "raw-unicode-escape", true, false};
  }
  return std::nullopt;
}

Result<std::string> EncodeText(std::string_view text, std::string_view encoding, std::string_view errors) {
  const auto common = commonCodecOf(encoding);
  const Codec c = common ? *common : encodeCodecOf(lowerName(encoding));
  switch (c) {
    case Codec::Utf8: return std::string(text);
    case Codec::Utf8Sig: return std::string(kUtf8Signature) + std::string(text);
    case Codec::Ascii: return encodeNarrow(text, 0x7F, errors);
    case Codec::Latin1: return encodeNarrow(text, 0xFF, errors);
    case Codec::RawUnicodeEscape: return encodeRawUnicodeEscape(text);
    default: return encodeUTF16or32(text, c);
  }
}

bool DecodesEveryByte(std::string_view encoding) {
  const auto common = commonCodecOf(encoding);
  const Codec c = common ? *common : decodeCodecOf(lowerName(encoding));
  return c == Codec::Latin1 || c == Codec::RawUnicodeEscape;
}

bool KeepsAsciiText(std::string_view encoding) { return commonCodecOf(encoding).has_value(); }

Result<std::string> DecodeBytes(std::string_view data, std::string_view encoding, std::string_view errors) {
  const auto common = commonCodecOf(encoding);
  Codec c = common ? *common : decodeCodecOf(lowerName(encoding));
  if (c == Codec::Utf8Sig) {
    // One signature at the very start is dropped; the rest is UTF-8.
    if (data.substr(0, 3) == kUtf8Signature) data.remove_prefix(3);
    c = Codec::Utf8;
  }
  if (c == Codec::Latin1) return latin1Text(data);
  if (c == Codec::RawUnicodeEscape) return decodeRawUnicodeEscape(data);
  if (c != Codec::Utf8 && c != Codec::Ascii) return decodeUTF16or32(data, c);
  const bool ascii = c == Codec::Ascii;
  const size_t bad = validText(data, ascii);
  if (bad == kAllValid) return std::string(data);
  const std::string handler = lowerName(errors);
  if (handler == "ignore" || handler == "replace")
    return replaceInvalidText(data, bad, ascii, handler == "replace");
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(data[bad]));
  return Err("UnicodeDecodeError", std::string("'") + (ascii ? "ascii" : "utf-8") + "' codec can't decode byte 0x" +
                                       hex + " in position " + std::to_string(bad) + ": invalid start byte");
}

}  // namespace methods
