// The transform entries over packed complex buffers: a "float64" buffer of
// 2n values holding n complex numbers as (real, imaginary) pairs, the
// unboxed storage behind a complexarray.
//   fftvals(values, inverse, packed): the discrete Fourier transform of an
//     array buffer (real values, or pairs when packed) or of a flat list or
//     tuple of numbers (int, float, complex, or the numpy scalars over
//     them), as a packed buffer; the inverse is divided by the length.
//     Anything else among the values is a TypeError, which the fft module
//     answers by converting them as complex() does.
//   cvals(packed): the list of complex numbers a packed buffer holds.
//   cparts(packed, part): "real", "imag" or "abs" of each, a float64 buffer.
//   carith(packed, other, op): op "+", "-", "*" or "r-" (other - packed) of
//     each value with the same position of another packed buffer (as many
//     as the shorter holds) or with one number, as the language's complex
//     arithmetic gives it (a real number is the complex number (x, 0)).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "array/fft.h"
#include "modules/npcore/entries.h"
#include "modules/npcore/npbuf.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/numbers/complex.h"

namespace builtins::npcore {

using namespace object;

namespace {

static_assert(sizeof(array::Cplx) == 2 * sizeof(double) && alignof(array::Cplx) == alignof(double),
              "a complex value is a pair of doubles in a packed buffer");

// The pairs of a packed buffer, read through its float64 view.
Result<const array::Buffer*> PackedArg(Args args, size_t i, std::string_view name) {
  const array::Buffer* b = TRY(WantBuf(args, i, name));
  if (b->n() % 2 != 0)
    return Err("ValueError", std::string(name) + ": a packed complex buffer holds pairs, not " + std::to_string(b->n()) +
                                 " values");
  return b;
}

Result<Value> fftvals(const Value&, Args args) {
  if (args.size() != 3) return Err("TypeError", "fftvals(values, inverse, packed): expected 3 arguments");
  std::optional<std::span<const Value>> items;
  const array::Buffer* buf = BufOf(args[0]);
  if (auto* l = args[0].dyn<List>())
    items = l->items;
  else if (auto* t = args[0].dyn<Tuple>())
    items = t->items();
  if (!items && !buf) return Err("TypeError", "fftvals: values must be an array, a list or a tuple");
  if (!args[1].IsBool()) return Err("TypeError", "fftvals: inverse must be a bool");
  if (!args[2].IsBool()) return Err("TypeError", "fftvals: packed must be a bool");
  const bool inverse = args[1].AsBool(), packed = buf && args[2].AsBool();
  if (packed) TRY(PackedArg(args, 0, "fftvals"));
  const size_t n = items ? items->size() : packed ? buf->n() / 2 : buf->n();
  TRY(CheckCount(static_cast<int64_t>(n)));
  TRY(CheckCount(static_cast<int64_t>(2 * n)));
  array::Store<double> out(2 * n);
  auto* x = reinterpret_cast<array::Cplx*>(out.data());
  if (buf) {
    const array::F64View f(*buf);
    if (packed)
      std::copy(f.data(), f.data() + 2 * n, out.data());
    else
      for (size_t i = 0; i < n; i++) x[i] = {f[i], 0.0};
  }
  for (size_t i = 0; items && i < n; i++) {
    const Value v = Unwrap((*items)[i]);
    if (auto* c = v.dyn<Complex>()) {
      x[i] = {c->re, c->im};
      continue;
    }
    double re = 0;
    if (!v.IsInt() && !v.IsFloat() && !v.IsBool()) return Err("TypeError", "fftvals: item " + std::to_string(i) + " is not a number");
    if (!NpFloat(v, re)) return Err("OverflowError", "fftvals: item " + std::to_string(i) + " is too large for a float");
    x[i] = {re, 0.0};
  }
  if (!array::Dft(x, n, inverse ? 1 : -1))
    return Err("MemoryError", "fftvals: no memory for a transform of " + std::to_string(n) + " values");
  if (inverse) {
    const double len = static_cast<double>(n);
    for (size_t i = 0; i < 2 * n; i++) out[i] /= len;
  }
  return Wrap(array::FromF64(std::move(out), "float64"));
}

Result<Value> cvals(const Value&, Args args) {
  if (args.size() != 1) return Err("TypeError", "cvals(packed): expected 1 argument");
  const array::Buffer* b = TRY(PackedArg(args, 0, "cvals"));
  const array::F64View f(*b);
  const size_t n = b->n() / 2;
  std::vector<Value> out;
  out.reserve(n);
  for (size_t i = 0; i < n; i++) out.push_back(MakeComplex(f[2 * i], f[2 * i + 1]));
  return Value(NewList(std::move(out)));
}

Result<Value> cparts(const Value&, Args args) {
  if (args.size() != 2) return Err("TypeError", "cparts(packed, part): expected 2 arguments");
  const array::Buffer* b = TRY(PackedArg(args, 0, "cparts"));
  const std::string part = TRY(StrArg(args, 1, "cparts"));
  if (part != "real" && part != "imag" && part != "abs")
    return Err("ValueError", "cparts: part must be \"real\", \"imag\" or \"abs\", not \"" + part + "\"");
  const array::F64View f(*b);
  const size_t n = b->n() / 2;
  array::Store<double> out(n);
  if (part == "abs")
    for (size_t i = 0; i < n; i++) out[i] = std::hypot(f[2 * i], f[2 * i + 1]);  // abs() of a complex number
  else
    for (size_t i = 0, o = part == "imag"; i < n; i++) out[i] = f[2 * i + o];
  return Wrap(array::FromF64(std::move(out), "float64"));
}

Result<Value> carith(const Value&, Args args) {
  if (args.size() != 3) return Err("TypeError", "carith(packed, other, op): expected 3 arguments");
  const array::Buffer* a = TRY(PackedArg(args, 0, "carith"));
  const std::string op = TRY(StrArg(args, 2, "carith"));
  if (op != "+" && op != "-" && op != "*" && op != "r-")
    return Err("ValueError", "carith: op must be \"+\", \"-\", \"*\" or \"r-\", not \"" + op + "\"");
  const array::F64View x(*a);
  size_t n = a->n() / 2;
  std::optional<array::F64View> y;
  array::Cplx s{0, 0};
  if (BufOf(args[1])) {
    const array::Buffer* b = TRY(PackedArg(args, 1, "carith"));
    y.emplace(*b);
    n = std::min(n, b->n() / 2);
  } else {
    const Value v = Unwrap(args[1]);
    if (auto* c = v.dyn<Complex>())
      s = {c->re, c->im};
    else if ((v.IsInt() || v.IsFloat() || v.IsBool()) && NpFloat(v, s.re))
      s.im = 0.0;
    else
      return Err("TypeError", "carith: other must be a packed buffer or a number");
  }
  array::Store<double> out(2 * n);
  const bool reversed = op == "r-";
  const char code = reversed ? '-' : op[0];
  for (size_t i = 0; i < n; i++) {
    double ar = x[2 * i], ai = x[2 * i + 1];
    double br = y ? (*y)[2 * i] : s.re, bi = y ? (*y)[2 * i + 1] : s.im;
    if (reversed) {
      std::swap(ar, br);
      std::swap(ai, bi);
    }
    switch (code) {
      case '+': out[2 * i] = ar + br, out[2 * i + 1] = ai + bi; break;
      case '-': out[2 * i] = ar - br, out[2 * i + 1] = ai - bi; break;
      default: out[2 * i] = ar * br - ai * bi, out[2 * i + 1] = ai * br + ar * bi; break;  // the language's order
    }
  }
  return Wrap(array::FromF64(std::move(out), "float64"));
}

}  // namespace

const EntryRow kTransformEntries[] = {
    {"fftvals", fftvals}, {"cvals", cvals}, {"cparts", cparts}, {"carith", carith}, {nullptr, nullptr}};

}  // namespace builtins::npcore
