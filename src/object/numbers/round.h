// Rounding and the float-to-integer conversions behind round(), floor,
// ceil and trunc.
//
// Digit counts are bounded before anything is built: a float has no digits
// beyond 1074 places, and an integer rounded at more places than it has
// digits is 0, so round(5, -10**18) costs nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// x rounded half to even at `digits` decimal places (negative: tens,
// hundreds, ...). NaN and infinities come back unchanged.
double roundFloatHalfEven(double x, int64_t digits);
// An Int rounded half to even at 10^-digits; digits < 0.
Value roundIntToDigits(const Value& x, int64_t digits);
// The exact integer of an integral double; OverflowError for infinities
// and ValueError for NaN. x is truncated toward zero first.
Result<Value> FloatToInt(double x);
// The floor (ceil false) or ceiling of an int, bool or float as an Int.
Result<Value> floorCeil(const Value& v, bool ceil);
// round(v) and round(v, ndigits); ndigits absent when null.
Result<Value> RoundNumber(const Value& v, const Value* ndigits);
// The Euclidean norm, scaled so no square overflows.
double Hypot(const std::vector<double>& values);

}  // namespace object
