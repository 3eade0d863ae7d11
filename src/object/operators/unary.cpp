// Prefix operators. Instances get their special method first (its result,
// NotImplemented included, is the answer); instances of built-in subclasses
// that do not define it continue as their built-in value; numbers are
// handled here. Negating INT64_MIN is the only int64 case that leaves int64.
#include "object/operators/unary.h"

#include <string>

#include "object/classes/class.h"
#include "object/numbers/complex.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/classes/subclass.h"
#include "object/operators/truth.h"
#include "token/token.h"

namespace object {

namespace {

using token::Type;

// Null for Not, which makes Unary skip the special-method step and pass the instance itself to
// TruthyErr, where __bool__ and __len__ are found.
const char* unaryDunder(Type t) {
  switch (t) {
    case Type::Plus: return "__pos__";
    case Type::Minus: return "__neg__";
    case Type::Tilde: return "__invert__";
    default: return nullptr;
  }
}

Error badOperand(int64_t op, const Value& v) {
  return Err("TypeError", "bad operand type for unary " + std::string(token::Name(op)) + ": '" +
                              std::string(TypeName(v)) + "'");
}

}  // namespace

Result<Value> Unary(int64_t op, const Value& v0) {
  const auto t = static_cast<Type>(op);
  // The working operand: v0 itself, or the payload that replaces it below. The special method is
  // still called with v0.
  Value v = v0;
  if (auto* inst = v0.dyn<Instance>()) {
    if (const char* name = unaryDunder(t)) {
      const Value* fn = SpecialLookup(inst->cls(), Intern(name).get());
      if (fn && hooks().call) {
        // A copy keeps the function alive while it runs, even if it changes its own class.
        Value f = *fn;
        Value arg[1] = {v0};
        return hooks().call(f, arg);
      }
      // Taken only when the class has no such method. With an int subclass holding 5, -x then goes
      // on as -5, a plain int and no longer an instance of the subclass.
      if (!fn && !inst->payload.IsNone()) v = inst->payload;
    }
  }
  switch (t) {
    case Type::Not: return Value::Bool(!TRY(TruthyErr(v)));
    case Type::Plus:
    case Type::Minus: {
      bool neg = t == Type::Minus;
      if (v.IsSmallInt()) {
        int64_t x = v.AsSmallInt();
        if (!neg) return v;
        // -x would overflow int64 here, which is undefined in C++, so the negation is done in an
        // Mpz and gives 9223372036854775808.
        if (x == INT64_MIN) {
          Mpz m(x);
          mpz_neg(m, m);
          return MakeBig(m);
        }
        return MakeInt(-x);
      }
      if (auto* b = v.dyn<BigInt>()) {
        if (!neg) return v;
        // The result needs its own Mpz: the operand may have other holders and must not change.
        Mpz m;
        mpz_neg(m, b->mpz());
        return MakeBig(m);
      }
      // Multiplying, unlike subtracting from zero, keeps the sign of zero: -(0.0) is -0.0.
      if (v.IsFloat()) return Value::Float(v.AsFloat() * (neg ? -1.0 : 1.0));
      // The result is an int even for +: +True is 1, -True is -1 and -False is 0.
      if (v.IsBool()) return MakeInt(v.AsBool() ? (neg ? -1 : 1) : 0);
      if (auto* c = v.dyn<Complex>()) {
        double k = neg ? -1.0 : 1.0;
        return MakeComplex(c->re * k, c->im * k);
      }
      return badOperand(op, v);
    }
    case Type::Tilde:
      // ~x equals -x - 1, which stays within int64 for every int64: ~INT64_MIN is INT64_MAX.
      if (v.IsSmallInt()) return MakeInt(~v.AsSmallInt());
      if (auto* b = v.dyn<BigInt>()) {
        Mpz m;
        mpz_com(m, b->mpz());
        return MakeBig(m);
      }
      // The same rule applied to 1 and 0, again giving ints.
      if (v.IsBool()) return MakeInt(v.AsBool() ? -2 : -1);
      return badOperand(op, v);
    default: return Error::Text("eval: bad unary op " + std::string(token::Name(op)));
  }
}

}  // namespace object
