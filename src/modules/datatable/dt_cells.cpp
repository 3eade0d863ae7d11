// The two text rules of the table engine: which cell texts are numbers and
// how numbers are written back as text, plus the small text helpers the
// engine's messages need.
//
// ParseCell is on the hot path of every CSV load (one call per cell), so the
// common shapes (short runs of digits) are read without building a copy;
// everything else is checked by hand against the accepted syntax and then
// converted by from_chars, which is exact (correctly rounded).
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "modules/datatable/dt_table.h"
#include "methods/text_units.h"
#include "object/text/textrepr.h"
#include "token/utf8.h"

namespace builtins::dt {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool equalsFold(std::string_view s, std::string_view lower) {
  if (s.size() != lower.size()) return false;
  for (size_t i = 0; i < s.size(); i++) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// Copies a run of digits that may hold single underscores between two
// digits into out; false when the run is malformed. At least one digit is
// required unless allowEmpty.
bool takeDigits(std::string_view s, size_t& i, std::string& out, bool& any) {
  bool prevDigit = false;
  while (i < s.size()) {
    char c = s[i];
    if (isDigit(c)) {
      out.push_back(c);
      prevDigit = true;
      any = true;
    } else if (c == '_') {
      if (!prevDigit || i + 1 >= s.size() || !isDigit(s[i + 1])) return false;
      prevDigit = false;
    } else {
      break;
    }
    i++;
  }
  return true;
}

// A decimal literal, inf/infinity (signed) or nan (unsigned), or with
// allowHex a hexadecimal float with a p exponent. The whole text must match.
std::optional<double> parseLiteral(std::string_view s, bool allowHex) {
  if (s.empty()) return std::nullopt;
  size_t i = 0;
  bool neg = false;
  if (s[0] == '+' || s[0] == '-') {
    neg = s[0] == '-';
    i = 1;
  }
  std::string_view rest = s.substr(i);
  if (equalsFold(rest, "inf") || equalsFold(rest, "infinity")) return neg ? -HUGE_VAL : HUGE_VAL;
  if (i == 0 && equalsFold(rest, "nan")) return std::nan("");
  if (allowHex && rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    // 0x<hex>[.<hex>]p[+-]<dec>: strtod reads it exactly once it is known
    // to be well formed.
    size_t j = 2;
    bool any = false;
    while (j < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[j]))) j++, any = true;
    if (j < rest.size() && rest[j] == '.') {
      j++;
      while (j < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[j]))) j++, any = true;
    }
    if (!any || j >= rest.size() || (rest[j] != 'p' && rest[j] != 'P')) return std::nullopt;
    j++;
    if (j < rest.size() && (rest[j] == '+' || rest[j] == '-')) j++;
    size_t e0 = j;
    while (j < rest.size() && isDigit(rest[j])) j++;
    if (j == e0 || j != rest.size()) return std::nullopt;
    std::string buf(s);
    double v = std::strtod(buf.c_str(), nullptr);
    if (std::isinf(v)) return std::nullopt;
    return v;
  }
  std::string clean;
  clean.reserve(s.size());
  if (neg) clean.push_back('-');
  bool any = false;
  if (!takeDigits(s, i, clean, any)) return std::nullopt;
  if (i < s.size() && s[i] == '.') {
    clean.push_back('.');
    i++;
    if (!takeDigits(s, i, clean, any)) return std::nullopt;
  }
  if (!any) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    clean.push_back('e');
    i++;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean.push_back(s[i++]);
    bool expAny = false;
    if (!takeDigits(s, i, clean, expAny) || !expAny) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  double v = 0;
  auto r = std::from_chars(clean.data(), clean.data() + clean.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Overflow is refused; a value too small for a double becomes 0 or the
    // nearest subnormal, which is what strtod gives.
    v = std::strtod(clean.c_str(), nullptr);
    if (std::isinf(v)) return std::nullopt;
    return v;
  }
  if (r.ec != std::errc() || r.ptr != clean.data() + clean.size()) return std::nullopt;
  return v;
}

}  // namespace

