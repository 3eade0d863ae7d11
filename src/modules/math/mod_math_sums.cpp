// Sums, products, norms and float utilities of the math module.
//
// fsum and the float path of sumprod add with Shewchuk's partials, which
// carry the exact sum of everything seen so far, and round once at the end
// (half to even, the correction step included), so the result is the
// correctly rounded exact sum. Infinities and NaN are kept apart from the
// partials, as an infinity would poison them: inf plus finite values is
// inf, inf plus -inf is a ValueError. hypot and dist use the scaled,
// compensated norm: squares of coordinates scaled into [0.5, 1) are exact
// in two doubles, so the norm is accurate to within one rounding and never
// overflows in between.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "builtins/common.h"
#include "modules/math/mod_math.h"
#include "object/operators/binary.h"
#include "object/text/str.h"
#include "object/numbers/int.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace builtins::math {

using namespace object;

namespace {

// The correctly rounded sum of xs.
Result<double> exactSum(const std::vector<double>& xs) {
  std::vector<double> p;
  double special = 0.0, infs = 0.0;
  for (double x : xs) {
    double xsave = x;
    size_t i = 0;
    for (double y : p) {
      if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
      double hi = x + y;
      double lo = y - (hi - x);
      if (lo != 0.0) p[i++] = lo;
      x = hi;
    }
    p.resize(i);
    if (x == 0.0) continue;
    if (!std::isfinite(x)) {
      // A finite input made an infinity: the partials overflowed.
      if (std::isfinite(xsave)) return Err("OverflowError", "intermediate overflow in fsum");
      if (std::isinf(xsave)) infs += xsave;
      special += xsave;
      p.clear();
    } else {
      p.push_back(x);
    }
  }
  if (special != 0.0) {
    if (std::isnan(infs)) return Err("ValueError", "-inf + inf in fsum");
    return special;
  }
  double hi = 0.0, lo = 0.0;
  size_t n = p.size();
  if (n > 0) {
    hi = p[--n];
    // Add from the top until the sum is inexact.
    while (n > 0) {
      double x = hi, y = p[--n];
      hi = x + y;
      double yr = hi - x;
      lo = y - yr;
      if (lo != 0.0) break;
    }
    // Half-way case: round toward the side of the remaining partials.
    if (n > 0 && ((lo < 0.0 && p[n - 1] < 0.0) || (lo > 0.0 && p[n - 1] > 0.0))) {
      double y = lo * 2.0;
      double x = hi + y;
      double yr = x - hi;
      if (y == yr) hi = x;
    }
  }
  return hi;
}

// The Euclidean norm of finite coordinates whose largest magnitude is max.
double vectorNorm(std::vector<double>& v, double max) {
  if (max == 0.0 || v.size() <= 1) return max;
  int max_e;
  std::frexp(max, &max_e);
  if (max_e < -1023) {
    // Subnormal: scale up first so ldexp(1, -max_e) cannot overflow.
    for (double& x : v) x /= DBL_MIN;
    return DBL_MIN * vectorNorm(v, max / DBL_MIN);
  }
  double scale = std::ldexp(1.0, -max_e);
  double csum = 1.0, frac1 = 0.0, frac2 = 0.0;
  for (double x : v) {
    x *= scale;  // exact
    double sq = x * x, sq_lo = std::fma(x, x, -sq);
    double s = csum + sq, s_lo = (csum - s) + sq;
    csum = s;
    frac1 += sq_lo;
    frac2 += s_lo;
  }
  double h = std::sqrt(csum - 1.0 + (frac1 + frac2));
  double pr = -h * h, pr_lo = std::fma(-h, h, -pr);
  double s = csum + pr, s_lo = (csum - s) + pr;
  csum = s;
  frac1 += pr_lo;
  frac2 += s_lo;
  double x = csum - 1.0 + (frac1 + frac2);
  h += x / (2.0 * h);  // one Newton step
  return h / scale;
}

// The norm of any coordinates: inf wins over NaN, NaN over the rest.
double norm(std::vector<double>& v) {
  double max = 0.0;
  bool nan = false;
  for (double& x : v) {
    x = std::fabs(x);
    if (std::isnan(x)) nan = true;
    else if (x > max) max = x;
  }
  if (std::isinf(max)) return max;
  if (nan) return NAN;
  return vectorNorm(v, max);
}

Result<std::vector<Value>> drain(const Value& v) { return collect(v); }

}  // namespace

Result<Value> fsum(const Value&, Args args) {
  if (args.size() != 1) return Err("TypeError", "fsum() takes exactly one argument");
  std::vector<Value> items = TRY(drain(args[0]));
  std::vector<double> xs;
  xs.reserve(items.size());
  for (const Value& v : items) xs.push_back(TRY(realArg(v)));
  return Value::Float(TRY(exactSum(xs)));
}

Result<Value> prod(const Value&, Args args, Kwargs kwargs) {
  if (args.size() != 1) return Err("TypeError", "prod() takes exactly one positional argument");
  Value acc = MakeInt(1);
  for (const Kwarg& kw : kwargs)
    if (kw.name->view() == "start") acc = kw.value;
  std::vector<Value> items = TRY(drain(args[0]));
  for (const Value& v : items) acc = TRY(Binary(static_cast<int64_t>(token::Type::Star), acc, v));
  return acc;
}

