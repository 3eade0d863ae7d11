// Reading numbers from text.
//
// Each reader checks the language's grammar itself and only then hands the
// cleaned digits to the C library (strtod, correctly rounded, for floats)
// or to GMP (integers beyond int64), so nothing the C readers would accept
// on their own (leading blanks, "-nan", hexadecimal integers in strtod)
// slips through. The usual float() text (plain ASCII decimal) is read in
// place by from_chars, as correctly rounded as strtod, with no copies.
#include "builtins/numtext.h"

#include <unicode/uchar.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "object/numbers/int.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

// Takes a code point, not a byte: 0x85 and 0xA0 also occur inside UTF-8 sequences, so callers pass
// decoded runes or bytes of text already found to be ASCII.
bool isUnicodeSpace(int32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int digitValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  // 99 is above the largest base, 36, so the `>= base` test in parseIntText refuses such
  // characters without a case of its own.
  return 99;
}

// The prefix must be lower-case ASCII letters, because setting bit 0x20 folds the text's side
// alone.
bool startsWithFold(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); i++)
    if ((s[i] | 0x20) != prefix[i]) return false;
  return true;
}

bool equalsFold(std::string_view s, std::string_view word) { return s.size() == word.size() && startsWithFold(s, word); }

// Digits (per `isD`) with at most one '.' and at least one digit; single
// underscores between two digits (or, when `afterPrefix`, also first).
bool mantissa(std::string_view s, bool (*isD)(char), bool afterPrefix) {
  bool seenDot = false, anyDigit = false;
  for (size_t i = 0; i < s.size(); i++) {
    char c = s[i];
    if (isD(c)) {
      anyDigit = true;
    } else if (c == '.') {
      if (seenDot) return false;
      seenDot = true;
    } else if (c == '_') {
      // With afterPrefix an underscore may open the digits, as in "0x_1p0". A '.' is not a digit,
      // so "1_.5" is refused, and so is the doubled underscore of "1__0".
      bool before = i > 0 ? isD(s[i - 1]) : afterPrefix;
      bool after = i + 1 < s.size() && isD(s[i + 1]);
      if (!before || !after) return false;
    } else {
      return false;
    }
  }
  // Accepts "1." and ".5" but not "." or empty text.
  return anyDigit;
}

// [sign] digits, with underscores between digits.
bool exponent(std::string_view s) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  if (s.empty()) return false;
  // mantissa would let a '.' through, so it is ruled out separately: "1e2.5" is no number.
  return mantissa(s, isDigit, false) && s.find('.') == std::string_view::npos;
}

// Call this after the underscores have been checked, since their positions are lost here.
std::string withoutUnderscores(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '_') out += c;
  return out;
}

}  // namespace

std::string normDigits(std::string_view text) {
  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c < 0x80;
  if (ascii) return std::string(text);
  std::vector<int32_t> runes;
  DecodeUtf8(text, runes);
  std::string out;
  for (int32_t c : runes) {
    // Above U+00FF, a decimal digit of another script becomes its ASCII digit: U+0663,
    // Arabic-Indic three, becomes '3'. Other characters are written back as they were.
    if (c > 0xFF && u_charType(c) == U_DECIMAL_DIGIT_NUMBER) out += char('0' + u_charDigitValue(c));
    else AppendUtf8(out, c);
  }
  return out;
}

std::string trimAndNormalise(std::string_view text) {
  // ASCII text has no other spaces and no digits to map.
  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c < 0x80;
  if (ascii) {
    size_t a = 0, b = text.size();
    while (a < b && isUnicodeSpace(static_cast<unsigned char>(text[a]))) a++;
    while (b > a && isUnicodeSpace(static_cast<unsigned char>(text[b - 1]))) b--;
    return std::string(text.substr(a, b - a));
  }
  std::vector<int32_t> runes;
  DecodeUtf8(text, runes);
  // The bounds count code points, not bytes. Text made of blanks alone ends with a == b and gives
  // an empty string.
  size_t a = 0, b = runes.size();
  while (a < b && isUnicodeSpace(runes[a])) a++;
  while (b > a && isUnicodeSpace(runes[b - 1])) b--;
  std::string out;
  for (size_t i = a; i < b; i++) {
    int32_t c = runes[i];
    if (c > 0xFF && u_charType(c) == U_DECIMAL_DIGIT_NUMBER) out += char('0' + u_charDigitValue(c));
    else AppendUtf8(out, c);
  }
  return out;
}

