// The number scanner: reads one numeric literal, checks it and appends an
// INT, FLOAT or IMAG token holding the literal's text without underscores.
// Values are computed later (literal_value.h), so the scanner only decides
// where a literal ends and whether it is well formed.
//
// A digit run scans with a wide class and the digits are validated
// afterwards, so "0o8" reports the invalid digit '8' instead of ending the
// literal after "0o".
#include "lexer/chars.h"
#include "lexer/scanner.h"

namespace lexer {

using object::Ok;
using object::Status;
using token::Type;

namespace {

std::string WithoutUnderscores(std::string s) {
  std::erase(s, '_');
  return s;
}

}  // namespace

template <class Class>
bool Scanner::ScanDigits(Class in_class) {
  if (!in_class(Cur())) return false;
  for (;;) {
    if (in_class(Cur())) {
      Advance();
    } else if (Cur() == '_' && in_class(Peek(1))) {
      Advance(2);
    } else {
      return true;
    }
  }
}

bool Scanner::ExponentAhead() const {
  char32_t n = Peek(1);
  return IsDigit(n) || ((n == '+' || n == '-') && IsDigit(Peek(2)));
}

// After a literal: a keyword right behind it ("1if") is allowed with a
// warning; any other identifier character makes the literal invalid.
Status Scanner::EndNumber(std::string_view kind, int64_t line, int64_t col) {
  if (!IsNameStart(Cur())) return Ok();
  size_t end = pos_;
  while (end < n_ && (IsNameStart(src_[end]) || IsDigit(src_[end]))) ++end;
  if (token::Keyword(Text(pos_, end))) {
    if (ctx_.number_warn) return ctx_.number_warn(kind, ctx_.source_name, line, col);
    return Ok();
  }
  return ErrAt("invalid " + std::string(kind) + " literal", line, col);
}

Status Scanner::LexNumber(int64_t line, int64_t col) {
  const size_t start = pos_;
  const char32_t x = Peek(1) | 0x20;
  if (Cur() == '0' && (x == 'x' || x == 'o' || x == 'b')) {
    std::string_view base = x == 'x' ? "hexadecimal" : x == 'o' ? "octal" : "binary";
    auto scan_class = [x](char32_t c) { return x == 'x' ? IsHexDigit(c) : IsDigit(c); };
    auto valid = [x](char32_t c) {
      return x == 'x' ? IsHexDigit(c) : x == 'o' ? (c >= '0' && c <= '7') : (c == '0' || c == '1');
    };
    Advance(2);
    if (Cur() == '_' && scan_class(Peek(1))) Advance();
    const size_t digits = pos_;
    if (!ScanDigits(scan_class) || Cur() == '_') return ErrAt("invalid " + std::string(base) + " literal", line, col);
    for (size_t i = digits; i < pos_; ++i) {
      char32_t c = src_[i];
      if (c != '_' && !valid(c)) {
        return ErrAt("invalid digit '" + std::string(1, char(c)) + "' in " + std::string(base) + " literal", line,
                     col);
      }
    }
    TRY(EndNumber(base, line, col));
    Emit(Type::Int, WithoutUnderscores(Text(start, pos_)), line, col);
    return Ok();
  }

  if (IsDigit(Cur())) ScanDigits(IsDigit);
  const char32_t d = Cur();
  if (d == '.') {
    Advance();
    if (IsDigit(Cur())) ScanDigits(IsDigit);
  }
  bool is_float = d == '.';
  if ((Cur() == 'e' || Cur() == 'E') && ExponentAhead()) {
    Advance();
    if (Cur() == '+' || Cur() == '-') Advance();
    ScanDigits(IsDigit);
    is_float = true;
  }
  if (Cur() == '_') return ErrAt("invalid decimal literal", line, col);
  std::string text = WithoutUnderscores(Text(start, pos_));
  if (Cur() == 'j' || Cur() == 'J') {
    Advance();
    TRY(EndNumber("imaginary", line, col));
    Emit(Type::Imag, std::move(text), line, col);
    return Ok();
  }
  TRY(EndNumber("decimal", line, col));
  if (is_float) {
    Emit(Type::Float, std::move(text), line, col);
    return Ok();
  }
  if (text.size() > 1 && text[0] == '0' && text.find_first_not_of('0') != std::string::npos) {
    return ErrAt(
        "leading zeros in decimal integer literals are not permitted; use an 0o prefix for octal integers", line,
        col);
  }
  Emit(Type::Int, std::move(text), line, col);
  return Ok();
}

}  // namespace lexer
