// The transform entry: fftvals(values, inverse), the discrete Fourier
// transform of an array buffer or of a flat list or tuple of numbers (int,
// float, complex, or the numpy scalars over them) as a list of complex
// numbers; the inverse is divided by the length. Anything else among the
// values is a TypeError, which the fft module answers by converting them
// as complex() does.
#include <new>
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

Result<Value> fftvals(const Value&, Args args) {
  if (args.size() != 2) return Err("TypeError", "fftvals(values, inverse): expected 2 arguments");
  std::optional<std::span<const Value>> items;
  const array::Buffer* buf = BufOf(args[0]);
  if (auto* l = args[0].dyn<List>())
    items = l->items;
  else if (auto* t = args[0].dyn<Tuple>())
    items = t->items();
  if (!items && !buf) return Err("TypeError", "fftvals: values must be an array, a list or a tuple");
  if (!args[1].IsBool()) return Err("TypeError", "fftvals: inverse must be a bool");
  const bool inverse = args[1].AsBool();
  const size_t n = items ? items->size() : buf->n();
  TRY(CheckCount(static_cast<int64_t>(n)));
  std::vector<array::Cplx> x;
  try {
    x.resize(n);
  } catch (const std::bad_alloc&) {
    return Err("MemoryError", "fftvals: no memory for " + std::to_string(n) + " values");
  }
  if (buf) {
    const array::F64View f(*buf);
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
  if (!array::Dft(x.data(), n, inverse ? 1 : -1))
    return Err("MemoryError", "fftvals: no memory for a transform of " + std::to_string(n) + " values");
  std::vector<Value> out;
  out.reserve(n);
  const double len = static_cast<double>(n);
  for (const array::Cplx& z : x) out.push_back(inverse ? MakeComplex(z.re / len, z.im / len) : MakeComplex(z.re, z.im));
  return Value(NewList(std::move(out)));
}

}  // namespace

const EntryRow kTransformEntries[] = {{"fftvals", fftvals}, {nullptr, nullptr}};

}  // namespace builtins::npcore
