// Float and complex arithmetic, and numBin, which routes a pair of numbers
// to the integer or the float kernels.
//
// Floats follow IEEE 754 with the language's zero-division errors; a
// remainder takes the divisor's sign, a zero remainder included. Floor
// division is the floor of the rounded quotient. Complex powers with a
// whole exponent use repeated squaring (exact for small Gaussian integers);
// others the principal value.
#include <cmath>
#include <string>

#include "object/numbers/arith.h"
#include "object/numbers/complex.h"
#include "object/numbers/int.h"
#include "object/operators/truth.h"
#include "token/token.h"

namespace object {

namespace {

using token::Type;

// A plain pair for intermediate results, so a long power allocates one Complex at the end and not
// one per step.
struct Cx {
  double re, im;
};

// (1+2j) * (3+4j) gives 3 - 8 = -5 and 6 + 4 = 10, that is -5+10j.
Cx cxMul(Cx a, Cx b) { return {a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im}; }

// Smith's algorithm, with the C99 Annex G recovery of infinities and zeros
// when both parts come out NaN.
Cx cxDiv(Cx a, Cx b) {
  Cx r;
  double abr = std::fabs(b.re), abi = std::fabs(b.im);
  if (abr >= abi && abr == 0) {
    r = {a.re / abr, a.im / abr};  // only the unchecked 1/0 of negative powers gets here
  } else if (abr >= abi) {
    // Dividing by the larger part keeps the ratio within 1 and avoids squaring the parts, which
    // could overflow. For (1+2j) / (4+2j) the ratio is 0.5 and denom 5, giving 0.4+0.3j.
    double ratio = b.im / b.re;
    double denom = b.re + b.im * ratio;
    r = {(a.re + a.im * ratio) / denom, (a.im - a.re * ratio) / denom};
  } else if (abi >= abr) {
    double ratio = b.re / b.im;
    double denom = b.re * ratio + b.im;
    r = {(a.re * ratio + a.im) / denom, (a.im * ratio - a.re) / denom};
  } else {
    r = {NAN, NAN};  // a NaN divisor part
  }
  if (std::isnan(r.re) && std::isnan(r.im)) {
    if ((std::isinf(a.re) || std::isinf(a.im)) && std::isfinite(b.re) && std::isfinite(b.im)) {
      // Infinite parts become 1 and finite ones 0, signs kept, so the products below yield a
      // direction that INFINITY then scales.
      double x = std::copysign(std::isinf(a.re) ? 1.0 : 0.0, a.re);
      double y = std::copysign(std::isinf(a.im) ? 1.0 : 0.0, a.im);
      r = {INFINITY * (x * b.re + y * b.im), INFINITY * (y * b.re - x * b.im)};
    } else if ((std::isinf(b.re) || std::isinf(b.im)) && std::isfinite(a.re) && std::isfinite(a.im)) {
      double x = std::copysign(std::isinf(b.re) ? 1.0 : 0.0, b.re);
      double y = std::copysign(std::isinf(b.im) ? 1.0 : 0.0, b.im);
      // A finite value over an infinite one comes out as zeros that carry the right signs.
      r = {0.0 * (a.re * x + a.im * y), 0.0 * (a.im * x - a.re * y)};
    }
  }
  return r;
}

Cx cxPowPrincipal(Cx a, Cx b) {
  // A zero base is settled by cases, because log(0) is -inf and would turn the phase below into
  // NaN even for a real exponent.
  if (a.re == 0 && a.im == 0) {
    if (std::isnan(b.re) || std::isnan(b.im)) return {NAN, NAN};
    if (b.re == 0) return {1, 0};
    if (b.re > 0) return {0, 0};
    if (b.im == 0) return {INFINITY, 0};
    return {INFINITY, INFINITY};
  }
  // Polar form: for (-4) ** 0.5, m is 4 and t is pi, so len is 2 and phase pi/2. The cosine of the
  // rounded angle leaves a tiny real part beside 2j.
  double m = std::hypot(a.re, a.im);
  double t = std::atan2(a.im, a.re);
  double len = std::pow(m, b.re) * std::exp(-b.im * t);
  double phase = b.re * t + b.im * std::log(m);
  return {len * std::cos(phase), len * std::sin(phase)};
}

Cx cxPow(Cx a, Cx b) {
  // The bounds keep the cast to int64_t defined; an infinite exponent passes the floor test but
  // fails here, and NaN fails the equality.
  if (b.im == 0 && b.re == std::floor(b.re) && b.re >= -9223372036854775808.0 &&
      b.re < 9223372036854775808.0) {
    int64_t n = static_cast<int64_t>(b.re);
    // Negating as unsigned handles -2^63, whose magnitude does not fit in int64_t.
    uint64_t bits = n < 0 ? uint64_t{0} - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    Cx result{1, 0}, base = a;
    // For n = 5 (binary 101) result takes a, base is squared twice to a^4, and result becomes a^5.
    // With n = 0 the loop is skipped and the answer is 1 for every base.
    while (bits) {
      if (bits & 1) result = cxMul(result, base);
      bits >>= 1;
      if (bits) base = cxMul(base, base);
    }
    if (n < 0) result = cxDiv({1, 0}, result);
    return result;
  }
  return cxPowPrincipal(a, b);
}

Result<Value> floatBin(int64_t op, double a, double b) {
  switch (static_cast<Type>(op)) {
    case Type::Less: return Value::Bool(a < b);
    case Type::LessEq: return Value::Bool(a <= b);
    case Type::Greater: return Value::Bool(a > b);
    case Type::GreaterEq: return Value::Bool(a >= b);
    case Type::Plus: return Value::Float(a + b);
    case Type::Minus: return Value::Float(a - b);
    case Type::Star: return Value::Float(a * b);
    // The zero test also catches -0.0; without it the division would quietly give an infinity or
    // NaN.
    case Type::Slash:
      if (b == 0) return Err("ZeroDivisionError", "float division by zero");
      return Value::Float(a / b);
    case Type::DoubleSlash:
      if (b == 0) return Err("ZeroDivisionError", "float floor division by zero");
      // 1.0 / 0.1 rounds to 10.0 before the floor, so the result is 10.0 although 0.1 is stored
      // slightly above a tenth.
      return Value::Float(std::floor(a / b));
    case Type::Percent:
      if (b == 0) return Err("ZeroDivisionError", "float modulo");
      return Value::Float(modFloat(a, b));
    case Type::DoubleStar: return floatPow(a, b);
    default: return Error::Text("eval: bad numeric op " + std::string(token::Name(op)));
  }
}

}  // namespace

double modFloat(double a, double b) {
  // fmod takes the dividend's sign, so a remainder of the other sign is shifted by b: -7 % 3 goes
  // from -1 to 2, and 7 % -3 from 1 to -2. 6 % -3 gives -0.0.
  double r = std::fmod(a, b);
  if (r == 0) return std::copysign(0.0, b);
  if ((r < 0) != (b < 0)) r += b;
  return r;
}

Result<Value> floatPow(double x, double y) {
  if (x == 0 && y < 0) return zeroToNegativePower();
  // (-4.0) ** 0.5 becomes a Complex, while (-8.0) ** 3.0 stays a Float, -512.0. Infinite exponents
  // are left to std::pow.
  if (x < 0 && !std::isinf(y) && !(y == std::floor(y))) {  // NaN is not whole
    Cx r = cxPowPrincipal({x, 0}, {y, 0});
    return MakeComplex(r.re, r.im);
  }
  return Value::Float(std::pow(x, y));
}

Result<Value> complexBin(int64_t op, double ar, double ai, double br, double bi) {
  switch (static_cast<Type>(op)) {
    case Type::Plus: return MakeComplex(ar + br, ai + bi);
    case Type::Minus: return MakeComplex(ar - br, ai - bi);
    case Type::Star: {
      Cx r = cxMul({ar, ai}, {br, bi});
      return MakeComplex(r.re, r.im);
    }
    case Type::Slash: {
      if (br == 0 && bi == 0) return Err("ZeroDivisionError", "complex division by zero");
      Cx r = cxDiv({ar, ai}, {br, bi});
      return MakeComplex(r.re, r.im);
    }
    case Type::DoubleStar: {
      Cx r = cxPow({ar, ai}, {br, bi});
      return MakeComplex(r.re, r.im);
    }
    // Orderings, floor division and modulo end here as well, since complex numbers have none of
    // them.
    default:
      return Err("TypeError", "unsupported operand type(s) for " + std::string(token::Name(op)) +
                                  ": 'complex' and 'complex'");
  }
}

Result<Value> numBin(int64_t op, const Value& a, const Value& b) {
  // Only |, & and ^ keep two bools a bool; any other operator falls through to the integers, so
  // True + True is 2.
  if (a.IsBool() && b.IsBool()) {
    switch (static_cast<Type>(op)) {
      case Type::Pipe: return Value::Bool(a.AsBool() || b.AsBool());
      case Type::Amp: return Value::Bool(a.AsBool() && b.AsBool());
      case Type::Caret: return Value::Bool(a.AsBool() != b.AsBool());
      default: break;
    }
  }
  bool ai = a.IsInt() || a.IsBool(), bi = b.IsInt() || b.IsBool();
  if (ai && bi) {
    return intBin(op, a.IsBool() ? MakeInt(a.AsBool()) : a, b.IsBool() ? MakeInt(b.AsBool()) : b);
  }
  // At least one operand is a float here, so an int beside it is computed and compared as a
  // double.
  double x = 0, y = 0;
  AsFloat(a, x);
  AsFloat(b, y);
  return floatBin(op, x, y);
}

}  // namespace object