bool validUnderscores(std::string_view s) {
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] != '_') continue;
    // Letters count as neighbours too, so "0x_ff" passes before its prefix is removed. "_1", "1_",
    // "1__2" and "+_1" fail.
    if (i == 0 || i + 1 >= s.size() || !isAlnum(s[i - 1]) || !isAlnum(s[i + 1])) return false;
  }
  return true;
}

namespace {

// An optional sign and ASCII decimal digits only, the common case of int()
// (digit strings of any length, as decimal arithmetic makes them): read
// without a normalised copy.
std::optional<Value> plainDecimal(std::string_view text) {
  size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // Empty text and a lone sign stop here, so text[0] can be read further down.
  if (i == text.size()) return std::nullopt;
  uint64_t mag = 0;
  bool fits = true;
  for (size_t k = i; k < text.size(); ++k) {
    // The subtraction is unsigned, so a character below '0' wraps to a huge number and the single
    // test `d > 9` catches both sides.
    unsigned d = static_cast<unsigned char>(text[k]) - '0';
    if (d > 9) return std::nullopt;
    // After an overflow mag is no longer updated or used, but the loop goes on, because the
    // remaining characters must still be checked as digits.
    fits = fits && !__builtin_mul_overflow(mag, uint64_t{10}, &mag) && !__builtin_add_overflow(mag, uint64_t{d}, &mag);
  }
  bool negative = text[0] == '-';
  if (fits && mag <= uint64_t(INT64_MAX)) return MakeInt(negative ? -int64_t(mag) : int64_t(mag));
  // The magnitude 9223372036854775808 has no positive int64, so it is matched apart and not
  // negated.
  if (fits && negative && mag == uint64_t(INT64_MAX) + 1) return MakeInt(INT64_MIN);
  Mpz z;
  // mpz_set_str needs a terminated string, which a view does not promise, and takes no leading
  // '+', so the digits are copied without the sign.
  mpz_set_str(z, std::string(text.substr(i)).c_str(), 10);
  if (negative) mpz_neg(z, z);
  return MakeBig(z);
}

}  // namespace

std::optional<Value> parseIntText(std::string_view text, int base) {
  // An empty answer from plainDecimal is not yet a refusal: blanks, underscores and digits of
  // other scripts are left to the general path below.
  if (base == 10)
    if (auto v = plainDecimal(text)) return v;
  std::string s = trimAndNormalise(text);
  if (!validUnderscores(s)) return std::nullopt;
  s = withoutUnderscores(s);
  std::string_view body = s;
  bool negative = false;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  // Reads body through the reference, so it sees the text after the sign was removed; "-0x1F"
  // therefore has a prefix.
  auto hasPrefix = [&](char letter) {
    return body.size() >= 2 && body[0] == '0' && (body[1] | 0x20) == letter;
  };
  // Base 0 lets the text choose: "0x1F" is read in base 16 as 31, "017" in base 8 as 15 and "17"
  // in base 10. The size test keeps a plain "0" decimal.
  if (base == 0) {
    if (hasPrefix('x')) base = 16, body.remove_prefix(2);
    else if (hasPrefix('o')) base = 8, body.remove_prefix(2);
    else if (hasPrefix('b')) base = 2, body.remove_prefix(2);
    else if (body.size() > 1 && body[0] == '0') base = 8, body.remove_prefix(1);
    else base = 10;
  } else if ((base == 16 && hasPrefix('x')) || (base == 8 && hasPrefix('o')) || (base == 2 && hasPrefix('b'))) {
    // A prefix is dropped just when it matches the given base. In base 16, "0b1" keeps its letters
    // and reads as the digits 0, b, 1, which is 177.
    body.remove_prefix(2);
  }
  if (body.empty()) return std::nullopt;
  // All digits are checked before any arithmetic, because the loop below stops at the first
  // overflow and the result of mpz_set_str is not looked at. A second sign fails here as well.
  for (char c : body)
    if (digitValue(c) >= base) return std::nullopt;
  // int64 first; GMP only when the value does not fit.
  uint64_t mag = 0;
  bool fits = true;
  for (char c : body) {
    if (__builtin_mul_overflow(mag, uint64_t(base), &mag) || __builtin_add_overflow(mag, uint64_t(digitValue(c)), &mag)) {
      // The partial magnitude is abandoned; GMP reads the whole body again from its start.
      fits = false;
      break;
    }
  }
  if (fits && mag <= uint64_t(INT64_MAX)) return MakeInt(negative ? -int64_t(mag) : int64_t(mag));
  if (fits && negative && mag == uint64_t(INT64_MAX) + 1) return MakeInt(INT64_MIN);
  Mpz z;
  mpz_set_str(z, std::string(body).c_str(), base);
  if (negative) mpz_neg(z, z);
  return MakeBig(z);
}

