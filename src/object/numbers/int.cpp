#include "object/numbers/int.h"

#include <cmath>
#include <memory>

namespace object {

void Mpz::SetInt64(mpz_ptr z, int64_t i) {
  // GMP's si functions take long, which is 64-bit on the supported targets.
  static_assert(sizeof(long) == 8, "long must hold int64");
  mpz_set_si(z, static_cast<long>(i));
}

bool MpzFitsInt64(mpz_srcptr b, int64_t* out) {
  size_t words = mpz_size(b);
  if (words == 0) {
    *out = 0;
    return true;
  }
  if (words > 1) return false;
  uint64_t w = mpz_getlimbn(b, 0);
  if (w >> 63) {
    if (mpz_sgn(b) < 0 && w == (uint64_t{1} << 63)) {
      *out = INT64_MIN;
      return true;
    }
    return false;
  }
  *out = mpz_sgn(b) < 0 ? -static_cast<int64_t>(w) : static_cast<int64_t>(w);
  return true;
}

Value MakeBig(mpz_srcptr b) {
  int64_t i;
  if (MpzFitsInt64(b, &i)) return MakeInt(i);
  return Value(New<BigInt>(b));
}

void IntToMpz(const Value& v, mpz_ptr out) {
  if (v.IsSmallInt()) {
    Mpz::SetInt64(out, v.AsSmallInt());
  } else {
    mpz_set(out, v.as<BigInt>()->mpz());
  }
}

Result<double> MpzToDouble(mpz_srcptr b) {
  size_t bits = mpz_sizeinbase(b, 2);
  if (mpz_sgn(b) == 0 || bits <= 53) return mpz_get_d(b);  // exact
  // Keep 54 bits (53 of mantissa plus the rounding bit) and note whether any
  // lower bit is set; then round half to even by hand, since mpz_get_d
  // truncates.
  Mpz top;
  size_t shift = bits - 54;
  mpz_tdiv_q_2exp(top, b, shift);
  mpz_abs(top, top);
  bool sticky = mpz_scan1(b, 0) < shift;
  uint64_t q = mpz_get_ui(top);
  uint64_t m = q >> 1;
  if ((q & 1) && (sticky || (m & 1))) ++m;
  // m <= 2^53; the value is m * 2^(shift + 1).
  if (bits > 1024 || (bits == 1024 && m == (uint64_t{1} << 53))) {
    return Err("OverflowError", "int too large to convert to float");
  }
  double d = std::ldexp(static_cast<double>(m), static_cast<int>(shift + 1));
  return mpz_sgn(b) < 0 ? -d : d;
}

Result<double> IntToDouble(const Value& v) {
  if (v.IsSmallInt()) return static_cast<double>(v.AsSmallInt());
  return MpzToDouble(v.as<BigInt>()->mpz());
}

std::string IntToString(const Value& v) {
  if (v.IsSmallInt()) return std::to_string(v.AsSmallInt());
  mpz_srcptr z = v.as<BigInt>()->mpz();
  std::unique_ptr<char[]> buf(new char[mpz_sizeinbase(z, 10) + 2]);
  mpz_get_str(buf.get(), 10, z);
  return std::string(buf.get());
}

}  // namespace object
