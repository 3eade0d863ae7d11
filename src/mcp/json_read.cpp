// See json_read.h.
#include "mcp/json_read.h"

#include <string>

#include "mcp/utf8.h"

namespace mcp {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of the "\uXXXX" escape at s[i], or -1.
int EscapeAt(std::string_view s, size_t i) {
  if (i + 6 > s.size() || s[i] != '\\' || s[i + 1] != 'u') return -1;
  int v = 0;
  for (size_t k = 2; k < 6; ++k) {
    int h = HexValue(s[i + k]);
    if (h < 0) return -1;
    v = v * 16 + h;
  }
  return v;
}

// Returns `in`, or `buf` holding a repaired copy when `in` has invalid UTF-8
// or lone surrogate escapes. Backslash pairs are stepped over as units so
// that an escaped backslash followed by "u" is left alone.
std::string_view Repair(std::string_view in, std::string& buf) {
  bool copying = false;
  size_t i = 0;
  auto begin_copy = [&] {
    if (!copying) {
      buf.assign(in.data(), i);
      copying = true;
    }
  };
  while (i < in.size()) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    if (c == '\\' && i + 1 < in.size()) {
      int v = EscapeAt(in, i);
      if (v >= 0xD800 && v <= 0xDBFF) {
        int low = EscapeAt(in, i + 6);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          if (copying) buf.append(in.data() + i, 12);
          i += 12;
          continue;
        }
      }
      if (v >= 0xD800 && v <= 0xDFFF) {
        begin_copy();
        buf += "\\ufffd";
        i += 6;
        continue;
      }
      if (copying) buf.append(in.data() + i, 2);
      i += 2;
      continue;
    }
    if (c < 0x80) {
      if (copying) buf.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    size_t len = Utf8SeqLen(in, i);
    if (len == 0) {
      begin_copy();
      buf += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (copying) buf.append(in.data() + i, len);
    i += len;
  }
  return copying ? std::string_view(buf) : in;
}

// Whether arrays and objects nest deeper than kMaxJsonDepth. Only brackets
// outside strings count; malformed text is left for the parser to refuse.
bool TooDeep(std::string_view s) {
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
      continue;
    }
    switch (c) {
      case '"': in_string = true; break;
      case '[':
      case '{':
        if (++depth > kMaxJsonDepth) return true;
        break;
      case ']':
      case '}': --depth; break;
      default: break;
    }
  }
  return false;
}

}  // namespace

object::Result<std::string_view> PrepareJson(std::string_view text, std::string& buf) {
  if (TooDeep(text)) return object::Error::Text("JSON nested too deeply");
  return Repair(text, buf);
}

object::Result<Json> ParseJson(std::string_view text) {
  std::string buf;
  std::string_view clean = TRY(PrepareJson(text, buf));
  try {
    return Json::parse(clean.begin(), clean.end());
  } catch (const Json::exception& e) {
    return object::Error::Text(e.what());
  }
}

}  // namespace mcp
