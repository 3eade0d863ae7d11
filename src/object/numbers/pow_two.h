// PowTwo(x): exactly the value the language's x ** 2 gives for a float,
// which is the C library's pow(x, 2.0), without its cost in the common
// case. pow's result is within 0.52 units in the last place of the exact
// square, while x * x is the correctly rounded square; so when the exact
// square lies within 0.45 of a unit of x * x (its error computed exactly by
// Dekker's split), no other double is close enough for pow to give, and
// x * x is pow's answer. Near a half-way point, and where the split could
// overflow or lose bits to underflow, pow itself answers.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace object {

// The library's pow itself: the compiler turns pow(x, 2.0) with a constant
// exponent into x * x, which is not what the language computes.
inline double LibraryPowTwo(double x) {
  volatile double two = 2.0;
  return std::pow(x, two);
}

inline double PowTwo(double x) {
  const double ax = std::fabs(x);
  if (!(ax < 0x1p500) || ax < 0x1p-480) return LibraryPowTwo(x);
  const double p = x * x;
  const double c = 134217729.0 * x;  // 2^27 + 1
  const double hi = c - (c - x);
  const double lo = x - hi;
  const double err = ((hi * hi - p) + 2.0 * hi * lo) + lo * lo;  // exact square - p, exactly
  uint64_t bits;
  std::memcpy(&bits, &p, sizeof bits);
  bits &= 0x7FF0000000000000ull;  // 2^exponent of p
  double unit;
  std::memcpy(&unit, &bits, sizeof unit);
  unit *= 0x1p-52;
  if (std::fabs(err) < 0.45 * unit) return p;
  return LibraryPowTwo(x);
}

}  // namespace object
