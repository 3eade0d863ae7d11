// Elementwise entries: the seven arithmetic operators, the six comparisons,
// the logical operations, negation and the one-argument functions, plus
// argmin and argmax. Results whose dtype is "int64" are computed in exact
// 64-bit integers; everything else in 64-bit floats, stored in the result
// dtype's precision.
#include <cmath>
#include <optional>

#include "array/elementwise.h"
#include "array/kernels.h"
#include "builtins/common.h"
#include "modules/npcore/entries.h"
#include "modules/npcore/npbuf.h"

namespace builtins::npcore {

using namespace object;
using array::ArithOp;
using array::Buffer;
using array::CmpOp;
using array::StoreKind;

namespace {

// One operand: a buffer, or a scalar number with the dtype it contributes.
struct Side {
  // Null marks a scalar side, and also a side that readSide refused.
  const Buffer* buf = nullptr;
  // Set for every scalar, integers included, because the other operand may force float arithmetic.
  double f = 0;
  // Meaningful only while intScalar is true.
  int64_t i = 0;
  bool intScalar = false;
  std::string dtype;
};

// False with an error text when v is neither a buffer nor a number.
bool readSide(const Value& v, Side& s) {
  if (const Buffer* b = BufOf(v)) {
    s.buf = b;
    s.dtype = b->dtype;
    return true;
  }
  // Unwrapped once here so that the kind tests below see the payload, not the instance around it.
  Value u = Unwrap(v);
  if (!NpFloat(u, s.f)) return false;
  if (u.IsBool()) {
    s.dtype = "bool";
    s.i = u.AsBool();
    s.intScalar = true;
  } else if (u.IsSmallInt()) {
    s.dtype = "int64";
    s.i = u.AsSmallInt();
    s.intScalar = true;
  } else {
    s.dtype = "float64";  // floats, and ints beyond 64 bits
  }
  return true;
}

// Dtype rule of true division: a promotion that is already one of the four float types stands, and
// another result, such as int64, becomes float64.
std::string floatOut(std::string_view a, std::string_view b) {
  std::string d = array::Promote(a, b);
  if (d == "float16" || d == "float32" || d == "float64" || d == "bfloat16") return d;
  return "float64";
}

// Shared body of the arithmetic entries: reads both sides, settles the result dtype and length,
// then runs either the int64 or the float kernel into a fresh store. Neither operand is written
// to.
Result<Value> binary(Args args, ArithOp op, bool trueDiv) {
  if (args.size() != 2) return Err("TypeError", "binary op takes 2 arguments");
  Side a, b;
  bool aok = readSide(args[0], a), bok = readSide(args[1], b);
  // Tested before aok and bok, so two operands without an array between them get this message even
  // when one is not a number either.
  if (!a.buf && !b.buf) return Err("TypeError", "numpy op requires an array operand");
  if (!aok) return Err("TypeError", "unsupported operand for numpy op: '" + typeName(args[0]) + "'");
  if (!bok) return Err("TypeError", "unsupported operand for numpy op: '" + typeName(args[1]) + "'");
  auto rule = [&](std::string_view x, std::string_view y) {
    return trueDiv ? floatOut(x, y) : array::Promote(x, y);
  };
  std::string dtype;
  size_t n;
  if (a.buf && b.buf) {
    // Lengths must match exactly. A one-element array is not stretched: lengths 1 and 3 are an
    // error, and only a scalar argument is repeated.
    if (a.buf->n() != b.buf->n())
      return Err("ValueError", "operands could not be broadcast together with shapes (" + std::to_string(a.buf->n()) +
                                   ",) (" + std::to_string(b.buf->n()) + ",)");
    dtype = rule(a.dtype, b.dtype);
    n = a.buf->n();
  } else if (a.buf) {
    // An array of a narrow float dtype keeps it against a scalar, whose float64 would otherwise
    // take part in the promotion. Two arrays do not get this exception and always go through rule.
    dtype = array::IsNarrowFloat(a.dtype) ? a.dtype : rule(a.dtype, b.dtype);
    n = a.buf->n();
  } else {
    dtype = array::IsNarrowFloat(b.dtype) ? b.dtype : rule(b.dtype, a.dtype);
    n = b.buf->n();
  }
  if (dtype == "int64" && op != ArithOp::Div) {
    // Both sides are integers or truth values: exact integer arithmetic.
    std::optional<array::I64View> av, bv;
    // An operand is either an array pointer or a repeated scalar. The pointer leads into the view
    // held by av or bv, so those optionals are declared out here to live until the kernel has run.
    array::Operand<int64_t> x, y;
    if (a.buf) {
      av.emplace(*a.buf);
      x.arr = av->data();
    } else {
      x.scalar = a.i;
    }
    if (b.buf) {
      bv.emplace(*b.buf);
      y.arr = bv->data();
    } else {
      y.scalar = b.i;
    }
    array::Store<int64_t> out(n);
    // Integer arithmetic can fail, and the kernel says so with a text. The partly filled store is
    // then dropped and the text becomes the script error.
    array::ErrText e = array::ArithI64(op, x, y, n, out.data());
    if (!e.empty()) return Fail(e);
    return Wrap(array::FromI64(std::move(out)));
  }
  // The same set-up in doubles, for results that are not int64. Integer arrays are read through
  // F64View here, as when an int64 array meets 0.5.
  std::optional<array::F64View> av, bv;
  array::Operand<double> x, y;
  if (a.buf) {
    av.emplace(*a.buf);
    x.arr = av->data();
  } else {
    x.scalar = a.f;
  }
  if (b.buf) {
    bv.emplace(*b.buf);
    y.arr = bv->data();
  } else {
    y.scalar = b.f;
  }
  array::Store<double> out(n);
  array::ArithF64(op, x, y, n, out.data());
  return Wrap(array::FromF64(std::move(out), dtype));
}

// Turns each operator into a plain function of its own, which is what the entry table needs; the
// choice is fixed at compile time.
template <ArithOp Op, bool TrueDiv = false>
Result<Value> arith(const Value&, Args args) {
  return binary(args, Op, TrueDiv);
}

// The operator that gives the same answer once the operands are exchanged: 3 < x becomes x > 3.
// Equality and inequality are symmetric and stay as they are.
CmpOp mirror(CmpOp op) {
  switch (op) {
    case CmpOp::Lt: return CmpOp::Gt;
    case CmpOp::Gt: return CmpOp::Lt;
    case CmpOp::Le: return CmpOp::Ge;
    case CmpOp::Ge: return CmpOp::Le;
    default: return op;
  }
}

// Goes by how the elements are stored, not by dtype name, so any buffer kept in the integer store
// qualifies, as does a bool or 64-bit int scalar.
bool exactInts(const Side& s) { return s.buf ? s.buf->kind == StoreKind::I64 : s.intScalar; }

// Shared body of the six comparisons. The array is moved to the left side first, so the code below
// handles only array with array and array with scalar.
template <CmpOp Op>
Result<Value> cmp(const Value&, Args args) {
  if (args.size() < 2) return Err("TypeError", "binary op takes 2 arguments");
  Side a, b;
  bool aok = readSide(args[0], a), bok = readSide(args[1], b);
  if (!a.buf && !b.buf) return Err("TypeError", "numpy comparison requires an array operand");
  if (!aok) return Err("TypeError", "unsupported operand for numpy op: '" + typeName(args[0]) + "'");
  if (!bok) return Err("TypeError", "unsupported operand for numpy op: '" + typeName(args[1]) + "'");
  CmpOp op = Op;
  // Swapping the sides alone would reverse the meaning of an ordering test, so the operator is
  // mirrored with them. At least one side is an array by now, hence a.buf is set afterwards.
  if (!a.buf) {
    std::swap(a, b);
    op = mirror(op);
  }
  size_t n = a.buf->n();
  if (b.buf && b.buf->n() != n) return Err("ValueError", "operands could not be broadcast together");
  array::Store<double> out(n);
  // Compared as integers when both sides allow it: 2^53 and 2^53 + 1 differ here but would be
  // equal as doubles. One float side sends both through doubles.
  if (exactInts(a) && exactInts(b)) {
    array::I64View av(*a.buf);
    std::optional<array::I64View> bv;
    // y starts as the scalar form; a second array then supplies its pointer. bv sits outside the
    // if so that the pointer stays valid for the kernel.
    array::Operand<int64_t> x{av.data(), 0}, y{nullptr, b.i};
    if (b.buf) {
      bv.emplace(*b.buf);
      y.arr = bv->data();
    }
    array::CompareI64(op, x, y, n, out.data());
  } else {
    array::F64View av(*a.buf);
    std::optional<array::F64View> bv;
    array::Operand<double> x{av.data(), 0}, y{nullptr, b.f};
    if (b.buf) {
      bv.emplace(*b.buf);
      y.arr = bv->data();
    }
    array::CompareF64(op, x, y, n, out.data());
  }
  return Wrap(array::FromF64(std::move(out), "bool"));
}

using LogicKernel = void (*)(const double*, const double*, size_t, double*);

// The kernel is a template argument, so one body serves three entries, and comparing K with the
// known kernels recovers the name for messages. Both arguments must be arrays; a scalar is refused
// by WantBuf.
template <LogicKernel K>
Result<Value> logic(const Value&, Args args) {
  static const char* names[] = {"logand", "logor", "logxor"};
  const char* name = K == array::LogandBuf ? names[0] : K == array::LogorBuf ? names[1] : names[2];
  Buffer* a = TRY(WantBuf(args, 0, name));
  Buffer* b = TRY(WantBuf(args, 1, name));
  if (a->n() != b->n()) return Err("ValueError", "operands could not be broadcast together");
  array::F64View x(*a), y(*b);
  array::Store<double> out(x.size());
  K(x.data(), y.data(), x.size(), out.data());
  return Wrap(array::FromF64(std::move(out), "bool"));
}

Result<Value> lognot(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "lognot"));
  array::F64View x(*a);
  array::Store<double> out(x.size());
  array::LognotBuf(x.data(), x.size(), out.data());
  return Wrap(array::FromF64(std::move(out), "bool"));
}

