// Complex text: general-format parts built from the shortest scientific
// digits, so the switch to exponent form depends on the decimal exponent of
// the shortest digits, as the reader expects (1e6 -> 1e+06, 999999 stays).
#include "object/numbers/complextext.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace object {

void AppendComplexPart(std::string& out, double x) {
  if (std::isnan(x)) {
    out += "nan";
    return;
  }
  if (std::isinf(x)) {
    out += x > 0 ? "inf" : "-inf";
    return;
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  size_t n = static_cast<size_t>(r.ptr - buf);
  const char* e = static_cast<const char*>(std::memchr(buf, 'e', n));
  int exp = 0;
  if (e) std::from_chars(e + (e[1] == '+' ? 2 : 1), buf + n, exp);
  if (exp < -4 || exp >= 6) {
    out.append(buf, n);
    return;
  }
  r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  out.append(buf, static_cast<size_t>(r.ptr - buf));
}

void AppendComplex(std::string& out, double re, double im) {
  if (re == 0 && !std::signbit(re)) {
    AppendComplexPart(out, im);
    out += 'j';
    return;
  }
  out += '(';
  AppendComplexPart(out, re);
  // The sign bit decides, so -0.0 and a negative NaN print as "-".
  if (std::signbit(im)) {
    out += '-';
    im = -im;
  } else {
    out += '+';
  }
  AppendComplexPart(out, im);
  out += "j)";
}

std::string FormatComplex(double re, double im) {
  std::string s;
  AppendComplex(s, re, im);
  return s;
}

}  // namespace object
