// The format-spec mini-language: format(), the fields of str.format and
// f-strings, and the numeric and text fields of % formatting all end here.
//
// A spec is parsed into a record, then the value is formatted either
// numerically (a sign-and-base prefix plus a body of digits, with '='
// padding between them) or as text. Integers are written from GMP so big
// ones are exact; floats through the C library's correctly rounded
// conversions (ties to even on the exact binary value). Widths are bounded
// before any padding is built, so a huge width is an error, not an
// allocation failure.
#include "object/text/format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "object/classes/class.h"
#include "object/numbers/complex.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/numbers/floatrepr.h"
#include "object/core/hooks.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "token/quote.h"

namespace object {

// A named namespace rather than an anonymous one: the library is built as
// a unity build, and these short names must not meet other files' helpers.
namespace formatspec {

constexpr int64_t kMaxWidth = int64_t{1} << 26;

struct Spec {
  int32_t fill = 0;
  char align = 0;
  char sign = 0;
  bool alt = false;
  bool zero = false;
  int64_t width = 0;
  char grouping = 0;
  bool hasPrecision = false;
  int64_t precision = 0;
  bool noType = false;
  bool zeroAlign = false;
  int32_t type = 0;
};

bool isAlign(int32_t c) { return c == '<' || c == '>' || c == '^' || c == '='; }

Error tooLarge() { return Err("ValueError", "Too many decimal digits in format string"); }

Result<Spec> parseSpec(std::string_view text) {
  // Specs are short and nearly always ASCII: those are read in place.
  int32_t ascii[32];
  std::vector<int32_t> wide;
  const int32_t* cp = ascii;
  size_t n = text.size();
  bool isAscii = n <= std::size(ascii);
  for (size_t k = 0; isAscii && k < n; k++) {
    isAscii = static_cast<unsigned char>(text[k]) < 0x80;
    ascii[k] = static_cast<unsigned char>(text[k]);
  }
  if (!isAscii) {
    DecodeUtf8(text, wide);
    cp = wide.data();
    n = wide.size();
  }
  Spec s;
  size_t i = 0;
  if (n >= 2 && isAlign(cp[1])) {
    s.fill = cp[0];
    s.align = char(cp[1]);
    i = 2;
  } else if (n >= 1 && isAlign(cp[0])) {
    s.align = char(cp[0]);
    i = 1;
  }
  if (i < n && (cp[i] == '+' || cp[i] == '-' || cp[i] == ' ')) s.sign = char(cp[i++]);
  if (i < n && cp[i] == '#') s.alt = true, i++;
  if (i < n && cp[i] == '0') {
    s.zero = true;
    if (s.fill == 0) s.fill = '0';
    if (s.align == 0) s.align = '=', s.zeroAlign = true;
    i++;
  }
  for (; i < n && cp[i] >= '0' && cp[i] <= '9'; i++) {
    s.width = s.width * 10 + (cp[i] - '0');
    if (s.width > kMaxWidth) return tooLarge();
  }
  if (i < n && (cp[i] == ',' || cp[i] == '_')) s.grouping = char(cp[i++]);
  if (i < n && cp[i] == '.') {
    s.hasPrecision = true;
    for (i++; i < n && cp[i] >= '0' && cp[i] <= '9'; i++) {
      s.precision = s.precision * 10 + (cp[i] - '0');
      if (s.precision > kMaxWidth) return tooLarge();
    }
  }
  if (i < n) s.type = cp[i++];
  if (i < n) return Err("ValueError", "invalid format spec " + token::Quote(text));
  if (s.fill == 0) s.fill = ' ';
  return s;
}

std::string signStr(bool negative, char sign) {
  if (negative) return "-";
  if (sign == ' ') return " ";
  if (sign == '+') return "+";
  return "";
}

int64_t codePoints(std::string_view s) {
  int64_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

std::string groupDigits(const std::string& digits, char sep, size_t size) {
  size_t dot = digits.find('.');
  std::string head = digits.substr(0, dot), tail = dot == std::string::npos ? "" : digits.substr(dot);
  if (head.size() <= size) return digits;
  std::string out;
  size_t first = head.size() % size;
  if (first) out = head.substr(0, first);
  for (size_t i = first; i < head.size(); i += size) {
    if (!out.empty()) out += sep;
    out += head.substr(i, size);
  }
  return out + tail;
}

std::string groupPad(const std::string& digits, char sep, size_t size, int64_t target) {
  int64_t n = int64_t(digits.size());
  while (n + (n - 1) / int64_t(size) < target) n++;
  return groupDigits(std::string(size_t(n) - digits.size(), '0') + digits, sep, size);
}

std::string pad(std::string prefix, std::string body, const Spec& s) {
  int64_t n = codePoints(prefix) + codePoints(body);
  if (s.width <= n) {
    if (prefix.empty()) return body;
    return prefix += body;
  }
  char one[4];
  size_t oneLen = 1;
  if (s.fill < 0x80) {
    one[0] = char(s.fill);
  } else {
    std::string enc;
    AppendUtf8(enc, s.fill);
    oneLen = enc.size();
    std::memcpy(one, enc.data(), oneLen);
  }
  int64_t k = s.width - n;
  int64_t before = 0, between = 0, after = 0;
  switch (s.align) {
    case '=': between = k; break;
    case '>': before = k; break;
    case '^': before = k / 2, after = k - k / 2; break;
    default: after = k; break;
  }
  std::string out;
  out.reserve(prefix.size() + body.size() + size_t(k) * oneLen);
  auto fill = [&](int64_t m) {
    if (oneLen == 1) out.append(size_t(m), one[0]);
    else for (int64_t i = 0; i < m; i++) out.append(one, oneLen);
  };
  fill(before);
  out += prefix;
  fill(between);
  out += body;
  fill(after);
  return out;
}

std::string truncate(const std::string& text, int64_t n) {
  size_t i = 0;
  for (int64_t seen = 0; i < text.size(); i++) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == n) break;
      seen++;
    }
  }
  return text.substr(0, i);
}