// The one-argument functions: the scalar function, and the result dtype
// ("" keeps the operand's).
struct Unary {
  const char* name;
  double (*f)(double);
  const char* dt;
  int64_t (*exact)(int64_t);  // the integer form when dt is "" (null: none)
};

double negF(double x) { return -x; }
double absF(double x) { return std::fabs(x); }
// nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives
// 4.
double rintF(double x) { return std::nearbyint(x); }
// Subtracts in unsigned arithmetic, where wrapping is defined; negating the least int64 directly
// would be signed overflow. That value has no positive counterpart and comes back unchanged, while
// 5 gives -5.
int64_t negI(int64_t x) { return static_cast<int64_t>(0 - static_cast<uint64_t>(x)); }
// Uses negI for the same reason, so the least int64 stays negative.
int64_t absI(int64_t x) { return x < 0 ? negI(x) : x; }
// Integer form of floor and ceil: a whole number is already its own result, and skipping doubles
// keeps values above 2^53 exact.
int64_t sameI(int64_t x) { return x; }
double sinF(double x) { return std::sin(x); }
double cosF(double x) { return std::cos(x); }
double tanF(double x) { return std::tan(x); }
double expF(double x) { return std::exp(x); }
double logF(double x) { return std::log(x); }
double log10F(double x) { return std::log10(x); }
double log2F(double x) { return std::log2(x); }
double sqrtF(double x) { return std::sqrt(x); }
double floorF(double x) { return std::floor(x); }
double ceilF(double x) { return std::ceil(x); }
double sinhF(double x) { return std::sinh(x); }
double coshF(double x) { return std::cosh(x); }
double tanhF(double x) { return std::tanh(x); }
double asinF(double x) { return std::asin(x); }
double acosF(double x) { return std::acos(x); }
double atanF(double x) { return std::atan(x); }
double asinhF(double x) { return std::asinh(x); }
double acoshF(double x) { return std::acosh(x); }
double atanhF(double x) { return std::atanh(x); }
double exp2F(double x) { return std::exp2(x); }
double log1pF(double x) { return std::log1p(x); }
double expm1F(double x) { return std::expm1(x); }

