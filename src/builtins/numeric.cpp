// Numeric functions: abs, round, divmod, pow, hex, bin and oct.
//
// Instances go through their special methods first (found on the class);
// built-in numbers are handled here or by the core's operators, so the
// operators' own errors (division by zero, unsupported operands) reach the
// script unchanged.
#include <cmath>
#include <string>

#include "builtins/common.h"
#include "object/text/format.h"
#include "builtins/functions.h"
#include "object/operators/binary.h"
#include "object/numbers/complex.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/numbers/round.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"
#include "token/token.h"

namespace builtins {

using namespace object;

namespace {

// Checks the argument count and leaves the conversion to FormatValue, so whatever that refuses
// comes back through TRY as its own error. The name serves just the error text.
Result<Value> radix(Args args, const char* name, const char* spec) {
  if (args.size() != 1)
    return typeError(std::string(name) + "() takes exactly one argument (" + std::to_string(args.size()) + " given)");
  return Value(NewStr(TRY(FormatValue(args[0], spec))));
}

// One side of divmod through a special method; nullopt to go on.
Result<std::optional<Value>> divmodBy(const Value& self, const char* name, const Value& other) {
  // There are three outcomes for divmodFn to tell apart: an error when the method raised, an empty
  // optional when it is absent or declined, and a value when it answered.
  const Value* fn = dunder(self, name);
  if (fn == nullptr) return std::optional<Value>();
  Value arg[1] = {other};
  Value r = TRY(callDunder(*fn, self, arg));
  // NotImplemented counts as having no method, so the caller moves on to the next candidate.
  if (r.IsNotImplemented()) return std::optional<Value>();
  return std::optional<Value>(std::move(r));
}

// Works with the absolute value of mod and shifts the result afterwards, so a non-zero result
// takes the sign of mod. For base 2, exp 3, mod -5: m is 5, r is 8 mod 5 = 3, and adding mod gives
// -2.
Result<Value> modularPow(mpz_srcptr base, mpz_srcptr exp, mpz_srcptr mod) {
  if (mpz_sgn(mod) == 0) return Err("ValueError", "pow() 3rd argument cannot be 0");
  Mpz m, b, r;
  mpz_abs(m, mod);
  // mpz_mod never returns a negative remainder, so -7 with modulus 5 becomes 3 and the steps below
  // start from a value in [0, m).
  mpz_mod(b, base, m);
  // With modulus 1 or -1 each remainder is 0. This is answered before the sign of exp matters, so
  // a negative exponent gives 0 here too.
  if (mpz_cmp_ui(m.get(), 1) == 0) return MakeInt(0);
  if (mpz_sgn(exp) < 0) {
    // A negative exponent is a positive power of the inverse: for base 3, exp -1, mod 7 the
    // inverse is 5 and the result 5. With base 2 and mod 4 there is no inverse, hence the error.
    if (mpz_invert(b, b, m) == 0) return Err("ValueError", "base is not invertible for the given modulus");
    Mpz e;
    mpz_neg(e, exp);
    mpz_powm(r, b, e, m);
  } else {
    mpz_powm(r, b, exp, m);
  }
  // A zero result stays zero; adding mod to it would give mod itself, which is outside the range
  // of remainders.
  if (mpz_sgn(mod) < 0 && mpz_sgn(r.get()) != 0) mpz_add(r, r, mod);
  return MakeBig(r);
}

}  // namespace

Result<Value> absFn(OutputSink&, Args args) {
  if (args.size() != 1)
    return typeError("abs() takes exactly one argument (" + std::to_string(args.size()) + " given)");
  Value v = args[0];
  // The class's own __abs__ wins. Without one, an instance that carries a payload is replaced by
  // it and handled like the built-in value; otherwise it falls through to the type error.
  if (auto* inst = v.dyn<Instance>()) {
    if (const Value* fn = dunder(v, "__abs__")) return callDunder(*fn, v);
    if (!inst->payload.IsNone()) v = inst->payload;
  }
  if (v.IsBool()) return MakeInt(v.AsBool());
  if (v.IsSmallInt()) {
    int64_t n = v.AsSmallInt();
    if (n >= 0) return v;
    // Negating INT64_MIN would overflow int64, so that one value passes on to the checks below
    // instead of being negated here.
    if (n != INT64_MIN) return MakeInt(-n);
  }
  if (v.IsInt()) {
    Mpz z;
    IntToMpz(v, z);
    if (mpz_sgn(z.get()) >= 0) return v;
    mpz_neg(z, z);
    return MakeBig(z);
  }
  if (v.IsFloat()) return Value::Float(std::fabs(v.AsFloat()));
  if (auto* c = v.dyn<Complex>()) return Value::Float(Hypot({c->re, c->im}));
  return typeError("bad operand type for abs(): '" + typeName(v) + "'");
}

Result<Value> roundFn(OutputSink&, Args args) {
  if (args.empty() || args.size() > 2) return typeError("round() takes 1 or 2 arguments");
  const Value& x = args[0];
  if (x.Is(Kind::Instance)) {
    const Value* fn = dunder(x, "__round__");
    if (fn == nullptr) return typeError("type " + typeName(x) + " doesn't define __round__ method");
    // subspan(1) is empty for round(x) and holds the digits for round(x, n), so the method sees
    // just what the script passed.
    return callDunder(*fn, x, args.subspan(1));
  }
  if (!x.IsInt() && !x.IsFloat() && !x.IsBool()) return typeError("type " + typeName(x) + " doesn't define __round__");
  if (args.size() == 2) {
    const Value& nd = args[1];
    if (!nd.IsSmallInt() && !nd.IsBool()) return typeError("round() second argument must be int");
    int64_t digits = nd.IsBool() ? nd.AsBool() : nd.AsSmallInt();
    // An integer has no fractional digits to lose, so zero or more digits return it unchanged. A
    // negative count rounds to the left of the point, -2 meaning hundreds.
    if (x.IsInt()) return digits >= 0 ? x : roundIntToDigits(x, digits);
    double d = x.IsBool() ? double(x.AsBool()) : x.AsFloat();
    return Value::Float(roundFloatHalfEven(d, digits));
  }
  if (x.IsInt()) return x;
  double d = x.IsBool() ? double(x.AsBool()) : x.AsFloat();
  // nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5
  // gives 4.
  return FloatToInt(std::nearbyint(d));
}

Result<Value> divmodFn(OutputSink&, Args args) {
  if (args.size() != 2) return typeError("divmod expected 2 arguments, got " + std::to_string(args.size()));
  const Value &a = args[0], &b = args[1];
  // TRY passes on an error from the method, while the condition tests whether the optional holds
  // an answer. The left operand is asked first, then the right one with the operands swapped.
  if (auto r = TRY(divmodBy(a, "__divmod__", b))) return *r;
  if (auto r = TRY(divmodBy(b, "__rdivmod__", a))) return *r;
  Value q = TRY(Binary(int64_t(token::Type::DoubleSlash), a, b));
  Value m = TRY(Binary(int64_t(token::Type::Percent), a, b));
  return Value(NewTuple({std::move(q), std::move(m)}));
}

Result<Value> powFn(OutputSink&, Args args) {
  if (args.size() < 2 || args.size() > 3) return typeError("pow() takes 2 or 3 arguments");
  constexpr int64_t kPow = int64_t(token::Type::DoubleStar);
  if (args.size() == 2) return Binary(kPow, args[0], args[1]);
  Mpz base, exp, mod;
  if (asBigInt(args[0], base) && asBigInt(args[1], exp) && asBigInt(args[2], mod)) return modularPow(base, exp, mod);
  // Run for its error alone: operands that `**` itself refuses report that failure first. If the
  // power succeeds, its value is dropped and the third argument is blamed.
  TRY(Binary(kPow, args[0], args[1]));
  return typeError("pow() 3rd argument not allowed unless all arguments are integers");
}

Result<Value> hexFn(OutputSink&, Args args) { return radix(args, "hex", "#x"); }
Result<Value> binFn(OutputSink&, Args args) { return radix(args, "bin", "#b"); }
Result<Value> octFn(OutputSink&, Args args) { return radix(args, "oct", "#o"); }

}  // namespace builtins
