// Rounding helpers. Decimal rounding of floats goes through correctly
// rounded fixed-point formatting (std::to_chars: round half to even on the
// exact binary value, as printf's "%.*f" but without its multi-precision
// digit loop), read back with from_chars.
#include "object/numbers/round.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <string>

#include "object/numbers/complex.h"
#include "object/numbers/int.h"
#include "object/operators/truth.h"

namespace object {

double roundFloatHalfEven(double x, int64_t digits) {
  if (std::isnan(x) || std::isinf(x)) return x;
  if (digits >= 0) {
    if (digits > 1074) return x;
    // Sign, 309 integer digits, the point and the places fit here; the
    // common few places stay on the stack.
    const size_t need = 312 + static_cast<size_t>(digits);
    char small[400];
    std::unique_ptr<char[]> big;
    char* buf = need <= sizeof small ? small : (big = std::make_unique<char[]>(need)).get();
    auto w = std::to_chars(buf, buf + need, x, std::chars_format::fixed, static_cast<int>(digits));
    double out = x;
    std::from_chars(buf, w.ptr, out);
    return out;
  }
  if (digits < -308) return std::copysign(0.0, x);  // 10^-digits is beyond the float range
  double p = std::pow(10.0, static_cast<double>(-digits));
  return p * std::nearbyint(x / p);
}

Value roundIntToDigits(const Value& xv, int64_t digits) {
  Mpz x;
  IntToMpz(xv, x);
  // |x| < 10^nd, so at more places than nd + 1 the result is 0.
  uint64_t nd = mpz_sizeinbase(x, 10);
  uint64_t places = digits == INT64_MIN ? uint64_t{1} << 63 : static_cast<uint64_t>(-digits);
  if (places > nd + 1) return MakeInt(0);
  Mpz p, q, r;
  mpz_ui_pow_ui(p, 10, places);
  mpz_tdiv_qr(q, r, x, p);
  mpz_mul_2exp(r, r, 1);
  int c = mpz_cmpabs(r, p);
  if (c > 0 || (c == 0 && mpz_odd_p(q.get()))) {
    if (mpz_sgn(x.get()) < 0) mpz_sub_ui(q, q, 1);
    else mpz_add_ui(q, q, 1);
  }
  mpz_mul(q, q, p);
  return MakeBig(q);
}

Result<Value> FloatToInt(double x) {
  if (std::isinf(x)) return Err("OverflowError", "cannot convert float infinity to integer");
  if (std::isnan(x)) return Err("ValueError", "cannot convert float NaN to integer");
  x = std::trunc(x);
  // Range-checked before the cast: 2^63 itself does not fit.
  if (x >= -9223372036854775808.0 && x < 9223372036854775808.0) return MakeInt(static_cast<int64_t>(x));
  Mpz m;
  mpz_set_d(m, x);
  return MakeBig(m);
}

Result<Value> floorCeil(const Value& v, bool ceil) {
  if (v.IsInt()) return v;
  if (v.IsBool()) return MakeInt(v.AsBool() ? 1 : 0);
  if (v.IsFloat()) return FloatToInt(ceil ? std::ceil(v.AsFloat()) : std::floor(v.AsFloat()));
  return Err("TypeError", "cannot floor/ceil " + std::string(TypeName(v)));
}

Result<Value> RoundNumber(const Value& v, const Value* ndigits) {
  if (v.Is(Kind::Complex)) return Err("TypeError", "type complex doesn't define __round__ method");
  bool has_digits = ndigits && !ndigits->IsNone();
  int64_t count = 0;
  if (has_digits) {
    const Value& d = *ndigits;
    if (d.IsSmallInt()) {
      count = d.AsSmallInt();
    } else if (d.IsBool()) {
      count = d.AsBool() ? 1 : 0;
    } else if (auto* b = d.dyn<BigInt>()) {
      // Beyond int64 only the sign matters: all places or none.
      count = mpz_sgn(b->mpz()) < 0 ? INT64_MIN : INT64_MAX;
    } else {
      return Err("TypeError", "'" + std::string(TypeName(d)) + "' object cannot be interpreted as an integer");
    }
  }
  if (v.IsInt()) {
    if (has_digits && count < 0) return roundIntToDigits(v, count);
    return v;
  }
  double x = 0;
  if (!AsFloat(v, x)) return Err("TypeError", "type " + std::string(TypeName(v)) + " doesn't define __round__ method");
  if (!has_digits) return FloatToInt(std::nearbyint(x));
  return Value::Float(roundFloatHalfEven(x, count));
}

double Hypot(const std::vector<double>& values) {
  double m = 0;
  for (double v : values) {
    double a = std::fabs(v);
    if (std::isinf(a)) return HUGE_VAL;
    if (a > m) m = a;
  }
  if (m == 0) return 0;
  double sum = 0;
  if (m < 1e150) {
    for (double v : values) sum += v * v;
    return std::sqrt(sum);
  }
  for (double v : values) sum += (v / m) * (v / m);
  return m * std::sqrt(sum);
}

}  // namespace object