struct Parts {
  std::string prefix, body;
};

Result<Parts> intBody(const Value& v, const Spec& s) {
  if (s.type == 'c') {
    if (auto* str = v.dyn<Str>()) {
      if (str->RuneLen() != 1) return Err("TypeError", "%c requires int or char");
      return Parts{"", std::string(str->view())};
    }
    int64_t n = -1;
    if (v.IsSmallInt()) n = v.AsSmallInt();
    else if (v.IsBool()) n = v.AsBool();
    else if (!v.IsInt()) return Err("ValueError", "cannot format " + std::string(TypeName(v)) + " as integer");
    std::string out;
    AppendUtf8(out, n < 0 || n > 0x10FFFF ? 0xFFFD : int32_t(n));
    return Parts{"", out};
  }
  if (!v.IsInt() && !v.IsBool()) return Err("ValueError", "cannot format " + std::string(TypeName(v)) + " as integer");
  int base = 10;
  size_t group = 3;
  const char* basePrefix = "";
  switch (s.type) {
    case 'b': base = 2, group = 4, basePrefix = "0b"; break;
    case 'o': base = 8, group = 4, basePrefix = "0o"; break;
    case 'x': base = 16, group = 4, basePrefix = "0x"; break;
    case 'X': base = -16, group = 4, basePrefix = "0X"; break;
    default: break;
  }
  bool negative;
  std::string digits;
  if (v.IsBool() || v.IsSmallInt()) {
    // Inline ints (and bools) are written without a trip through GMP.
    int64_t n = v.IsBool() ? int64_t{v.AsBool()} : v.AsSmallInt();
    negative = n < 0;
    uint64_t mag = negative ? uint64_t{0} - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    char buf[72];
    auto r = std::to_chars(buf, buf + sizeof buf, mag, base < 0 ? -base : base);
    digits.assign(buf, r.ptr);
    if (base < 0)
      for (char& c : digits) c = char(std::toupper(static_cast<unsigned char>(c)));
  } else {
    Mpz z;
    IntToMpz(v, z);
    negative = mpz_sgn(z.get()) < 0;
    mpz_abs(z, z);
    digits.assign(mpz_sizeinbase(z, base < 0 ? -base : base) + 2, '\0');
    mpz_get_str(digits.data(), base, z);
    digits.resize(std::strlen(digits.c_str()));
  }
  Parts p{signStr(negative, s.sign) + (s.alt ? basePrefix : ""), ""};
  if (s.grouping) {
    if (s.zero && s.align == '=') p.body = groupPad(digits, s.grouping, group, s.width - codePoints(p.prefix));
    else p.body = groupDigits(digits, s.grouping, group);
  } else {
    p.body = std::move(digits);
  }
  return p;
}

