// Integers.
//
// Every int64 lives inline in a Value (tag Int); a BigInt record holds a GMP
// integer and exists only for values outside int64. MakeBig keeps that
// invariant by demoting values that fit, so code that meets a BigInt knows
// it is out of range, and small-int identity holds for free (equal inline
// ints are identical).
#pragma once

#include <gmp.h>

#include <cstdint>
#include <string>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

class BigInt final : public Obj {
 public:
  static constexpr Kind kKind = Kind::BigInt;

  // Takes a copy of v; callers go through MakeBig, which demotes.
  explicit BigInt(const mpz_t v) : Obj(kKind) { mpz_init_set(v_, v); }
  ~BigInt() override { mpz_clear(v_); }

  std::string_view TypeName() const override { return "int"; }
  // The value; callers must not change it.
  const __mpz_struct* mpz() const { return v_; }

 private:
  mpz_t v_;
};

// RAII holder for a scratch GMP integer.
class Mpz {
 public:
  Mpz() { mpz_init(v_); }
  explicit Mpz(int64_t i) {
    mpz_init(v_);
    SetInt64(v_, i);
  }
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
  ~Mpz() { mpz_clear(v_); }
  __mpz_struct* get() { return v_; }
  const __mpz_struct* get() const { return v_; }
  operator __mpz_struct*() { return v_; }
  operator const __mpz_struct*() const { return v_; }

  static void SetInt64(mpz_ptr z, int64_t i);

 private:
  mpz_t v_;
};

// The Int for an int64 (always inline).
inline Value MakeInt(int64_t i) { return Value::Int(i); }
// The Int for a GMP value: inline when it fits int64, else a new BigInt
// holding a private copy.
Value MakeBig(mpz_srcptr b);

// Whether a GMP value fits int64, and its value when it does.
bool MpzFitsInt64(mpz_srcptr b, int64_t* out);

// Reads any Int (inline or BigInt) into out, which the caller initialised.
void IntToMpz(const Value& v, mpz_ptr out);

// Nearest float64 to a GMP value, ties to even; an OverflowError when the
// magnitude rounds beyond the largest finite float.
Result<double> MpzToDouble(mpz_srcptr b);
// The same for any Int.
Result<double> IntToDouble(const Value& v);

// Decimal text of any Int.
std::string IntToString(const Value& v);

}  // namespace object
