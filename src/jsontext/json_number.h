// The number policy at the host boundary: how every number that crosses
// between the application and the host is written as JSON.
//
// Numbers travel as doubles. A finite double is written with the shortest
// digits that read back as the same value: plain decimals, whole values
// without a fraction, exponent form ("1e-7", "1e+21") below 1e-6 and from
// 1e21 up; negative zero as "-0". An integer is written with its own digits
// while a double holds it exactly (|n| <= 2^53) and is rounded to a double
// beyond that. JSON has no NaN or infinities: a number that is not finite,
// or an integer too large for a double, is written as null.
#pragma once

#include <cstdint>
#include <string>

namespace jsontext {

// Appends d as a JSON number, or null when it is not finite.
void WriteJsonNumber(std::string& out, double d);

// Appends n by the policy above; `exact` writes every digit (for values
// echoed back unchanged, such as request ids).
void WriteJsonInteger(std::string& out, int64_t n, bool exact = false);
void WriteJsonUnsigned(std::string& out, uint64_t n, bool exact = false);

// The shortest digits of d in plain decimal notation, never an exponent
// (1e21 as a 1 and twenty-one zeros); "-0" for negative zero, "NaN",
// "+Inf" and "-Inf" for the non-finite values. Not JSON: the text form of
// numbers the forms runtime stores as control text.
void WritePlainNumber(std::string& out, double d);

}  // namespace jsontext