const Unary kUnary[] = {
    {"neg", negF, "", negI},         {"sin", sinF, "float64", nullptr},     {"cos", cosF, "float64", nullptr},
    {"tan", tanF, "float64", nullptr}, {"exp", expF, "float64", nullptr},   {"log", logF, "float64", nullptr},
    {"log10", log10F, "float64", nullptr}, {"log2", log2F, "float64", nullptr}, {"sqrt", sqrtF, "float64", nullptr},
    {"abs", absF, "", absI},         {"floor", floorF, "", sameI},          {"ceil", ceilF, "", sameI},
    {"sinh", sinhF, "float64", nullptr}, {"cosh", coshF, "float64", nullptr}, {"tanh", tanhF, "float64", nullptr},
    {"arcsin", asinF, "float64", nullptr}, {"arccos", acosF, "float64", nullptr}, {"arctan", atanF, "float64", nullptr},
    {"arcsinh", asinhF, "float64", nullptr}, {"arccosh", acoshF, "float64", nullptr},
    {"arctanh", atanhF, "float64", nullptr}, {"exp2", exp2F, "float64", nullptr},
    {"log1p", log1pF, "float64", nullptr}, {"expm1", expm1F, "float64", nullptr},
    {"rint", rintF, "float64", nullptr}, {"gammaln", array::Gammaln, "float64", nullptr},
};