// The text of a >= 0 rounded to `places` decimals, as printf's "%.*f"
// writes it (the exact binary value rounded, ties to even), for the values
// a report shows: a = M * 2^E exactly, so a * 10^places is M * 10^places
// (at most 2^117) shifted by E, rounded on the bits shifted out. Answers
// the length written into out (at least 64 bytes), or 0 when the value or
// the places are outside that range (the caller then asks the library).
size_t fixedPlaces(double a, int places, char* out) {
  static constexpr uint64_t kPow10[] = {1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL,
                                        10000000ULL, 100000000ULL, 1000000000ULL, 10000000000ULL,
                                        100000000000ULL, 1000000000000ULL, 10000000000000ULL,
                                        100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL,
                                        100000000000000000ULL, 1000000000000000000ULL};
  if (places < 0 || places > 18 || !(a < 1e18 / double(kPow10[places]))) return 0;
  uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  int biased = int(bits >> 52);  // the sign bit is clear
  uint64_t mant = bits & ((uint64_t{1} << 52) - 1);
  if (biased != 0) mant |= uint64_t{1} << 52;  // else a subnormal (or zero)
  int shift = 1075 - (biased != 0 ? biased : 1);  // a = mant * 2^-shift
  unsigned __int128 scaled = static_cast<unsigned __int128>(mant) * kPow10[places];
  uint64_t n;
  if (shift <= 0) {
    n = static_cast<uint64_t>(scaled << -shift);  // a < 1e18 keeps this within 64 bits
  } else if (shift >= 120) {
    n = 0;  // below half a unit of the last place: scaled < 2^117 <= 2^(shift - 1)
  } else {
    unsigned __int128 q = scaled >> shift;
    unsigned __int128 rest = scaled - (q << shift);
    unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (q & 1))) ++q;
    n = static_cast<uint64_t>(q);
  }
  char digits[24];
  auto r = std::to_chars(digits, digits + sizeof digits, n);
  size_t nd = size_t(r.ptr - digits);
  size_t whole = nd > size_t(places) ? nd - size_t(places) : 0;
  char* w = out;
  if (whole == 0) {
    *w++ = '0';
  } else {
    std::memcpy(w, digits, whole);
    w += whole;
  }
  if (places > 0) {
    *w++ = '.';
    for (size_t z = nd; z < size_t(places); ++z) *w++ = '0';
    std::memcpy(w, digits + whole, nd - whole);
    w += nd - whole;
  }
  return size_t(w - out);
}

// printf's "%.*f", "%.*e" or "%.*g" (or their capitals, the last letter of
// fmt) of one float. std::to_chars gives printf's exact digits and
// rounding, without printf's format parsing and multi-precision division.
std::string printf1(const char* fmt, int64_t precision, double x) {
  char conv = fmt[std::strlen(fmt) - 1];
  char lower = static_cast<char>(conv | 0x20);
  if (lower == 'f' && x >= 0) {
    char fixed[64];
    if (size_t n = fixedPlaces(x, int(precision), fixed)) return std::string(fixed, n);
  }
  std::chars_format form = lower == 'f'   ? std::chars_format::fixed
                           : lower == 'e' ? std::chars_format::scientific
                                          : std::chars_format::general;
  // The largest finite double has 309 integer digits; sign, point and
  // exponent need a few more. The usual few places are written on the
  // stack, so the text is the one allocation (none when it is short).
  const size_t need = size_t(precision) + 330;
  char small[400];
  std::unique_ptr<char[]> big;
  char* out = need <= sizeof small ? small : (big = std::make_unique<char[]>(need)).get();
  auto r = std::to_chars(out, out + need, x, form, int(precision));
  std::string buf(out, r.ptr);
  if (conv != lower)
    for (char& c : buf) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return buf;
}

// The exponent notation's exponent, read from its text.
int exponentOf(const std::string& e) { return std::atoi(e.c_str() + e.find_first_of("eE") + 1); }

std::string stripZeros(std::string mantissa) {
  if (mantissa.find('.') == std::string::npos) return mantissa;
  while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
  if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  return mantissa.empty() ? "0" : mantissa;
}

std::string altGeneral(double a, int64_t p, bool upper, bool noType) {
  std::string e = printf1(upper ? "%.*E" : "%.*e", p - 1, a);
  int exp = exponentOf(e);
  if (exp < -4 || exp >= p) return e;
  if (noType && p - 1 - exp <= 0) return e;
  return printf1("%.*f", p - 1 - exp, a);
}

