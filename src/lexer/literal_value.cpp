/*
 * Converts number text in two ways: both integer converters first split off the base prefix
 * through one helper, while floats try from_chars and fall back to strtod_l when it reports an
 * error.
 */
#include "lexer/literal_value.h"

#include <charconv>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace lexer {

IntDigits SplitIntLiteral(std::string_view text) {
  if (text.size() > 2 && text[0] == '0') {
    // Setting bit 0x20 folds case, so "0X1F" gives base 16 and "1F", a view into the caller's
    // text.
    switch (text[1] | 0x20) {
      case 'x': return {16, text.substr(2)};
      case 'o': return {8, text.substr(2)};
      case 'b': return {2, text.substr(2)};
      default: break;
    }
  }
  return {10, text};
}

std::optional<int64_t> IntLiteralToInt64(std::string_view text) {
  IntDigits d = SplitIntLiteral(text);
  uint64_t v = 0;
  auto [ptr, ec] = std::from_chars(d.digits.data(), d.digits.data() + d.digits.size(), v, d.base);
  // 9223372036854775808 parses as uint64 but exceeds INT64_MAX, so it gives nullopt too.
  if (ec != std::errc() || ptr != d.digits.data() + d.digits.size() || v > uint64_t(INT64_MAX)) return std::nullopt;
  return int64_t(v);
}

void IntLiteralToMpz(std::string_view text, mpz_t out) {
  IntDigits d = SplitIntLiteral(text);
  // mpz_set_str needs a terminating NUL, which a view does not promise.
  std::string z(d.digits);
  mpz_set_str(out, z.c_str(), d.base);
}

double FloatLiteralToDouble(std::string_view text) {
  double v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec == std::errc() && ptr == text.data() + text.size()) return v;
  // Out of range: strtod saturates to infinity or underflows to zero. The C
  // locale keeps "." the decimal point whatever locale the process has set.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
  std::string z(text);
  return strtod_l(z.c_str(), nullptr, c_locale);
}

}  // namespace lexer
