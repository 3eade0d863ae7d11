// Integer arithmetic: the int64 path and the GMP path.
//
// The int64 path handles every operator whose result it can prove fits;
// anything else (an overflow, INT64_MIN // -1, shifts beyond 63 bits,
// powers) moves to GMP. Sizes are checked before GMP allocates: a shift or
// power whose result would exceed kMaxIntBits is a MemoryError, and shift
// counts that are BigInts never reach GMP.
#include <cmath>
#include <limits>
#include <string>

#include "object/numbers/arith.h"
#include "object/exceptions/raise.h"
#include "object/numbers/int.h"
#include "token/token.h"

namespace object {

namespace {

using token::Type;

constexpr int64_t opOf(Type t) { return static_cast<int64_t>(t); }

Error badNumericOp(int64_t op) {
  return Error::Text("eval: bad numeric op " + std::string(token::Name(op)));
}

Error negativeShift() { return Err("ValueError", "negative shift count"); }

// Floor quotient and remainder of int64 operands; b != 0 and not
// (a == INT64_MIN && b == -1).
inline void floorDivMod64(int64_t a, int64_t b, int64_t& q, int64_t& r) {
  q = a / b;
  r = a % b;
  if (r != 0 && ((r < 0) != (b < 0))) {
    q -= 1;
    r += b;
  }
}

// Nearest float64, an infinity beyond the float range.
double bigToDouble(mpz_srcptr v) {
  Result<double> d = MpzToDouble(v);
  if (d.ok()) return d.value();
  return mpz_sgn(v) < 0 ? -HUGE_VAL : HUGE_VAL;
}

// The number of bits of |v| (0 for 0).
uint64_t bitLength(mpz_srcptr v) { return mpz_sgn(v) == 0 ? 0 : mpz_sizeinbase(v, 2); }

// x ** y with y >= 0 exactly; sizes checked first.
Result<Value> powExact(mpz_srcptr x, mpz_srcptr y) {
  if (mpz_sgn(y) == 0) return MakeInt(1);
  if (mpz_cmpabs_ui(x, 1) <= 0) {
    // 0, 1 and -1 stay small for any exponent.
    if (mpz_sgn(x) == 0) return MakeInt(0);
    if (mpz_sgn(x) > 0) return MakeInt(1);
    return MakeInt(mpz_odd_p(y) ? -1 : 1);
  }
  if (!mpz_fits_ulong_p(y)) return memoryError();
  unsigned long n = mpz_get_ui(y);
  // The result has at least (bits(x) - 1) * n + 1 bits.
  uint64_t bits = bitLength(x) - 1;
  if (n > kMaxIntBits / bits) return memoryError();
  Mpz out;
  mpz_pow_ui(out, x, n);
  return MakeBig(out);
}

// int64 ** non-negative int64 by squaring, or nullopt-like false on overflow.
bool powSmall(int64_t base, int64_t exp, int64_t& out) {
  int64_t result = 1;
  while (true) {
    if (exp & 1) {
      if (__builtin_mul_overflow(result, base, &result)) return false;
    }
    exp >>= 1;
    if (exp == 0) break;
    if (__builtin_mul_overflow(base, base, &base)) return false;
  }
  out = result;
  return true;
}

Result<Value> shiftBig(int64_t op, mpz_srcptr x, mpz_srcptr count) {
  if (mpz_sgn(count) < 0) return negativeShift();
  if (op == opOf(Type::RShift)) {
    if (!mpz_fits_ulong_p(count) || mpz_get_ui(count) >= bitLength(x))
      return MakeInt(mpz_sgn(x) < 0 ? -1 : 0);
    Mpz out;
    mpz_fdiv_q_2exp(out, x, mpz_get_ui(count));
    return MakeBig(out);
  }
  if (mpz_sgn(x) == 0) return MakeInt(0);
  // Beyond int64 the count itself is refused, as CPython words it.
  if (!mpz_fits_slong_p(count)) return Err("OverflowError", "too many digits in integer");
  unsigned long n = mpz_get_ui(count);
  if (n > kMaxIntBits || bitLength(x) + n > kMaxIntBits) return memoryError();
  Mpz out;
  mpz_mul_2exp(out, x, n);
  return MakeBig(out);
}

Result<Value> intBinBig(int64_t op, const Value& xv, const Value& yv) {
  Mpz x, y;
  IntToMpz(xv, x);
  IntToMpz(yv, y);
  Mpz out;
  switch (static_cast<Type>(op)) {
    case Type::Plus: mpz_add(out, x, y); return MakeBig(out);
    case Type::Minus: mpz_sub(out, x, y); return MakeBig(out);
    case Type::Star: mpz_mul(out, x, y); return MakeBig(out);
    case Type::Slash:
      if (mpz_sgn(y.get()) == 0) return Err("ZeroDivisionError", "division by zero");
      return Value::Float(trueDivBig(x, y));
    case Type::DoubleSlash:
      if (mpz_sgn(y.get()) == 0) return intZeroDivision();
      floorDivBig(out, x, y);
      return MakeBig(out);
    case Type::Percent:
      if (mpz_sgn(y.get()) == 0) return intZeroDivision();
      modBig(out, x, y);
      return MakeBig(out);
    case Type::DoubleStar:
      if (mpz_sgn(y.get()) < 0) {
        if (mpz_sgn(x.get()) == 0) return zeroToNegativePower();
        return floatPow(bigToDouble(x), bigToDouble(y));
      }
      return powExact(x, y);
    case Type::Less: return Value::Bool(mpz_cmp(x, y) < 0);
    case Type::LessEq: return Value::Bool(mpz_cmp(x, y) <= 0);
    case Type::Greater: return Value::Bool(mpz_cmp(x, y) > 0);
    case Type::GreaterEq: return Value::Bool(mpz_cmp(x, y) >= 0);
    case Type::Pipe: mpz_ior(out, x, y); return MakeBig(out);
    case Type::Amp: mpz_and(out, x, y); return MakeBig(out);
    case Type::Caret: mpz_xor(out, x, y); return MakeBig(out);
    case Type::LShift:
    case Type::RShift: return shiftBig(op, x, y);
    default: return badNumericOp(op);
  }
}

}  // namespace

Error memoryError() { return RaiseBare("MemoryError"); }
Error intZeroDivision() { return Err("ZeroDivisionError", "integer division or modulo by zero"); }
Error zeroToNegativePower() { return Err("ZeroDivisionError", "zero to a negative power"); }

void floorDivBig(mpz_ptr out, mpz_srcptr x, mpz_srcptr y) { mpz_fdiv_q(out, x, y); }
void modBig(mpz_ptr out, mpz_srcptr x, mpz_srcptr y) { mpz_fdiv_r(out, x, y); }

double trueDivBig(mpz_srcptr x, mpz_srcptr y) {
  bool negative = (mpz_sgn(x) < 0) != (mpz_sgn(y) < 0);
  if (mpz_sgn(x) == 0) return negative ? -0.0 : 0.0;
  Mpz a, b, q, r;
  mpz_abs(a, x);
  mpz_abs(b, y);
  // Scale so the integer quotient has exactly 53 significant bits (fewer
  // for subnormal results, whose last bit is 2^-1074), then round once by
  // the remainder: the result is q * 2^-shift with q <= 2^53, exact.
  int64_t n = static_cast<int64_t>(mpz_sizeinbase(a, 2)) - static_cast<int64_t>(mpz_sizeinbase(b, 2));
  if (n > 1100) return negative ? -HUGE_VAL : HUGE_VAL;
  if (n < -1200) return negative ? -0.0 : 0.0;
  int64_t shift = 53 - n;  // q lands in [2^52, 2^54)
  if (shift > 1074) shift = 1074;
  for (int attempt = 0; attempt < 2; ++attempt) {
    Mpz sa, sb;
    if (shift >= 0) {
      mpz_mul_2exp(sa, a, shift);
      mpz_set(sb, b);
    } else {
      mpz_set(sa, a);
      mpz_mul_2exp(sb, b, -shift);
    }
    mpz_tdiv_qr(q, r, sa, sb);
    if (mpz_sizeinbase(q, 2) > 53 && attempt == 0) {
      shift -= 1;
      continue;
    }
    // Round half to even on the remainder.
    mpz_mul_2exp(r, r, 1);
    int c = mpz_cmp(r, sb);
    if (c > 0 || (c == 0 && mpz_odd_p(q.get()))) mpz_add_ui(q, q, 1);
    break;
  }
  double m = mpz_get_d(q);  // exact: at most 2^53
  double out = std::ldexp(m, static_cast<int>(-shift));
  return negative ? -out : out;
}

Result<Value> intBin(int64_t op, const Value& xv, const Value& yv) {
  if (!xv.IsSmallInt() || !yv.IsSmallInt()) return intBinBig(op, xv, yv);
  int64_t x = xv.AsSmallInt(), y = yv.AsSmallInt(), r;
  switch (static_cast<Type>(op)) {
    case Type::Plus:
      if (!__builtin_add_overflow(x, y, &r)) return MakeInt(r);
      break;
    case Type::Minus:
      if (!__builtin_sub_overflow(x, y, &r)) return MakeInt(r);
      break;
    case Type::Star:
      if (!__builtin_mul_overflow(x, y, &r)) return MakeInt(r);
      break;
    case Type::Slash: {
      if (y == 0) return Err("ZeroDivisionError", "division by zero");
      constexpr int64_t kExact = (int64_t{1} << 53) - 1;
      if (x >= -kExact && x <= kExact && y >= -kExact && y <= kExact)
        return Value::Float(static_cast<double>(x) / static_cast<double>(y));
      break;
    }
    case Type::DoubleSlash:
    case Type::Percent: {
      if (y == 0) return intZeroDivision();
      if (y == -1) {
        // INT64_MIN // -1 is 2^63; any x % -1 is 0.
        if (op == opOf(Type::Percent)) return MakeInt(0);
        if (x == std::numeric_limits<int64_t>::min()) break;
        return MakeInt(-x);
      }
      int64_t q, m;
      floorDivMod64(x, y, q, m);
      return MakeInt(op == opOf(Type::Percent) ? m : q);
    }
    case Type::DoubleStar:
      if (y < 0) {
        if (x == 0) return zeroToNegativePower();
        return floatPow(static_cast<double>(x), static_cast<double>(y));
      }
      if (powSmall(x, y, r)) return MakeInt(r);
      break;
    case Type::Less: return Value::Bool(x < y);
    case Type::LessEq: return Value::Bool(x <= y);
    case Type::Greater: return Value::Bool(x > y);
    case Type::GreaterEq: return Value::Bool(x >= y);
    case Type::Pipe: return MakeInt(x | y);
    case Type::Amp: return MakeInt(x & y);
    case Type::Caret: return MakeInt(x ^ y);
    case Type::LShift:
      if (y < 0) return negativeShift();
      if (x == 0 || y == 0) return MakeInt(x);  // and 1 << 63 below would not negate
      if (y < 63) {
        int64_t limit = int64_t{1} << (63 - y);  // |x| < limit keeps the sign bit free
        if (x > -limit && x < limit) return MakeInt(static_cast<int64_t>(static_cast<uint64_t>(x) << y));
      }
      break;
    case Type::RShift:
      if (y < 0) return negativeShift();
      return MakeInt(y >= 64 ? (x < 0 ? -1 : 0) : (x >> y));
    default: return badNumericOp(op);
  }
  return intBinBig(op, xv, yv);
}

}  // namespace object