Parts floatBody(double x, Spec s) {
  bool negative = std::signbit(x) && !std::isnan(x);
  double a = std::fabs(x);
  int32_t t = s.type;
  bool upper = t == 'E' || t == 'F' || t == 'G';
  std::string sign = signStr(negative, s.sign);
  if (std::isnan(a) || std::isinf(a)) {
    std::string body = std::isnan(a) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
    if (t == '%') body += '%';
    return Parts{std::move(sign), std::move(body)};
  }
  int64_t prec = s.hasPrecision ? s.precision : 6;
  std::string body;
  if (t == 'f' || t == 'F') {
    body = printf1("%.*f", prec, a);
  } else if (t == 'e' || t == 'E') {
    body = printf1(t == 'e' ? "%.*e" : "%.*E", prec, a);
  } else if (t == '%') {
    body = printf1("%.*f", prec, a * 100) + "%";
  } else if (s.noType && !s.hasPrecision) {
    body = FormatFloat(a);
  } else {
    int64_t p = prec == 0 ? 1 : prec;
    if (s.alt) {
      body = altGeneral(a, p, upper, s.noType);
    } else {
      body = printf1(upper ? "%.*G" : "%.*g", p, a);
      if (s.noType && body.find_first_of(".eE") == std::string::npos) {
        if (int64_t(body.size()) < p) {
          body += ".0";
        } else {
          std::string e = printf1("%.*e", p - 1, a);
          size_t at = e.find('e');
          body = stripZeros(e.substr(0, at)) + e.substr(at);
        }
      }
    }
  }
  if (s.alt && body.find('.') == std::string::npos) {
    size_t at = body.find_first_of("eE%");
    if (at == std::string::npos) body += '.';
    else body.insert(at, ".");
  }
  if (s.grouping) {
    size_t run = 0;
    while (run < body.size() && body[run] >= '0' && body[run] <= '9') run++;
    std::string head = body.substr(0, run), rest = body.substr(run);
    if (s.zero && s.align == '=')
      head = groupPad(head, s.grouping, 3, s.width - codePoints(sign) - codePoints(rest));
    else
      head = groupDigits(head, s.grouping, 3);
    body = head + rest;
  }
  return Parts{std::move(sign), std::move(body)};
}

// The fields of a typical report (an int, a float under 'f', or a str, with
// at most a fill, an alignment, a sign, a width and a precision) written
// straight onto the output, without the prefix and body texts of the
// general path; false, with nothing written, for every other field. Widths
// and precisions are small here, so the digits fit a buffer on the stack.
bool simpleField(std::string& out, const Value& v, const Spec& s) {
  if (s.grouping || s.alt || s.fill >= 0x80 || s.width > 256) return false;
  char buf[128];
  std::string_view body;
  char sign = 0;
  bool numeric = true;
  if (v.IsSmallInt() && (s.type == 0 || s.type == 'd') && !s.hasPrecision) {
    int64_t n = v.AsSmallInt();
    uint64_t mag = n < 0 ? uint64_t{0} - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    auto r = std::to_chars(buf, buf + sizeof buf, mag);
    body = std::string_view(buf, size_t(r.ptr - buf));
    sign = n < 0 ? '-' : s.sign == '+' || s.sign == ' ' ? s.sign : 0;
  } else if (v.IsFloat() && (s.type == 'f' || s.type == 'F') && s.precision <= 40) {
    double x = v.AsFloat();
    if (!std::isfinite(x)) return false;
    int places = int(s.hasPrecision ? s.precision : 6);
    size_t len = fixedPlaces(std::fabs(x), places, buf);
    if (len == 0) {
      auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, places);
      if (r.ec != std::errc()) return false;
      len = size_t(r.ptr - buf);
    }
    body = std::string_view(buf, len);
    sign = std::signbit(x) ? '-' : s.sign == '+' || s.sign == ' ' ? s.sign : 0;
  } else if (auto* str = v.dyn<Str>(); str && (s.type == 0 || s.type == 's') && !s.hasPrecision && s.align != '=') {
    body = str->view();
    numeric = false;
  } else {
    return false;
  }
  int64_t n = (sign != 0) + (numeric ? int64_t(body.size()) : codePoints(body));
  int64_t k = s.width > n ? s.width - n : 0;
  char align = s.align ? s.align : numeric ? '>' : '<';
  size_t before = size_t(align == '>' ? k : align == '^' ? k / 2 : 0);
  size_t between = size_t(align == '=' ? k : 0);
  // One growth of the output, filled, then the sign and body put in place.
  size_t at = out.size();
  out.append(size_t(k) + (sign != 0) + body.size(), char(s.fill));
  char* w = out.data() + at + before;
  if (sign) *w++ = sign;
  std::memcpy(w + between, body.data(), body.size());
  return true;
}

