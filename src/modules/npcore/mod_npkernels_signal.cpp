// Signal loops, natively and in the scripts' order, so every value is the
// one the loop made. Direct convolution for numpy.convolve and
// scipy.signal.convolve: out[i + j] += a[i] * v[j], i outer and j inner,
// each output receiving its products in the order of i from a start of 0
// (as the language's int 0 plus a float gives that float). The linear
// filter of scipy.signal (transposed direct form II), sample by sample.
// find_peaks' scan for local maxima, flat tops at their middle.
#include <utility>
#include <vector>

#include "object/containers/list.h"
#include "object/containers/tuple.h"

#include "modules/npcore/npbuf.h"
#include "modules/npcore/npkernels.h"
#include "object/core/bound.h"

namespace builtins::npkernels {

using namespace object;

// convolve_full(a, v): the full convolution of two non-empty "float64"
// buffers as a "float64" buffer of len(a) + len(v) - 1 values.
Result<Value> ConvolveFull(const Value&, Args args) {
  array::Buffer* a = TRY(npcore::WantBuf(args, 0, "convolve_full"));
  array::Buffer* v = TRY(npcore::WantBuf(args, 1, "convolve_full"));
  if (a->dtype != "float64" || v->dtype != "float64" || a->n() == 0 || v->n() == 0)
    return Err("ValueError", "convolve_full: expected two non-empty float64 buffers");
  array::F64View x(*a), y(*v);
  const size_t n = x.size(), m = y.size();
  TRY(npcore::CheckCountF(static_cast<double>(n) + static_cast<double>(m)));
  array::Store<double> out = array::Store<double>::Filled(n + m - 1, 0.0);
  const double* yp = y.data();
  for (size_t i = 0; i < n; i++) {
    if (i % 4096 == 0) TRY(BoundAfterKernel());  // the run bound's deadline, every few rows
    const double xi = x[i];
    double* o = &out[i];
    for (size_t j = 0; j < m; j++) o[j] += xi * yp[j];
  }
  return npcore::Wrap(array::FromF64(std::move(out), "float64"));
}

namespace {

// A list of floats alone, as doubles; false for anything else.
bool FloatList(const Value& v, std::vector<double>& out) {
  auto* list = v.dyn<List>();
  if (!list) return false;
  out.reserve(list->items.size());
  for (const Value& item : list->items) {
    if (!item.IsFloat()) return false;
    out.push_back(item.AsFloat());
  }
  return true;
}

Value FloatsAsList(const std::vector<double>& vals) {
  std::vector<Value> items;
  items.reserve(vals.size());
  for (double v : vals) items.push_back(Value::Float(v));
  return Value(NewList(std::move(items)));
}

}  // namespace

// linear_filter(b, a, x, z): the filter's output for the samples x and its
// final state, as two lists, from coefficients b and a already divided by
// a[0] and of one length n, and the state z of n - 1 values; None when a
// list holds something other than floats or the lengths differ.
Result<Value> LinearFilter(const Value&, Args args) {
  if (args.size() != 4) return Err("TypeError", "linear_filter: expected 4 arguments");
  std::vector<double> b, a, x, z;
  if (!FloatList(args[0], b) || !FloatList(args[1], a) || !FloatList(args[2], x) || !FloatList(args[3], z)) return Value();
  const size_t n = b.size();
  if (n == 0 || a.size() != n || z.size() != n - 1) return Value();
  std::vector<double> out(x.size());
  for (size_t s = 0; s < x.size(); s++) {
    if (s % 65536 == 0) TRY(BoundAfterKernel());
    const double xv = x[s];
    const double yv = b[0] * xv + (n > 1 ? z[0] : 0.0);
    for (size_t k = 0; k + 2 < n; k++) z[k] = b[k + 1] * xv + z[k + 1] - a[k + 1] * yv;
    if (n > 1) z[n - 2] = b[n - 1] * xv - a[n - 1] * yv;
    out[s] = yv;
  }
  return Value(NewTuple({FloatsAsList(out), FloatsAsList(z)}));
}

// local_maxima(v): the positions of the samples of a list of floats that
// rise above the one before and fall to the one after a run of equal
// samples, the run's middle (rounded down) for a flat top; None when the
// list holds something other than floats.
Result<Value> LocalMaxima(const Value&, Args args) {
  if (args.size() != 1) return Err("TypeError", "local_maxima: expected 1 argument");
  std::vector<double> v;
  if (!FloatList(args[0], v)) return Value();
  const size_t n = v.size();
  std::vector<Value> peaks;
  size_t i = 1, steps = 0;
  while (i + 1 < n) {
    if (++steps % 65536 == 0) TRY(BoundAfterKernel());
    if (!(v[i - 1] < v[i])) {
      i++;
      continue;
    }
    size_t j = i;
    while (j + 1 < n && v[j + 1] == v[i]) j++;
    if (j + 1 < n && v[j + 1] < v[i]) peaks.push_back(Value::Int(static_cast<int64_t>((i + j) / 2)));
    i = j + 1;
  }
  return Value(NewList(std::move(peaks)));
}

}  // namespace builtins::npkernels