std::optional<double> plainDecimalFloat(std::string_view t) {
  if (t.empty() || t.size() > 64) return std::nullopt;
  // Letters other than the exponent's are turned away here, since from_chars would accept "inf"
  // and "nan".
  for (char c : t)
    if (!isDigit(c) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') return std::nullopt;
  const char* p = t.data();
  const char* end = p + t.size();
  // from_chars takes no leading '+', and must not then meet a second sign.
  if (*p == '+') ++p;
  // A '-' is fine as the first character but not after a skipped '+', so "-1" goes on while "+-1"
  // and "++1" stop.
  if (p == end || *p == '+' || (*p == '-' && p != t.data())) return std::nullopt;
  double d;
  auto [stop, ec] = std::from_chars(p, end, d, std::chars_format::general);
  // from_chars stops at the first character that does not fit, so "1.5.2" would give 1.5 if the
  // end were not compared.
  if (ec != std::errc() || stop != end) return std::nullopt;
  return d;
}

std::optional<double> parseFloatLiteral(std::string_view s) {
  // Compared before the sign is split off, so "+nan" and "-nan" do not match and later fail as
  // digits.
  if (equalsFold(s, "nan")) return std::nan("");
  std::string_view body = s;
  bool negative = false;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (equalsFold(body, "inf") || equalsFold(body, "infinity")) return negative ? -HUGE_VAL : HUGE_VAL;
  if (body.size() >= 2 && body[0] == '0' && (body[1] | 0x20) == 'x') {
    std::string_view rest = body.substr(2);
    size_t p = rest.find_first_of("pP");
    // The 'p' exponent is required in hexadecimal text: "0x1.8p1" is 1.5 times 2, or 3, while
    // "0x1.8" is malformed.
    if (p == std::string_view::npos) return std::nullopt;
    if (!mantissa(rest.substr(0, p), isHexDigit, true) || !exponent(rest.substr(p + 1))) return std::nullopt;
  } else {
    // Without an exponent e is npos, and substr then takes the whole body as the mantissa.
    size_t e = body.find_first_of("eE");
    std::string_view m = body.substr(0, e);
    if (!mantissa(m, isDigit, false)) return std::nullopt;
    if (e != std::string_view::npos && !exponent(body.substr(e + 1))) return std::nullopt;
  }
  // Built from s, not body, so that strtod sees the sign too.
  std::string clean = withoutUnderscores(s);
  errno = 0;
  // A value too large comes back as infinity, not as nullopt: "1e999" does so. parseComplex and
  // parseHexFloat test for that themselves.
  return std::strtod(clean.c_str(), nullptr);
}

Result<ComplexParts> parseComplex(std::string_view text) {
  Error malformed = Err("ValueError", "complex() arg is a malformed string");
  std::string s = trimAndNormalise(text);
  // trimAndNormalise also maps digits; complex text keeps them, so redo the
  // trimming alone when the text is not ASCII.
  if (s != text) {
    // ASCII text that had blanks around it comes here too and ends up with the same trimmed text.
    std::vector<int32_t> runes;
    DecodeUtf8(text, runes);
    size_t a = 0, b = runes.size();
    while (a < b && isUnicodeSpace(runes[a])) a++;
    while (b > a && isUnicodeSpace(runes[b - 1])) b--;
    s.clear();
    for (size_t i = a; i < b; i++) AppendUtf8(s, runes[i]);
  }
  if (!s.empty() && s.front() == '(') s.erase(0, 1);
  if (!s.empty() && s.back() == ')') s.pop_back();
  for (char& c : s)
    if (c == 'j' || c == 'J') c = 'i';
  // A unit with no number before it gets a 1, so "j" becomes "1i" and "1+j" becomes "1+1i".
  if (!s.empty() && s.back() == 'i' && (s.size() == 1 || s[s.size() - 2] == '+' || s[s.size() - 2] == '-'))
    s.insert(s.size() - 1, "1");
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') s = s.substr(1, s.size() - 2);
  // Infinity is accepted when spelled out but not when it comes from overflow, so "1e999" is
  // malformed. Testing !d first also guards part[0], as an empty part never parses.
  auto number = [&](std::string_view part) -> Result<double> {
    auto d = parseFloatLiteral(part);
    if (!d || (std::isinf(*d) && !startsWithFold(part.substr(part[0] == '+' || part[0] == '-'), "inf")))
      return malformed;
    return *d;
  };
  std::string_view v = s;
  if (v.empty()) return malformed;
  if (v.back() != 'i') return ComplexParts{TRY(number(v)), 0.0};
  v.remove_suffix(1);
  // The separator: the first '+' or '-' after the real part's own sign
  // that does not belong to an exponent.
  size_t sep = std::string_view::npos;
  // Starts at 1 to pass over the real part's sign. In "1e-5+2i" the '-' follows an 'e' and is
  // skipped, and the '+' splits the text into "1e-5" and "2".
  for (size_t i = 1; i < v.size(); i++) {
    if ((v[i] == '+' || v[i] == '-') && (v[i - 1] | 0x20) != 'e' && (v[i - 1] | 0x20) != 'p') {
      sep = i;
      break;
    }
  }
  // With no separator the whole text is the imaginary part, its sign included, as in "-3i".
  if (sep == std::string_view::npos) return ComplexParts{0.0, TRY(number(v))};
  std::string_view re = v.substr(0, sep), im = v.substr(sep + 1);
  double r = TRY(number(re));
  // The separator is not part of im, so a '-' is applied by negating the parsed value. A further
  // sign is refused here, as in "1--2i".
  if (v[sep] == '-') {
    if (!im.empty() && (im[0] == '+' || im[0] == '-')) return malformed;
    return ComplexParts{r, -TRY(number(im))};
  }
  // After a '+' just a second '+' is refused; "1+-2i" is read with imaginary part -2.
  if (!im.empty() && im[0] == '+') return malformed;
  return ComplexParts{r, TRY(number(im))};
}

Result<double> parseHexFloat(std::string_view text) {
  Error bad = Err("ValueError", "invalid hexadecimal floating-point string");
  std::vector<int32_t> runes;
  DecodeUtf8(text, runes);
  size_t a = 0, b = runes.size();
  while (a < b && isUnicodeSpace(runes[a])) a++;
  while (b > a && isUnicodeSpace(runes[b - 1])) b--;
  std::string s;
  // tolower is kept to ASCII, as it is not defined for arbitrary code points. The comparisons
  // below can then use lower case alone.
  for (size_t i = a; i < b; i++) AppendUtf8(s, runes[i] < 0x80 ? std::tolower(runes[i]) : runes[i]);
  bool negative = false;
  // The sign comes off so that a missing "0x" can go in front of the digits, and is put back
  // before parsing. A second sign would land behind the prefix and fail.
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  else if (!s.empty() && s[0] == '-') negative = true, s.erase(0, 1);
  if (s == "inf" || s == "infinity") return negative ? -HUGE_VAL : HUGE_VAL;
  if (s == "nan") return std::nan("");
  // Prefix and exponent are optional here but needed by parseFloatLiteral, so they are filled in:
  // "1.8" becomes "0x1.8p0", which is 1.5.
  if (s.rfind("0x", 0) != 0) s.insert(0, "0x");
  if (s.find('p') == std::string::npos) s += "p0";
  if (negative) s.insert(0, "-");
  auto d = parseFloatLiteral(s);
  // Infinity by name has already returned, so an infinite result means overflow, as with
  // "0x1p1024", and gets the same error as malformed text.
  if (!d || std::isinf(*d) || std::isnan(*d)) return bad;
  return *d;
}

}  // namespace builtins