Result<std::string> formatComplex(const Complex& c, std::string_view text) {
  if (text.empty()) return Repr(Value(static_cast<Obj*>(const_cast<Complex*>(&c))));
  Spec s = TRY(parseSpec(text));
  std::string body;
  if (s.type == 0) {
    body = Repr(Value(static_cast<Obj*>(const_cast<Complex*>(&c))));
  } else if (s.type == 'e' || s.type == 'f' || s.type == 'g' || s.type == 'E' || s.type == 'F' || s.type == 'G') {
    Spec part = s;
    part.fill = ' ', part.align = 0, part.width = 0, part.zero = false;
    Parts re = floatBody(c.re, part);
    part.sign = '+';
    Parts im = floatBody(c.im, part);
    body = re.prefix + re.body + im.prefix + im.body + "j";
  } else {
    std::string t;
    AppendUtf8(t, s.type);
    return Err("ValueError", "Unknown format code '" + t + "' for object of type 'complex'");
  }
  if (s.align == 0) s.align = '>';
  return pad("", std::move(body), s);
}

std::string displayOf(const Value& v) {
  auto d = DisplayErr(v);
  return d.ok() ? d.take_value() : std::string();
}

}  // namespace formatspec

using namespace formatspec;

Result<std::string> FormatValue(const Value& value, std::string_view text) {
  std::string out;
  TRY(FormatAppend(out, value, text));
  return out;
}

Result<void> FormatAppend(std::string& out, const Value& value, std::string_view text) {
  // The commonest field, "{}" of an int or a str, without reading a spec.
  if (text.empty()) {
    if (value.IsSmallInt()) {
      char buf[24];
      auto r = std::to_chars(buf, buf + sizeof buf, value.AsSmallInt());
      out.append(buf, size_t(r.ptr - buf));
      return Ok();
    }
    if (auto* str = value.dyn<Str>()) {
      out += str->view();
      return Ok();
    }
  }
  Value v = value;
  if (auto* inst = v.dyn<Instance>()) {
    if (const Value* fn = hooks().call ? ClassLookup(inst->cls(), "__format__") : nullptr) {
      Value call_args[2] = {v, Value(NewStr(text))};
      Value r = TRY(hooks().call(*fn, call_args));
      auto* s = r.dyn<Str>();
      if (s == nullptr) return Err("TypeError", "__format__ must return str, not " + std::string(TypeName(r)));
      out += s->view();
      return Ok();
    }
    if (!inst->payload.IsNone()) v = inst->payload;
  }
  if (auto* c = v.dyn<Complex>()) {
    out += TRY(formatComplex(*c, text));
    return Ok();
  }
  Spec s = TRY(parseSpec(text));
  if (simpleField(out, v, s)) return Ok();
  Parts parts;
  bool numeric = true;
  switch (s.type) {
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case '%': {
      double x;
      if (!AsFloat(v, x)) return Err("ValueError", "cannot format " + std::string(TypeName(v)) + " as a number");
      parts = floatBody(x, s);
      break;
    }
    case 'b': case 'c': case 'd': case 'o': case 'x': case 'X':
      parts = TRY(intBody(v, s));
      break;
    case 's':
      parts.body = v.Is(Kind::Str) ? v.as<Str>()->value() : displayOf(v);
      if (s.hasPrecision) parts.body = truncate(parts.body, s.precision);
      numeric = false;
      break;
    default:
      if (v.IsInt() || (v.IsBool() && !text.empty())) {
        parts = TRY(intBody(v, s));
      } else if (v.IsFloat()) {
        Spec g = s;
        g.type = 'g';
        g.noType = true;
        parts = floatBody(v.AsFloat(), g);
      } else {
        parts.body = v.Is(Kind::Str) ? v.as<Str>()->value() : displayOf(v);
        if (s.hasPrecision) parts.body = truncate(parts.body, s.precision);
        numeric = false;
      }
  }
  if (s.align == 0) s.align = numeric ? '>' : '<';
  if (!numeric && s.align == '=') {
    if (!s.zeroAlign) return Err("ValueError", "'=' alignment not allowed in string format specifier");
    s.align = '<';
  }
  out += pad(std::move(parts.prefix), std::move(parts.body), s);
  return Ok();
}

std::string AsciiRepr(const Value& v) {
  auto r = ReprErr(v);
  if (r.is_error()) return "";
  std::vector<int32_t> cp;
  DecodeUtf8(r.value(), cp);
  std::string out;
  char buf[16];
  for (int32_t c : cp) {
    if (c <= 0x7F) {
      out += char(c);
      continue;
    }
    if (c <= 0xFF) std::snprintf(buf, sizeof buf, "\\x%02x", unsigned(c));
    else if (c <= 0xFFFF) std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
    else std::snprintf(buf, sizeof buf, "\\U%08x", unsigned(c));
    out += buf;
  }
  return out;
}

}  // namespace object
