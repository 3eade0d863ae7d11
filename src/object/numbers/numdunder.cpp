// The numeric special-method table. Native methods are plain function
// pointers, so each operator name gets its own instantiation of one
// template that reads its row (name, operator, reflected) from the table.
#include "object/numbers/numdunder.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "object/operators/binary.h"
#include "object/functions/builtinmethod.h"
#include "object/numbers/complex.h"
#include "object/numbers/int.h"
#include "object/numbers/round.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"
#include "object/operators/unary.h"
#include "token/token.h"

namespace object {

namespace {

using token::Type;

// One operator name. When reflected is set the receiver is the right operand, so the argument goes
// to Binary first.
struct OpRow {
  std::string_view name;
  Type op;
  bool reflected;
};

// A row's position is its identity: it selects the opMethod instantiation and the matching slot of
// kOpMethods. Rows can therefore be added or reordered here without touching another list.
constexpr OpRow kOpRows[] = {
    {"__add__", Type::Plus, false},          {"__sub__", Type::Minus, false},
    {"__mul__", Type::Star, false},          {"__truediv__", Type::Slash, false},
    {"__floordiv__", Type::DoubleSlash, false}, {"__mod__", Type::Percent, false},
    {"__pow__", Type::DoubleStar, false},    {"__and__", Type::Amp, false},
    {"__or__", Type::Pipe, false},           {"__xor__", Type::Caret, false},
    {"__lshift__", Type::LShift, false},     {"__rshift__", Type::RShift, false},
    {"__lt__", Type::Less, false},           {"__le__", Type::LessEq, false},
    {"__gt__", Type::Greater, false},        {"__ge__", Type::GreaterEq, false},
    {"__radd__", Type::Plus, true},          {"__rsub__", Type::Minus, true},
    {"__rmul__", Type::Star, true},          {"__rtruediv__", Type::Slash, true},
    {"__rfloordiv__", Type::DoubleSlash, true}, {"__rmod__", Type::Percent, true},
};
constexpr size_t kOpCount = std::size(kOpRows);

Error expectedOne(std::string_view name) { return Err("TypeError", std::string(name) + " expected 1 argument"); }

// The row index is a template argument because a NativeMethod receives just the receiver and the
// arguments, with no room to say which operator was asked for.
template <size_t I>
Result<Value> opMethod(const Value& recv, Args args) {
  const OpRow& row = kOpRows[I];
  if (args.size() != 1) return expectedOne(row.name);
  int64_t op = static_cast<int64_t>(row.op);
  // For (2).__rsub__(7) this computes 7 - 2 = 5, while (2).__sub__(7) computes 2 - 7 = -5.
  return row.reflected ? Binary(op, args[0], recv) : Binary(op, recv, args[0]);
}

// Expands to &opMethod<0>, &opMethod<1> and so on, which keeps entry i paired with kOpRows[i].
template <size_t... I>
constexpr std::array<NativeMethod, kOpCount> opMethods(std::index_sequence<I...>) {
  return {&opMethod<I>...};
}
constexpr auto kOpMethods = opMethods(std::make_index_sequence<kOpCount>());

// Floor quotient first, then remainder, as two separate operations: (-7).__divmod__(2) gives (-4,
// 1). An error from the quotient, such as a zero divisor, returns before the remainder is tried.
Result<Value> divmodMethod(const Value& recv, Args args) {
  if (args.size() != 1) return expectedOne("__divmod__");
  Value q = TRY(Binary(static_cast<int64_t>(Type::DoubleSlash), recv, args[0]));
  Value r = TRY(Binary(static_cast<int64_t>(Type::Percent), recv, args[0]));
  return Value(NewTuple({std::move(q), std::move(r)}));
}

Result<Value> negMethod(const Value& recv, Args) { return Binary(static_cast<int64_t>(Type::Minus), Value::Int(0), recv); }
Result<Value> posMethod(const Value& recv, Args) { return recv; }
Result<Value> invertMethod(const Value& recv, Args) { return Unary(static_cast<int64_t>(Type::Tilde), recv); }

Result<Value> absMethod(const Value& recv, Args) {
  if (recv.IsFloat()) {
    // The sign bit is cleared for -0.0 as well, as abs() does.
    return std::signbit(recv.AsFloat()) ? Value::Float(std::fabs(recv.AsFloat())) : recv;
  }
  // Hypot scales by the larger part once that reaches 1e150, so squaring huge parts does not
  // overflow; 3+4j gives 5.0.
  if (auto* c = recv.dyn<Complex>()) return Value::Float(Hypot({c->re, c->im}));
  // Negation goes through Binary rather than a plain minus because INT64_MIN has no int64
  // negative; its absolute value, 2^63, needs a BigInt.
  if (recv.IsSmallInt() && recv.AsSmallInt() < 0) return negMethod(recv, {});
  if (auto* b = recv.dyn<BigInt>(); b && mpz_sgn(b->mpz()) < 0) return negMethod(recv, {});
  return recv;
}

Result<Value> boolMethod(const Value& recv, Args) { return Value::Bool(TRY(TruthyErr(recv))); }

// Floats are cut toward zero, -2.7 to -2, and become a BigInt outside int64. Infinity and NaN come
// back as FloatToInt's errors, and a complex receiver reaches the final TypeError.
Result<Value> intMethod(const Value& recv, Args) {
  if (recv.IsInt()) return recv;
  if (recv.IsBool()) return MakeInt(recv.AsBool() ? 1 : 0);
  if (recv.IsFloat()) return FloatToInt(recv.AsFloat());
  return Err("TypeError", "cannot convert to int");
}

// Complex is refused before AsFloat is asked, and a failed conversion shares the same error.
Result<Value> floatMethod(const Value& recv, Args) {
  double x = 0;
  if (recv.Is(Kind::Complex) || !AsFloat(recv, x)) return Err("TypeError", "cannot convert to float");
  return Value::Float(x);
}

Result<Value> floorMethod(const Value& recv, Args) { return floorCeil(recv, false); }
Result<Value> ceilMethod(const Value& recv, Args) { return floorCeil(recv, true); }

// An explicit None counts as no argument. For a float that decides the result type:
// (2.5).__round__() is the int 2, (2.5).__round__(0) the float 2.0.
Result<Value> roundMethod(const Value& recv, Args args) {
  bool has_digits = !args.empty() && !args[0].IsNone();
  int64_t count = 0;
  if (has_digits) {
    // Anything but an int64 int or a bool counts as 0 places.
    if (args[0].IsSmallInt()) count = args[0].AsSmallInt();
    else if (args[0].IsBool()) count = args[0].AsBool() ? 1 : 0;
  }
  // An int changes only for negative places, with ties to even: at -2, 1250 becomes 1200 and 1350
  // becomes 1400.
  if (recv.IsInt()) return has_digits && count < 0 ? roundIntToDigits(recv, count) : recv;
  double x = 0;
  if (!recv.Is(Kind::Complex)) AsFloat(recv, x);
  // In the default rounding mode nearbyint sends ties to even, so 2.5 gives 2 and 3.5 gives 4.
  if (!has_digits) return FloatToInt(std::nearbyint(x));
  return Value::Float(roundFloatHalfEven(x, count));
}

// A name with its own function, for methods that are not a single binary operator. Some of them do
// take an argument and check it themselves.
struct UnaryRow {
  std::string_view name;
  NativeMethod fn;
};

constexpr UnaryRow kOtherRows[] = {
    {"__divmod__", divmodMethod}, {"__neg__", negMethod},     {"__pos__", posMethod},
    {"__invert__", invertMethod}, {"__abs__", absMethod},     {"__bool__", boolMethod},
    {"__int__", intMethod},       {"__index__", intMethod},   {"__trunc__", intMethod},
    {"__float__", floatMethod},   {"__floor__", floorMethod}, {"__ceil__", ceilMethod},
    {"__round__", roundMethod},
};

// Matches the whole name, operator rows first; null means neither table has it.
NativeMethod findMethod(std::string_view name) {
  for (size_t i = 0; i < kOpCount; ++i)
    if (kOpRows[i].name == name) return kOpMethods[i];
  for (const UnaryRow& r : kOtherRows)
    if (r.name == name) return r.fn;
  return nullptr;
}

}  // namespace

std::optional<Value> numericDunder(const Value& v, std::string_view name) {
  if (!(v.IsInt() || v.IsBool() || v.IsFloat() || v.Is(Kind::Complex))) return std::nullopt;
  // A cheap filter that spares ordinary attribute names both table scans; the closing underscores
  // are left to the exact match in findMethod.
  if (name.size() < 5 || name.substr(0, 2) != "__") return std::nullopt;
  NativeMethod fn = findMethod(name);
  if (!fn) return std::nullopt;
  // The receiver is bound here and the name copied into its own string, since the view may not
  // outlive the call.
  return Value(New<BuiltinMethod>(v, fn, std::string(name)));
}

}  // namespace object