std::string_view TrimSpace(std::string_view s) {
  auto lead = [](std::string_view t) -> size_t {  // bytes of leading space
    size_t i = 0;
    while (i < t.size()) {
      unsigned char c = static_cast<unsigned char>(t[i]);
      if (c < 0x80) {
        if (!methods::IsUnicodeSpace(c)) break;
        i++;
        continue;
      }
      auto d = token::DecodeUtf8(reinterpret_cast<const unsigned char*>(t.data()) + i,
                                 reinterpret_cast<const unsigned char*>(t.data()) + t.size());
      if (!d.ok || !methods::IsUnicodeSpace(static_cast<int32_t>(d.cp))) break;
      i += d.len;
    }
    return i;
  };
  s.remove_prefix(lead(s));
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    if (c < 0x80) {
      if (!methods::IsUnicodeSpace(c)) break;
      s.remove_suffix(1);
      continue;
    }
    // Step back to the start of the last character.
    size_t k = s.size() - 1;
    while (k > 0 && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80 && s.size() - k < 4) k--;
    auto d = token::DecodeUtf8(reinterpret_cast<const unsigned char*>(s.data()) + k,
                               reinterpret_cast<const unsigned char*>(s.data()) + s.size());
    if (!d.ok || k + d.len != s.size() || !methods::IsUnicodeSpace(static_cast<int32_t>(d.cp))) break;
    s.remove_suffix(d.len);
  }
  return s;
}

bool ParseCell(std::string_view text, double& out) {
  out = 0;
  std::string_view t = TrimSpace(text);
  if (t.empty()) return false;
  // Fast path: an optional sign and at most 15 digits, no leading zero.
  {
    size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    size_t nd = t.size() - i;
    if (nd >= 1 && nd <= 15) {
      int64_t v = 0;
      size_t j = i;
      for (; j < t.size() && isDigit(t[j]); j++) v = v * 10 + (t[j] - '0');
      if (j == t.size()) {
        if (nd > 1 && t[i] == '0') return false;
        out = t[0] == '-' ? -static_cast<double>(v) : static_cast<double>(v);
        return true;
      }
    }
  }
  {
    // Most texts that are no numbers are seen at their first character.
    char c = t[(t[0] == '+' || t[0] == '-') && t.size() > 1 ? 1 : 0];
    if (!isDigit(c) && c != '.' && c != ',' && c != 'i' && c != 'I' && c != 'n' && c != 'N') return false;
  }
  std::string noComma;
  if (t.find(',') != std::string_view::npos) {
    noComma.reserve(t.size());
    for (char c : t)
      if (c != ',') noComma.push_back(c);
    if (noComma.empty()) return false;
    t = noComma;
  }
  std::string_view body = t;
  if (body[0] == '+' || body[0] == '-') body.remove_prefix(1);
  if (body.size() > 1 && body[0] == '0' && body[1] != '.') return false;
  if (body.size() > 15) {
    bool allDigits = true;
    for (char c : body)
      if (!isDigit(c)) {
        allDigits = false;
        break;
      }
    if (allDigits) return false;
  }
  auto v = parseLiteral(t, false);
  if (!v) return false;
  out = *v;
  return true;
}

std::optional<double> ParseFloatText(std::string_view text) { return parseLiteral(text, true); }

void AppendNum(std::string& out, double v) {
  char buf[64];
  if (std::isnan(v)) {
    out += "NaN";
    return;
  }
  if (std::isinf(v)) {
    out += v > 0 ? "+Inf" : "-Inf";
    return;
  }
  if (v == std::trunc(v) && v >= -1e15 && v <= 1e15) {
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(v));
    out.append(buf, r.ptr);
    return;
  }
  double a = std::fabs(v);
  auto fmt = (a >= 1e15 || a < 1e-6) ? std::chars_format::scientific : std::chars_format::fixed;
  auto r = std::to_chars(buf, buf + sizeof buf, v, fmt);
  out.append(buf, r.ptr);
}

std::string FmtNum(double v) {
  std::string s;
  AppendNum(s, v);
  return s;
}

std::string Quote(std::string_view s) {
  static const char* kHex = "0123456789abcdef";
  std::string out = "\"";
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    auto d = token::DecodeUtf8(p, end);
    char32_t c = d.cp;
    if (!d.ok) {
      out += "\\x";
      out.push_back(kHex[*p >> 4]);
      out.push_back(kHex[*p & 15]);
    } else if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(char(c));
    } else if (c >= 0x20 && c != 0x7f && object::IsPrintableRune(static_cast<int32_t>(c))) {
      out.append(reinterpret_cast<const char*>(p), d.len);
    } else {
      switch (c) {
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        default: {
          int digits = c < 0x80 ? 2 : c < 0x10000 ? 4 : 8;
          out += digits == 2 ? "\\x" : digits == 4 ? "\\u" : "\\U";
          for (int k = digits - 1; k >= 0; k--) out.push_back(kHex[(c >> (4 * k)) & 15]);
        }
      }
    }
    p += d.len;
  }
  out.push_back('"');
  return out;
}

}  // namespace builtins::dt
