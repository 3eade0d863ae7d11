// The math module: its constants and the wrapper families that turn a C
// library function on doubles into a member.
//
// Each family (one-argument, one-argument with result checks, two-argument,
// rounding, predicate) is a table of {name, function, check}; a member is
// the family's template instantiated at its table index, so the module
// holds plain native functions and no closures. The one-argument family
// with checks reports a NaN made from a non-NaN as a domain error and an
// infinity made from a finite value as a range error, which is how the C
// library's silent results become the language's exceptions.
// The integer functions and the sums live in mod_math_int.cpp and
// mod_math_sums.cpp.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>

#include "builtins/common.h"
#include "modules/math/mod_math.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/numbers/floatrepr.h"
#include "object/numbers/int.h"
#include "object/numbers/round.h"
#include "object/operators/truth.h"

namespace builtins {

using namespace object;

namespace math {

Result<double> realArg(const Value& v) {
  double x;
  if (AsFloat(v, x)) return x;
  return Err("TypeError", "must be real number, not " + typeName(v));
}

Status checkLog(const Value& arg, double x) {
  if (x > 0) return Ok();
  if (arg.IsInt()) return Err("ValueError", "expected a positive input");
  return Err("ValueError", "expected a positive input, got " + FormatFloat(x));
}

namespace {

using DomainCheck = Status (*)(const Value& arg, double x);

Error mathDomainError() { return Err("ValueError", "math domain error"); }
Error mathRangeError() { return Err("OverflowError", "math range error"); }

Error countError(std::string_view name, size_t given) {
  return Err("TypeError", std::string(name) + "() takes exactly one argument (" + std::to_string(given) + " given)");
}

// "ValueError: <message>, got <repr of x>" unless the predicate holds.
template <bool (*Pred)(double), const char* Message>
Status domGot(const Value&, double x) {
  if (Pred(x)) return Ok();
  return Err("ValueError", std::string(Message) + ", got " + FormatFloat(x));
}

bool nonNegative(double x) { return x >= 0; }
bool unitRange(double x) { return -1 <= x && x <= 1; }
bool gammaPole(double x) { return x > 0 || x != std::trunc(x); }
bool aboveMinusOne(double x) { return x > -1; }
bool atLeastOne(double x) { return x >= 1; }
bool openUnit(double x) { return -1 < x && x < 1; }

constexpr char kNonNegative[] = "expected a nonnegative input";
constexpr char kUnitRange[] = "expected a number in range from -1 up to 1";
constexpr char kGammaPole[] = "expected a noninteger or positive integer";
constexpr char kAboveMinusOne[] = "expected argument value > -1";
constexpr char kAtLeastOne[] = "expected argument value not less than 1";
constexpr char kOpenUnit[] = "expected a number between -1 and 1";

// 1/ln 10 and 1/ln 2 as the nearest doubles: log10 and log2 are composed
// from the natural logarithm so that every platform gives the same digits.
constexpr double kInvLn10 = 0.4342944819032518;
constexpr double kInvLn2 = 1.4426950408889634;

double log10Of(double x) { return std::log(x) * kInvLn10; }
double log2Of(double x) {
  int k;
  double m = std::frexp(x, &k);
  if (m == 0.5) return k - 1;  // powers of two are exact
  if (!std::isfinite(x) || x <= 0) return std::log(x) * kInvLn2;
  return std::log(m) * kInvLn2 + k;
}
double degreesOf(double x) { return x * 180.0 / M_PI; }
double radiansOf(double x) { return x * M_PI / 180.0; }
double lgammaOf(double x) {
  int sign;
  return lgamma_r(x, &sign);
}
double ulpOf(double x) {
  if (x == 0) return 5e-324;
  double a = std::fabs(x);
  return std::nextafter(a, INFINITY) - a;
}
double fabsOf(double x) { return std::fabs(x); }

struct Unary {
  const char* name;
  double (*f)(double);
  bool checked;       // fn1d: result checks after the call
  DomainCheck check;  // fn1d only; null for none
};

double (*const kSqrt)(double) = std::sqrt;

const Unary kUnary[] = {
    {"sqrt", kSqrt, true, domGot<nonNegative, kNonNegative>},
    {"exp", ::exp, true, nullptr},
    {"exp2", ::exp2, true, nullptr},
    {"log10", log10Of, true, math::checkLog},
    {"log2", log2Of, true, math::checkLog},
    {"sin", ::sin, false, nullptr},
    {"cos", ::cos, false, nullptr},
    {"tan", ::tan, false, nullptr},
    {"asin", ::asin, true, domGot<unitRange, kUnitRange>},
    {"acos", ::acos, true, domGot<unitRange, kUnitRange>},
    {"atan", ::atan, false, nullptr},
    {"sinh", ::sinh, true, nullptr},
    {"cosh", ::cosh, true, nullptr},
    {"tanh", ::tanh, false, nullptr},
    {"fabs", fabsOf, false, nullptr},
    {"degrees", degreesOf, false, nullptr},
    {"radians", radiansOf, false, nullptr},
    {"erf", ::erf, false, nullptr},
    {"erfc", ::erfc, false, nullptr},
    {"gamma", ::tgamma, true, domGot<gammaPole, kGammaPole>},
    {"lgamma", lgammaOf, true, domGot<gammaPole, kGammaPole>},
    {"expm1", ::expm1, false, nullptr},
    {"log1p", ::log1p, true, domGot<aboveMinusOne, kAboveMinusOne>},
    {"cbrt", ::cbrt, false, nullptr},
    {"asinh", ::asinh, false, nullptr},
    {"acosh", ::acosh, true, domGot<atLeastOne, kAtLeastOne>},
    {"atanh", ::atanh, true, domGot<openUnit, kOpenUnit>},
    {"ulp", ulpOf, false, nullptr},
};

template <size_t I>
Result<Value> unary(const Value&, Args args) {
  const Unary& u = kUnary[I];
  if (args.size() != 1) return countError(u.name, args.size());
  double x = TRY(math::realArg(args[0]));
  if (!u.checked) return Value::Float(u.f(x));
  if (u.check && !std::isnan(x)) TRY(u.check(args[0], x));
  double r = u.f(x);
  if (std::isnan(r) && !std::isnan(x)) return mathDomainError();
  if (std::isinf(r) && std::isfinite(x)) return mathRangeError();
  return Value::Float(r);
}

}  // namespace

NativeMethod SqrtMember() {
  // kUnary's first row is sqrt.
  return &unary<0>;
}

namespace {

double powOf(double x, double y) { return std::pow(x, y); }

struct Binary2 {
  const char* name;
  double (*f)(double, double);
};

const Binary2 kBinary[] = {
    {"atan2", ::atan2},         {"copysign", ::copysign},   {"fmod", ::fmod},
    {"remainder", ::remainder}, {"nextafter", ::nextafter}, {"pow", powOf},
};

template <size_t I>
Result<Value> binary(const Value&, Args args) {
  const Binary2& b = kBinary[I];
  if (args.size() != 2)
    return Err("TypeError", std::string(b.name) + "() takes exactly 2 arguments (" + std::to_string(args.size()) +
                                " given)");
  double x, y;
  bool okx = AsFloat(args[0], x), oky = AsFloat(args[1], y);
  if (!okx || !oky) return Err("TypeError", std::string(b.name) + "() expects real numbers");
  return Value::Float(b.f(x, y));
}

struct Rounding {
  const char* name;
  const char* dunder;
  double (*f)(double);
};

const Rounding kRounding[] = {
    {"floor", "__floor__", ::floor},
    {"ceil", "__ceil__", ::ceil},
    {"trunc", "__trunc__", ::trunc},
};

template <size_t I>
Result<Value> rounding(const Value&, Args args) {
  const Rounding& r = kRounding[I];
  if (args.size() != 1) return Err("TypeError", std::string(r.name) + "() takes exactly one argument");
  const Value& v = args[0];
  if (const Value* method = dunder(v, r.dunder)) return callDunder(*method, v);
  // An integer is its own floor: going through a double would lose every
  // digit beyond 2^53.
  if (v.IsInt()) return v;
  if (v.IsBool()) return MakeInt(v.AsBool() ? 1 : 0);
  if (!v.IsFloat()) return Err("TypeError", std::string(r.name) + "() expects a real number");
  return FloatToInt(r.f(v.AsFloat()));
}

bool isNan(double x) { return std::isnan(x); }
bool isInf(double x) { return std::fabs(x) > DBL_MAX; }
bool isFinite(double x) { return std::fabs(x) <= DBL_MAX; }

struct Test {
  const char* name;
  bool (*pred)(double);
};

const Test kTests[] = {{"isnan", isNan}, {"isinf", isInf}, {"isfinite", isFinite}};

template <size_t I>
Result<Value> test(const Value&, Args args) {
  const Test& t = kTests[I];
  if (args.size() != 1) return countError(t.name, args.size());
  double x;
  if (!AsFloat(args[0], x)) return Err("TypeError", std::string(t.name) + "() expects a real number");
  return Value::Bool(t.pred(x));
}

}  // namespace
}  // namespace math

Ref<Module> MathModule() {
  using namespace math;
  ModuleBuilder b("math");
  b.value("pi", Value::Float(M_PI))
      .value("e", Value::Float(M_E))
      .value("tau", Value::Float(2 * M_PI))
      .value("inf", Value::Float(INFINITY))
      .value("nan", Value::Float(std::bit_cast<double>(uint64_t{0x7FF8000000000001})));
  b.fnRows<std::size(kUnary)>([](auto i) { return std::pair(kUnary[i].name, &unary<i>); })
      .fnRows<std::size(kBinary)>([](auto i) { return std::pair(kBinary[i].name, &binary<i>); })
      .fnRows<std::size(kRounding)>([](auto i) { return std::pair(kRounding[i].name, &rounding<i>); })
      .fnRows<std::size(kTests)>([](auto i) { return std::pair(kTests[i].name, &test<i>); });
  b.kwfn("isclose", math::isclose)
      .fn("hypot", math::hypot)
      .fn("dist", math::dist)
      .fn("perm", math::perm)
      .fn("modf", math::modf)
      .fn("frexp", math::frexp)
      .fn("ldexp", math::ldexp)
      .fn("log", math::log)
      .fn("isqrt", math::isqrt)
      .fn("factorial", math::factorial)
      .fn("comb", math::comb)
      .fn("gcd", math::gcd)
      .fn("lcm", math::lcm)
      .kwfn("prod", math::prod)
      .fn("fsum", math::fsum)
      .fn("sumprod", math::sumprod);
  return b.build();
}

}  // namespace builtins
