// Methods of floats. None takes arguments; any given are ignored.
//
// as_integer_ratio is exact: frexp splits the value into a fraction of at
// most 53 significant bits and a power of two, so doubling the fraction until
// it is integral (53 steps at most, subnormals included; the loop is bounded
// anyway) gives the pair in lowest terms without any division.
#include <gmp.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "methods/tables.h"
#include "object/exceptions/exc.h"
#include "object/numbers/int.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace methods {

using namespace object;

namespace {

Result<Value> floatIsInteger(const Value& self, Args) {
  double x = self.AsFloat();
  return Value::Bool(std::isfinite(x) && x == std::trunc(x));
}

Result<Value> floatAsIntegerRatio(const Value& self, Args) {
  double x = self.AsFloat();
  if (std::isinf(x)) return RaiseNew("OverflowError", "cannot convert Infinity to integer ratio");
  if (std::isnan(x)) return RaiseNew("ValueError", "cannot convert NaN to integer ratio");
  if (x == 0) return Value(NewTuple({MakeInt(0), MakeInt(1)}));
  int e = 0;
  double f = std::frexp(x, &e);
  for (int i = 0; i < 300 && f != std::floor(f); ++i) {
    f *= 2.0;
    --e;
  }
  Mpz num, den;
  mpz_set_d(num, f);
  mpz_set_ui(den, 1);
  if (e > 0) {
    mpz_mul_2exp(num, num, static_cast<mp_bitcnt_t>(e));
  } else {
    mpz_mul_2exp(den, den, static_cast<mp_bitcnt_t>(-e));
  }
  return Value(NewTuple({MakeBig(num), MakeBig(den)}));
}

Result<Value> floatHex(const Value& self, Args) {
  double x = self.AsFloat();
  if (std::isnan(x)) return Value(NewStr("nan"));
  if (std::isinf(x)) return Value(NewStr(x > 0 ? "inf" : "-inf"));
  uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  const char* sign = (bits >> 63) != 0 ? "-" : "";
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (biased == 0 && fraction == 0) return Value(NewStr(std::string(sign) + "0x0.0p+0"));
  const bool normal = biased != 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s0x%d.%013llxp%+d", sign, normal ? 1 : 0,
                static_cast<unsigned long long>(fraction), normal ? biased - 1023 : -1022);
  return Value(NewStr(buf));
}

Result<Value> floatConjugate(const Value& self, Args) { return self; }

}  // namespace

const MethodTable& FloatMethods() {
  static const MethodTable t = {
      {"is_integer", floatIsInteger},
      {"as_integer_ratio", floatAsIntegerRatio},
      {"hex", floatHex},
      {"conjugate", floatConjugate},
  };
  return t;
}

}  // namespace methods