Result<Value> sumprod(const Value&, Args args) {
  if (args.size() != 2) return Err("TypeError", "sumprod() takes exactly two arguments");
  std::vector<Value> p = TRY(drain(args[0]));
  std::vector<Value> q = TRY(drain(args[1]));
  if (p.size() != q.size()) return Err("ValueError", "Inputs are not the same length");
  bool ints = true;
  for (size_t i = 0; i < p.size() && ints; ++i)
    ints = (p[i].IsInt() || p[i].IsBool()) && (q[i].IsInt() || q[i].IsBool());
  if (ints) {
    Value acc = MakeInt(0);
    for (size_t i = 0; i < p.size(); ++i) {
      Value a = p[i].IsBool() ? MakeInt(p[i].AsBool()) : p[i];
      Value b = q[i].IsBool() ? MakeInt(q[i].AsBool()) : q[i];
      Value m = TRY(Binary(static_cast<int64_t>(token::Type::Star), a, b));
      acc = TRY(Binary(static_cast<int64_t>(token::Type::Plus), acc, m));
    }
    return acc;
  }
  // Each product enters the sum exactly, as its rounded value and its
  // rounding error.
  std::vector<double> terms;
  terms.reserve(2 * p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    double a, b;
    if (!AsFloat(p[i], a) || !AsFloat(q[i], b)) return Err("TypeError", "sumprod() requires numbers");
    double m = a * b;
    terms.push_back(m);
    if (std::isfinite(m)) terms.push_back(std::fma(a, b, -m));
  }
  return Value::Float(TRY(exactSum(terms)));
}

Result<Value> dist(const Value&, Args args) {
  if (args.size() != 2) return Err("TypeError", "dist() takes exactly 2 arguments");
  std::vector<Value> p = TRY(drain(args[0]));
  std::vector<Value> q = TRY(drain(args[1]));
  if (p.size() != q.size()) return Err("ValueError", "both points must have the same dimension");
  std::vector<double> d;
  d.reserve(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    double a = TRY(realArg(p[i]));
    double b = TRY(realArg(q[i]));
    d.push_back(a - b);
  }
  return Value::Float(norm(d));
}

Result<Value> hypot(const Value&, Args args) {
  std::vector<double> v;
  v.reserve(args.size());
  for (const Value& a : args) {
    double x;
    if (!AsFloat(a, x)) return Err("TypeError", "must be real number");
    v.push_back(x);
  }
  return Value::Float(norm(v));
}

bool withinTolerance(double diff, double mag_a, double mag_b, Kwargs kwargs) {
  double rel_tol = 1e-09, abs_tol = 0.0;
  for (const Kwarg& kw : kwargs) {
    double t;
    if (!AsFloat(kw.value, t)) continue;  // not a number: the default stays
    if (kw.name->view() == "rel_tol") rel_tol = t;
    else if (kw.name->view() == "abs_tol") abs_tol = t;
  }
  return std::fmax(rel_tol * std::fmax(mag_a, mag_b), abs_tol) >= diff;
}

Result<Value> isclose(const Value&, Args args, Kwargs kwargs) {
  if (args.size() < 2) return Err("TypeError", "isclose() takes at least 2 arguments");
  double a = TRY(realArg(args[0]));
  double b = TRY(realArg(args[1]));
  if (a == b) return Value::Bool(true);
  if (std::isinf(a) || std::isinf(b)) return Value::Bool(false);
  return Value::Bool(withinTolerance(std::fabs(a - b), std::fabs(a), std::fabs(b), kwargs));
}

namespace {

// ln of a positive argument; an int too large for a double is taken apart
// as mantissa and power of two, so log(10**400) is finite and exact.
Result<double> lnArg(const Value& v) {
  if (auto* big = v.dyn<BigInt>(); big && mpz_sgn(big->mpz()) > 0) {
    long e;
    double m = mpz_get_d_2exp(&e, big->mpz());
    return std::log(m) + static_cast<double>(e) * M_LN2;
  }
  double x = TRY(realArg(v));
  TRY(checkLog(v, x));
  return std::log(x);
}

}  // namespace

Result<Value> log(const Value&, Args args) {
  if (args.empty() || args.size() > 2) return Err("TypeError", "log() takes 1 or 2 arguments");
  double num = TRY(lnArg(args[0]));
  if (args.size() == 1) return Value::Float(num);
  double den = TRY(lnArg(args[1]));
  return Value::Float(num / den);
}

Result<Value> ldexp(const Value&, Args args) {
  if (args.size() != 2) return Err("TypeError", "ldexp() takes exactly 2 arguments");
  double x = TRY(realArg(args[0]));
  int64_t i;
  if (auto* big = args[1].dyn<BigInt>()) i = mpz_sgn(big->mpz()) < 0 ? INT64_MIN : INT64_MAX;
  else if (!AsInt(args[1], i)) return Err("TypeError", "Expected an int as second argument to ldexp.");
  // Beyond +-100000 every finite double has overflowed or underflowed.
  int e = static_cast<int>(std::clamp<int64_t>(i, -100000, 100000));
  return Value::Float(std::ldexp(x, e));
}

Result<Value> frexp(const Value&, Args args) {
  double x = args.empty() ? 0.0 : TRY(realArg(args[0]));
  int e = 0;
  double m = std::isfinite(x) ? std::frexp(x, &e) : x;
  return Value(NewTuple({Value::Float(m), MakeInt(e)}));
}

Result<Value> modf(const Value&, Args args) {
  double x = args.empty() ? 0.0 : TRY(realArg(args[0]));
  double t;
  double f = std::modf(x, &t);
  if (std::isinf(x)) f = NAN;
  return Value(NewTuple({Value::Float(f), Value::Float(t)}));
}

}  // namespace builtins::math
