// See json_number.h.
#include "jsontext/json_number.h"

#include <charconv>
#include <cmath>

namespace jsontext {
namespace {

// The shortest digits that read back as d (no sign, no point) and the
// decimal exponent of the first digit. to_chars in scientific form gives
// them; its fixed form would write a large double's exact value
// ("12345678901234567168") where the shortest digits padded with zeros
// ("12345678901234567000") are wanted.
void ShortestDigits(double d, std::string& digits, int& exp) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
  size_t e = sci.find('e');
  for (char c : sci.substr(0, e))
    if (c != '.') digits.push_back(c);
  std::string_view ex_text = sci.substr(e + 1);
  if (ex_text.starts_with('+')) ex_text.remove_prefix(1);
  exp = 0;
  std::from_chars(ex_text.data(), ex_text.data() + ex_text.size(), exp);
}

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

void AppendDigits(std::string& out, auto n) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, r.ptr);
}

constexpr uint64_t kExact = uint64_t{1} << 53;

}  // namespace

void WriteJsonNumber(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  std::string digits;
  int exp;
  ShortestDigits(d, digits, exp);
  if (std::signbit(d)) out.push_back('-');
  double a = std::fabs(d);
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

void WriteJsonInteger(std::string& out, int64_t n, bool exact) {
  uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  if (exact || magnitude <= kExact) AppendDigits(out, n);
  else WriteJsonNumber(out, static_cast<double>(n));
}

void WriteJsonUnsigned(std::string& out, uint64_t n, bool exact) {
  if (exact || n <= kExact) AppendDigits(out, n);
  else WriteJsonNumber(out, static_cast<double>(n));
}

void WritePlainNumber(std::string& out, double d) {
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

}  // namespace jsontext
