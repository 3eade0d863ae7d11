// See json_text.h.
#include "script/json_text.h"

#include <charconv>
#include <cmath>

#include "token/utf8.h"

namespace script {
namespace {

constexpr char kHex[] = "0123456789abcdef";

}  // namespace

void WriteJsonString(std::string& out, std::string_view s) {
  out.push_back('"');
  size_t start = 0;  // first byte not yet copied
  size_t i = 0;
  auto flush = [&] { out.append(s.data() + start, i - start); };
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (c >= 0x20 && c != '"' && c != '\\' && c != '<' && c != '>' && c != '&') {
        ++i;
        continue;
      }
      flush();
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          // Reached by the other control characters and by <, > and &. All are below 0x80, so two
          // hex digits are enough: '<' is 0x3C, giving 3 and c.
          out += "\\u00";
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 15]);
      }
      start = ++i;
      continue;
    }
    auto d = token::DecodeUtf8(reinterpret_cast<const unsigned char*>(s.data()) + i,
                               reinterpret_cast<const unsigned char*>(s.data()) + s.size());
    size_t len = d.ok ? static_cast<size_t>(d.len) : 0;
    // A failed decode consumes a single byte, so the loop always advances and decoding resumes at
    // the next byte. The bytes FF FE become two replacement characters.
    if (len == 0) {
      flush();
      out += "\\ufffd";
      start = ++i;
      continue;
    }
    // U+2028 is E2 80 A8 and U+2029 is E2 80 A9. The mask 0xFE ignores the last bit, so one test
    // matches both, and that bit then picks the escape.
    if (len == 3 && c == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(s[i + 2]) & 0xFE) == 0xA8) {
      flush();
      out += (s[i + 2] & 1) ? "\\u2029" : "\\u2028";
      start = i += 3;
      continue;
    }
    i += len;
  }
  flush();
  out.push_back('"');
}

namespace {

// The shortest digits that read back as d (no sign, no point) and the
// decimal exponent of the first digit. to_chars in scientific form gives
// them; its fixed form would write a large double's exact value
// ("12345678901234567168") where the shortest digits padded with zeros
// ("12345678901234567000") are wanted.
void ShortestDigits(double d, std::string& digits, int& exp) {
  // At most 17 digits, a point, 'e', a sign and three exponent digits are written, so 40 bytes
  // always suffice and r.ec needs no check. The value must be finite, as inf and nan have no
  // exponent to split off.
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
  // For 1234.5 the text is "1.2345e+03", which gives digits "12345" and exp 3.
  size_t e = sci.find('e');
  for (char c : sci.substr(0, e))
    if (c != '.') digits.push_back(c);
  std::string_view ex_text = sci.substr(e + 1);
  // from_chars accepts a minus sign but no plus; with the plus left in, exp would stay 0.
  if (ex_text.starts_with('+')) ex_text.remove_prefix(1);
  exp = 0;
  std::from_chars(ex_text.data(), ex_text.data() + ex_text.size(), exp);
}

// Places the point by exp. Digits "5" with exp -3 give "0.005", "12" with exp 3 gives "1200", and
// "12345" with exp 3 gives "1234.5".
void AppendFixed(std::string& out, const std::string& digits, int exp) {
  int point = exp + 1;  // digits before the decimal point
  if (point <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-point), '0');
    out += digits;
  } else if (static_cast<size_t>(point) >= digits.size()) {
    out += digits;
    out.append(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    out.append(digits, 0, static_cast<size_t>(point));
    out.push_back('.');
    out.append(digits, static_cast<size_t>(point));
  }
}

}  // namespace

void WriteJsonNumber(std::string& out, double d) {
  std::string digits;
  int exp;
  ShortestDigits(d, digits, exp);
  // signbit also sees the sign of negative zero, which d < 0 would miss.
  if (std::signbit(d)) out.push_back('-');
  double a = std::fabs(d);
  // Zero is below 1e-6 but must take the fixed form, "0", so it is excluded here.
  if (a != 0 && (a < 1e-6 || a >= 1e21)) {
    out.push_back(digits[0]);
    if (digits.size() > 1) out.append(".").append(digits, 1);
    out.push_back('e');
    out.push_back(exp < 0 ? '-' : '+');
    std::string ex = std::to_string(exp < 0 ? -exp : exp);
    // Positive exponents have at least two digits; negative ones do not.
    if (exp > 0 && ex.size() < 2) ex.insert(0, "0");
    out += ex;
    return;
  }
  AppendFixed(out, digits, exp);
}

void WritePlainNumber(std::string& out, double d) {
  // The non-finite values must leave before ShortestDigits, which can't split them. For finite
  // ones 1.5e-7 comes out as 0.00000015, where WriteJsonNumber gives 1.5e-7.
  if (std::isnan(d)) {
    out += "NaN";
    return;
  }
  if (std::isinf(d)) {
    out += d > 0 ? "+Inf" : "-Inf";
    return;
  }
  std::string digits;
  int exp;
  ShortestDigits(d, digits, exp);
  if (std::signbit(d)) out.push_back('-');
  AppendFixed(out, digits, exp);
}

}  // namespace script
