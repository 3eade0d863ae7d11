// Text of float values.
//
// FormatFloat is the one float text of the system: repr() and str() of a
// float, the default of the format mini-language and the JSON encoder all
// write floats through it, so they agree digit for digit. The digits are the
// shortest decimal that reads back as the same double (std::to_chars gives
// them directly), laid out in fixed form from 1e-4 up to 1e16 and in
// exponent form outside that band.
#pragma once

#include <string>

namespace object {

// "inf", "-inf", "nan", "0.1", "1e+16", "1e-05", "3.0", "-0.0".
std::string FormatFloat(double f);
void AppendFloat(std::string& out, double f);

}  // namespace object
