// The integer functions of the math module, on unbounded integers (GMP).
//
// Every result is exact. Work whose result could not be held is refused
// before GMP is asked for it: GMP aborts the process when an integer
// outgrows its size field, so factorial, comb and perm estimate the bits of
// their result first and raise OverflowError past kMaxResultBits.
#include <cmath>
#include <string>

#include "builtins/common.h"
#include "modules/math/mod_math.h"
#include "object/numbers/int.h"
#include "object/classes/instance.h"

namespace builtins::math {

using namespace object;

namespace {

// About 512 MiB of digits: far beyond any practical use, far below GMP's
// own limit.
constexpr double kMaxResultBits = 4294967296.0;

// An instance of an int subclass (an IntEnum member) stands for its int, as
// in CPython, where its own __index__ is not asked either.
Value intOf(const Value& v) {
  if (auto* inst = v.dyn<Instance>(); inst && inst->payload.IsInt()) return inst->payload;
  return v;
}

// isqrt and factorial read an int and nothing else (no bool, no __index__).
Result<Value> exactInt(std::string_view name, Args args) {
  if (args.size() != 1) return Err("TypeError", std::string(name) + "() takes exactly one argument");
  Value n = intOf(args[0]);
  if (!n.IsInt()) return Err("TypeError", std::string(name) + "() requires an integer");
  return n;
}

// comb and perm read an int of any size, a bool, or an object with
// __index__ giving one of those.
Status indexArg(const Value& arg, mpz_ptr out) {
  Value v = intOf(arg);
  if (asBigInt(v, out)) return Ok();
  if (const Value* index = dunder(v, "__index__")) {
    Value r = TRY(callDunder(*index, v));
    if (asBigInt(r, out)) return Ok();
    return Err("TypeError", "__index__ returned non-int (type " + typeName(r) + ")");
  }
  return Err("TypeError", "'" + typeName(v) + "' object cannot be interpreted as an integer");
}

// gcd and lcm: an int of any size, else what rangeArg accepts; errors of
// __index__ count as a refusal.
bool bigArg(const Value& arg, mpz_ptr out) {
  Value v = intOf(arg);
  if (v.IsInt()) {
    IntToMpz(v, out);
    return true;
  }
  if (auto n = rangeArg(v)) {
    Mpz::SetInt64(out, *n);
    return true;
  }
  return false;
}

// lo * (lo+1) * ... * (lo+count-1), splitting the range in halves so the
// multiplications stay balanced; the depth is at most 64.
void rangeProduct(mpz_ptr out, mpz_srcptr lo, uint64_t count) {
  if (count <= 16) {
    mpz_set_ui(out, 1);
    Mpz term;
    mpz_set(term, lo);
    for (uint64_t i = 0; i < count; ++i) {
      mpz_mul(out, out, term);
      mpz_add_ui(term, term, 1);
    }
    return;
  }
  uint64_t half = count / 2;
  Mpz left, right, mid;
  rangeProduct(left, lo, half);
  mpz_add_ui(mid, lo, half);
  rangeProduct(right, mid, count - half);
  mpz_mul(out, left, right);
}

double bitsOf(mpz_srcptr n) { return static_cast<double>(mpz_sizeinbase(n, 2)); }

Error tooLarge(std::string_view name) {
  return Err("OverflowError", std::string(name) + "() result would be too large");
}

}  // namespace

Result<Value> isqrt(const Value&, Args args) {
  Value n = TRY(exactInt("isqrt", args));
  Mpz v;
  IntToMpz(n, v);
  if (mpz_sgn(v.get()) < 0) return Err("ValueError", "isqrt() argument must be nonnegative");
  mpz_sqrt(v, v);
  return MakeBig(v);
}

Result<Value> factorial(const Value&, Args args) {
  Value n = TRY(exactInt("factorial", args));
  if (!n.IsSmallInt()) {
    if (mpz_sgn(n.as<BigInt>()->mpz()) < 0) return Err("ValueError", "factorial() not defined for negative values");
    return Err("OverflowError", "factorial() argument should not exceed 9223372036854775807");
  }
  int64_t k = n.AsSmallInt();
  if (k < 0) return Err("ValueError", "factorial() not defined for negative values");
  // log2(k!) < k * log2(k)
  if (k > 2 && static_cast<double>(k) * std::log2(static_cast<double>(k)) > kMaxResultBits)
    return tooLarge("factorial");
  Mpz r;
  mpz_fac_ui(r, static_cast<unsigned long>(k));
  return MakeBig(r);
}

Result<Value> comb(const Value&, Args args) {
  if (args.size() != 2) return Err("TypeError", "comb() takes exactly 2 arguments");
  Mpz n, k;
  TRY(indexArg(args[0], n));
  TRY(indexArg(args[1], k));
  if (mpz_sgn(n.get()) < 0) return Err("ValueError", "n must be a non-negative integer");
  if (mpz_sgn(k.get()) < 0) return Err("ValueError", "k must be a non-negative integer");
  if (mpz_cmp(k, n) > 0) return MakeInt(0);
  Mpz rest;
  mpz_sub(rest, n, k);
  if (mpz_cmp(rest, k) < 0) mpz_swap(rest, k);
  if (!mpz_fits_slong_p(k)) return Err("OverflowError", "min(n - k, k) must not exceed 9223372036854775807");
  unsigned long kk = mpz_get_ui(k);
  if (static_cast<double>(kk) * bitsOf(n) > kMaxResultBits) return tooLarge("comb");
  Mpz r;
  mpz_bin_ui(r, n, kk);
  return MakeBig(r);
}

Result<Value> perm(const Value&, Args args) {
  if (args.empty()) return Err("TypeError", "perm() takes at least 1 argument");
  Mpz n, k;
  TRY(indexArg(args[0], n));
  if (args.size() >= 2) TRY(indexArg(args[1], k));
  else mpz_set(k, n);
  if (mpz_sgn(k.get()) < 0 || mpz_cmp(k, n) > 0) return MakeInt(0);
  if (!mpz_fits_slong_p(k)) return tooLarge("perm");
  unsigned long kk = mpz_get_ui(k);
  if (static_cast<double>(kk) * bitsOf(n) > kMaxResultBits) return tooLarge("perm");
  Mpz lo, r;
  mpz_sub_ui(lo, n, kk);
  mpz_add_ui(lo, lo, 1);
  rangeProduct(r, lo, kk);
  return MakeBig(r);
}

Result<Value> gcd(const Value&, Args args) {
  Mpz r, x;
  for (const Value& a : args) {
    if (!bigArg(a, x)) return Err("TypeError", "gcd() expects integers");
    mpz_gcd(r, r, x);
  }
  return MakeBig(r);
}

Result<Value> lcm(const Value&, Args args) {
  Mpz r(1), x;
  for (const Value& a : args) {
    if (!bigArg(a, x)) return Err("TypeError", "lcm() expects integers");
    if (mpz_sgn(x.get()) == 0) return MakeInt(0);
    mpz_lcm(r, r, x);
  }
  return MakeBig(r);
}

}  // namespace builtins::math
