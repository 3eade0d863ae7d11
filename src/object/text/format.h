// The format-spec mini-language: format(value, spec), hex/oct/bin, and the
// text of ascii().
#pragma once

#include <string>
#include <string_view>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// The formatted text of a value under a format spec ("" for str()-like
// output): an instance's __format__, else the built-in presentations.
Result<std::string> FormatValue(const Value& v, std::string_view spec);
// The same text appended to out (f-strings, str.format and % build their
// result in one buffer); out is unchanged on an error.
Result<void> FormatAppend(std::string& out, const Value& v, std::string_view spec);

// The representation with every code point above 0x7F escaped (\xhh,
// \uhhhh, \Uhhhhhhhh); a failing representation gives the empty text.
std::string AsciiRepr(const Value& v);

}  // namespace object
