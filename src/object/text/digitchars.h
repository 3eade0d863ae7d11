// The digit rule of str.isdigit.
//
// isdigit accepts decimal digits and also the digits that are not decimal
// (Numeric_Type Digit: superscripts, circled and parenthesised digits), but
// not other numerals (½ has Numeric_Type Numeric). The table of the latter
// is derived from ICU's Unicode 15.0 data on first use.
#pragma once

#include <cstdint>

namespace object {

// Numeric_Type is Digit (not Decimal): ², ①, ⁰.
bool IsDigitChar(int32_t cp);
// isdigit's test of one code point: 0-9 up to U+00FF, category Nd above, or
// IsDigitChar.
bool IsDigitRune(int32_t cp);

}  // namespace object
