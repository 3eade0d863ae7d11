// The members of the math module that live outside mod_math.cpp: the
// integer functions (mod_math_int.cpp) and the sums, products and float
// utilities (mod_math_sums.cpp). mod_math.cpp builds the module and binds
// them. Internal to this module.
#pragma once

#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace builtins::math {

using object::Args;
using object::Kwargs;
using object::Result;
using object::Value;

// Integer functions on unbounded integers (GMP).
Result<Value> isqrt(const Value&, Args args);
Result<Value> factorial(const Value&, Args args);
Result<Value> comb(const Value&, Args args);
Result<Value> perm(const Value&, Args args);
Result<Value> gcd(const Value&, Args args);
Result<Value> lcm(const Value&, Args args);

// Sums, products, norms and float utilities.
Result<Value> fsum(const Value&, Args args);
Result<Value> prod(const Value&, Args args, Kwargs kwargs);
Result<Value> sumprod(const Value&, Args args);
Result<Value> dist(const Value&, Args args);
Result<Value> hypot(const Value&, Args args);
Result<Value> isclose(const Value&, Args args, Kwargs kwargs);
Result<Value> log(const Value&, Args args);
Result<Value> ldexp(const Value&, Args args);
Result<Value> frexp(const Value&, Args args);
Result<Value> modf(const Value&, Args args);

// isclose of math and cmath once equal values and infinities are settled:
// diff <= max(rel_tol * max(mag_a, mag_b), abs_tol), the tolerances read
// from the keywords rel_tol and abs_tol (others, and non-numbers, ignored).
bool withinTolerance(double diff, double mag_a, double mag_b, Kwargs kwargs);

// The domain check of log, log10 and log2: x > 0, with the two texts that
// tell an int argument from any other.
object::Status checkLog(const Value& arg, double x);

// The native function behind math.sqrt: compiled float arithmetic takes a
// call of it in doubles once the value called is proven to be this one.
object::NativeMethod SqrtMember();

// A real-number argument (int of any size, bool, float), or the TypeError
// "must be real number, not T".
Result<double> realArg(const Value& v);

}  // namespace builtins::math
