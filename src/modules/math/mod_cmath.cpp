// The cmath module: complex mathematics over IEEE doubles, delegated to the
// C++ library's complex functions (principal values, the usual branch
// cuts). Nothing here reports a domain or range error: singular points
// give infinities and NaN. Every argument must be a number (int, bool,
// float or complex); anything else is a TypeError naming the member.
#include <cmath>
#include <complex>
#include <string>
#include <utility>

#include "builtins/common.h"
#include "modules/math/mod_math.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/numbers/complex.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace builtins {

using namespace object;

namespace cmathmod {
namespace {

using Cx = std::complex<double>;

constexpr double kLn10 = 2.302585092994046;

Result<Cx> complexArg(std::string_view name, const Value& v) {
  ComplexParts p;
  if (!AsComplex(v, p)) return Err("TypeError", std::string(name) + "() argument must be a number");
  return Cx(p.re, p.im);
}

Result<Cx> firstArg(std::string_view name, Args args) {
  if (args.empty())
    return Err("TypeError", std::string(name) + "() takes exactly one argument (0 given)");
  return complexArg(name, args[0]);
}

// NaN parts come out positive: the C library's inf * 0 gives a NaN with the
// sign bit set, which would show as "-nanj".
double quietPart(double x) { return std::isnan(x) ? NAN : x; }
Value complexValue(Cx z) { return MakeComplex(quietPart(z.real()), quietPart(z.imag())); }

// ln |z| from the hypotenuse, so log(0) is -inf + 0j rather than an error.
Cx principalLog(Cx z) { return {std::log(std::hypot(z.real(), z.imag())), std::atan2(z.imag(), z.real())}; }

Cx sqrtOf(Cx z) { return std::sqrt(z); }
Cx expOf(Cx z) { return std::exp(z); }
Cx sinOf(Cx z) { return std::sin(z); }
Cx cosOf(Cx z) { return std::cos(z); }
Cx tanOf(Cx z) { return std::tan(z); }
Cx asinOf(Cx z) { return std::asin(z); }
Cx acosOf(Cx z) { return std::acos(z); }
Cx atanOf(Cx z) { return std::atan(z); }
Cx sinhOf(Cx z) { return std::sinh(z); }
Cx coshOf(Cx z) { return std::cosh(z); }
Cx tanhOf(Cx z) { return std::tanh(z); }
Cx asinhOf(Cx z) { return std::asinh(z); }
Cx acoshOf(Cx z) { return std::acosh(z); }
Cx atanhOf(Cx z) { return std::atanh(z); }
// A complex division, so an infinite real part makes the imaginary part NaN.
Cx log10Of(Cx z) { return principalLog(z) / Cx(kLn10, 0.0); }

struct Unary {
  const char* name;
  Cx (*f)(Cx);
};

const Unary kUnary[] = {
    {"sqrt", sqrtOf},   {"exp", expOf},     {"sin", sinOf},     {"cos", cosOf},     {"tan", tanOf},
    {"asin", asinOf},   {"acos", acosOf},   {"atan", atanOf},   {"sinh", sinhOf},   {"cosh", coshOf},
    {"tanh", tanhOf},   {"asinh", asinhOf}, {"acosh", acoshOf}, {"atanh", atanhOf}, {"log10", log10Of},
};

template <size_t I>
Result<Value> unary(const Value&, Args args) {
  if (args.empty()) return Err("TypeError", std::string(kUnary[I].name) + "() argument must be a number");
  return complexValue(kUnary[I].f(TRY(complexArg(kUnary[I].name, args[0]))));
}

bool isNan(Cx z) { return std::isnan(z.real()) || std::isnan(z.imag()); }
bool isInf(Cx z) { return std::isinf(z.real()) || std::isinf(z.imag()); }
bool isFinite(Cx z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

struct Predicate {
  const char* name;
  bool (*test)(Cx);
};

const Predicate kPredicates[] = {{"isnan", isNan}, {"isinf", isInf}, {"isfinite", isFinite}};

template <size_t I>
Result<Value> predicate(const Value&, Args args) {
  return Value::Bool(kPredicates[I].test(TRY(firstArg(kPredicates[I].name, args))));
}

Result<Value> logFn(const Value&, Args args) {
  if (args.empty()) return Err("TypeError", "log() takes 1 or 2 arguments");
  Cx z = principalLog(TRY(complexArg("log", args[0])));
  if (args.size() >= 2) z /= principalLog(TRY(complexArg("log", args[1])));
  return complexValue(z);
}

Result<Value> phase(const Value&, Args args) {
  Cx z = TRY(firstArg("phase", args));
  return Value::Float(std::atan2(z.imag(), z.real()));
}

Result<Value> polar(const Value&, Args args) {
  Cx z = TRY(firstArg("polar", args));
  return Value(NewTuple({Value::Float(std::hypot(z.real(), z.imag())), Value::Float(std::atan2(z.imag(), z.real()))}));
}

Result<Value> rect(const Value&, Args args) {
  if (args.size() != 2) return Err("TypeError", "rect() takes exactly 2 arguments");
  double r = TRY(math::realArg(args[0]));
  double phi = TRY(math::realArg(args[1]));
  return complexValue({r * std::cos(phi), r * std::sin(phi)});
}

Result<Value> isclose(const Value&, Args args, Kwargs kwargs) {
  if (args.empty()) return Err("TypeError", "isclose() missing required argument 'a' (pos 1)");
  Cx a = TRY(complexArg("isclose", args[0]));
  Cx b = args.size() >= 2 ? TRY(complexArg("isclose", args[1])) : Cx(0, 0);
  if (a == b) return Value::Bool(true);
  if (isInf(a) || isInf(b)) return Value::Bool(false);
  return Value::Bool(math::withinTolerance(std::abs(a - b), std::abs(a), std::abs(b), kwargs));
}

}  // namespace
}  // namespace cmathmod

Ref<Module> CmathModule() {
  using namespace cmathmod;
  ModuleBuilder b("cmath");
  b.value("pi", Value::Float(M_PI))
      .value("e", Value::Float(M_E))
      .value("tau", Value::Float(2 * M_PI))
      .value("inf", Value::Float(INFINITY))
      .value("nan", Value::Float(NAN))
      .value("infj", MakeComplex(0.0, INFINITY))
      .value("nanj", MakeComplex(0.0, NAN));
  b.fnRows<std::size(kUnary)>([](auto i) { return std::pair(kUnary[i].name, &unary<i>); })
      .fnRows<std::size(kPredicates)>([](auto i) { return std::pair(kPredicates[i].name, &predicate<i>); });
  b.fn("log", logFn).fn("phase", phase).fn("polar", polar).fn("rect", rect).kwfn("isclose", isclose);
  return b.build();
}

}  // namespace builtins
