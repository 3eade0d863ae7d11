// Numeric kernels behind the binary operators.
//
// numBin takes any pair of ints, floats and bools; intBin two ints; the
// float and complex kernels work on plain doubles. Integers stay on int64
// while every result fits: each int64 operation detects overflow before it
// happens (__builtin_*_overflow) and only then builds GMP values. Results
// that GMP would have to allocate beyond kMaxIntBits (huge shifts and
// powers) fail with MemoryError first, because GMP aborts the process when
// an allocation fails.
#pragma once

#include <gmp.h>

#include <cstdint>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// The largest integer result, in bits, that arithmetic will build (512 MiB).
inline constexpr uint64_t kMaxIntBits = uint64_t{1} << 32;

// "MemoryError" with no message: the failure of a result too large to build.
Error memoryError();

// Any operator on two values that are each an int, a float or a bool.
Result<Value> numBin(int64_t op, const Value& a, const Value& b);
// Two ints (inline or BigInt; bools are read as 0 and 1 by the caller).
Result<Value> intBin(int64_t op, const Value& x, const Value& y);
// x ** y for floats: a Float, or a Complex for a negative base and a
// fractional exponent.
Result<Value> floatPow(double x, double y);
// Floor division and modulo of GMP integers; y is never zero.
void floorDivBig(mpz_ptr out, mpz_srcptr x, mpz_srcptr y);
void modBig(mpz_ptr out, mpz_srcptr x, mpz_srcptr y);
// The float remainder with the sign of the divisor (a zero remainder too);
// b is not zero.
double modFloat(double a, double b);
// x / y rounded once to the nearest float64 (ties to even); y is not zero.
// Quotients beyond the float range are infinities.
double trueDivBig(mpz_srcptr x, mpz_srcptr y);
// Operators on two complex numbers given as parts.
Result<Value> complexBin(int64_t op, double ar, double ai, double br, double bi);

// The shared error texts.
Error intZeroDivision();        // `//` and `%`
Error zeroToNegativePower();

}  // namespace object
