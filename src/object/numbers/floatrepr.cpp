// Float text: shortest round-trip digits in fixed form inside [1e-4, 1e16),
// exponent form outside, and ".0" appended when the text would otherwise
// read as an integer.
#include "object/numbers/floatrepr.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace object {

void AppendFloat(std::string& out, double f) {
  if (std::isnan(f)) {
    out += "nan";
    return;
  }
  if (std::isinf(f)) {
    out += f > 0 ? "inf" : "-inf";
    return;
  }
  char buf[64];
  double mag = std::fabs(f);
  bool exponent = f != 0 && (mag < 1e-4 || mag >= 1e16);
  auto r = std::to_chars(buf, buf + sizeof buf, f,
                         exponent ? std::chars_format::scientific : std::chars_format::fixed);
  size_t n = static_cast<size_t>(r.ptr - buf);
  out.append(buf, n);
  // Exponent texts always hold an "e", so only fixed integers need ".0".
  if (!exponent && std::memchr(buf, '.', n) == nullptr) out += ".0";
}

std::string FormatFloat(double f) {
  std::string s;
  AppendFloat(s, f);
  return s;
}

}  // namespace object
