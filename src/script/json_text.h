// JSON text for the host's wire forms: the protocol lines of the server and
// the preview's state dump share these two writers, so both escape and
// format alike.
//
// Strings: quotation mark, backslash and control characters escaped (\n,
// \r, \t, \b, \f, else \u00XX); "<", ">", "&", U+2028 and U+2029 escaped so
// the text is safe inside HTML and JavaScript; invalid UTF-8 replaced by
// U+FFFD. Numbers: the shortest digits that read back as the same double,
// whole values without a fraction, exponent form ("1e-7", "1e+21") below
// 1e-6 and from 1e21 up.
#pragma once

#include <string>
#include <string_view>

namespace script {

// Appends `text` as a JSON string literal (quotes included).
void WriteJsonString(std::string& out, std::string_view text);

// Appends the shortest form of a finite double that reads back as the same
// value.
void WriteJsonNumber(std::string& out, double d);

// The shortest digits of d in plain decimal notation, never an exponent
// (1e21 as a 1 and twenty-one zeros); "-0" for negative zero, "NaN",
// "+Inf" and "-Inf" for the non-finite values.
void WritePlainNumber(std::string& out, double d);

}  // namespace script
