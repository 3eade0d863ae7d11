// Values of number tokens. The lexer keeps a literal's text (without
// underscores) and the parser converts it with these helpers: an INT fits
// int64 or goes to GMP for a BigInt; FLOAT and IMAG texts become correctly
// rounded doubles. Texts are assumed to come from the lexer, so they are
// well formed.
#pragma once

#include <gmp.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace lexer {

// An INT text's base (10, 16, 8 or 2) and its digits after any prefix.
struct IntDigits {
  int base;
  std::string_view digits;
};
IntDigits SplitIntLiteral(std::string_view text);

// The INT text's value when it fits int64, else nullopt.
std::optional<int64_t> IntLiteralToInt64(std::string_view text);

// Sets `out` (initialised by the caller) to the INT text's value, any size.
void IntLiteralToMpz(std::string_view text, mpz_t out);

// The value of a FLOAT text, or of an IMAG text's imaginary part, rounded
// to nearest; too large gives infinity, too small zero.
double FloatLiteralToDouble(std::string_view text);

}  // namespace lexer
