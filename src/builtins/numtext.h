// Number text: the readers behind int(), float(), complex() and
// float.fromhex(). Internal to src/builtins.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "object/core/result.h"
#include "object/operators/truth.h"
#include "object/core/value.h"

namespace builtins {

// The text with Unicode white space removed from both ends and every
// non-ASCII decimal digit replaced by its ASCII digit.
std::string trimAndNormalise(std::string_view text);
// Replaces non-ASCII decimal digits by ASCII ones; ASCII text unchanged.
std::string normDigits(std::string_view text);
// Every underscore has an ASCII letter or digit on both sides.
bool validUnderscores(std::string_view text);

// int(text, base): an Int, or nullopt when the text is no integer in that
// base (the caller words the error). base is 0 or 2..36.
std::optional<object::Value> parseIntText(std::string_view text, int base);
// A float literal (decimal, hexadecimal with exponent, inf, nan) with
// single underscores between digits; nullopt when malformed.
std::optional<double> parseFloatLiteral(std::string_view text);
// The common float() text, checked and read in place: ASCII digits, '.',
// an exponent and signs, nothing else (no blanks, underscores, inf or nan),
// correctly rounded by from_chars. nullopt for anything else, including
// what is out of the double's range, so the general reader decides.
std::optional<double> plainDecimalFloat(std::string_view text);
// complex() of a string.
object::Result<object::ComplexParts> parseComplex(std::string_view text);
// float.fromhex() of a string.
object::Result<double> parseHexFloat(std::string_view text);

}  // namespace builtins