template <size_t I>
Result<Value> unary(const Value&, Args args) {
  const Unary& u = kUnary[I];
  if (args.empty()) return Err("TypeError", std::string(u.name) + ": missing argument 1");
  const Buffer* o = BufOf(args[0]);
  if (!o) return Err("TypeError", "expected an array");
  // An empty dt in the row means the result keeps the operand's dtype.
  std::string dt = *u.dt ? u.dt : o->dtype;
  // A narrow float operand also keeps its dtype where the row asks for float64: the square root of
  // a narrow array is computed in doubles but stored narrow.
  if (array::IsNarrowFloat(o->dtype) && (dt == "float64" || dt == "float32")) dt = o->dtype;
  size_t n = o->n();
  // Only an int64 result takes the exact route. The sine of an int64 array has dt "float64" and
  // goes through doubles below.
  if (dt == "int64" && u.exact) {
    array::I64View x(*o);
    array::Store<int64_t> out(n);
    for (size_t i = 0; i < n; i++) out[i] = u.exact(x[i]);
    return Wrap(array::FromI64(std::move(out)));
  }
  array::F64View x(*o);
  array::Store<double> out(n);
  array::MapF64(u.f, x.data(), n, out.data());
  return Wrap(array::FromF64(std::move(out), dt));
}

template <bool Max>
Result<Value> argExtreme(const Value&, Args args) {
  const char* name = Max ? "argmax" : "argmin";
  Buffer* a = TRY(WantBuf(args, 0, name));
  // An empty array has no position to return, and the loop below takes element 0 as its first
  // candidate.
  if (a->n() == 0) return Err("ValueError", std::string("attempt to get ") + name + " of an empty sequence");
  if (a->kind == StoreKind::I64) {
    size_t best = 0;
    // The strict comparison keeps the first of equal elements: argmax of {4, 7, 7} is 1. Integers
    // are compared in place, so large neighbours are not merged by rounding.
    for (size_t i = 1; i < a->n(); i++)
      if (Max ? a->i64[i] > a->i64[best] : a->i64[i] < a->i64[best]) best = i;
    return Value::Int(static_cast<int64_t>(best));
  }
  array::F64View x(*a);
  size_t i = Max ? array::ArgmaxBuf(x.data(), x.size()) : array::ArgminBuf(x.data(), x.size());
  return Value::Int(static_cast<int64_t>(i));
}

}  // namespace

// Script names and their functions, closed by the null pair, which must stay last. Each number in
// unary<...> has to match the row of the same name in kUnary: "floor" is 10 there and here.
const EntryRow kElementwiseEntries[] = {
    {"add", arith<ArithOp::Add>},
    {"sub", arith<ArithOp::Sub>},
    {"mul", arith<ArithOp::Mul>},
    {"truediv", arith<ArithOp::Div, true>},
    {"floordiv", arith<ArithOp::FloorDiv>},
    {"mod", arith<ArithOp::Mod>},
    {"power", arith<ArithOp::Pow>},
    {"eq", cmp<CmpOp::Eq>},
    {"ne", cmp<CmpOp::Ne>},
    {"lt", cmp<CmpOp::Lt>},
    {"le", cmp<CmpOp::Le>},
    {"gt", cmp<CmpOp::Gt>},
    {"ge", cmp<CmpOp::Ge>},
    {"logand", logic<array::LogandBuf>},
    {"logor", logic<array::LogorBuf>},
    {"logxor", logic<array::LogxorBuf>},
    {"lognot", lognot},
    {"argmin", argExtreme<false>},
    {"argmax", argExtreme<true>},
    {"neg", unary<0>},
    {"sin", unary<1>},
    {"cos", unary<2>},
    {"tan", unary<3>},
    {"exp", unary<4>},
    {"log", unary<5>},
    {"log10", unary<6>},
    {"log2", unary<7>},
    {"sqrt", unary<8>},
    {"abs", unary<9>},
    {"floor", unary<10>},
    {"ceil", unary<11>},
    {"sinh", unary<12>},
    {"cosh", unary<13>},
    {"tanh", unary<14>},
    {"arcsin", unary<15>},
    {"arccos", unary<16>},
    {"arctan", unary<17>},
    {"arcsinh", unary<18>},
    {"arccosh", unary<19>},
    {"arctanh", unary<20>},
    {"exp2", unary<21>},
    {"log1p", unary<22>},
    {"expm1", unary<23>},
    {"rint", unary<24>},
    {"gammaln", unary<25>},
    {nullptr, nullptr},
};

}  // namespace builtins::npcore
