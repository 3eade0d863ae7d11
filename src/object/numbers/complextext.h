// Text of complex values.
//
// Each part is written with the shortest round-trip digits in the general
// style with exponent threshold 6 (1e+06, 123456, 0.5, 1e-05) and never gets
// a ".0", unlike FormatFloat. A real part of +0.0 is left out entirely.
#pragma once

#include <string>

namespace object {

// One part: "inf", "-inf", "nan", "1", "-0", "1e+06", "1.5e-05".
void AppendComplexPart(std::string& out, double x);
// The whole value: "2j", "-0j", "(1+2j)", "(-0-0j)", "(1-infj)", "(1+nanj)".
void AppendComplex(std::string& out, double re, double im);
std::string FormatComplex(double re, double im);

}  // namespace object
