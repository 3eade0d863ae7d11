// Direct convolution for numpy.convolve and scipy.signal.convolve: the
// scripts' double loop out[i + j] += a[i] * v[j], i outer and j inner,
// natively; each output receives its products in the order of i, from a
// start of 0 (as the language's int 0 plus a float gives that float), so
// every value is the one the loop made.
#include <utility>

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

}  // namespace builtins::npkernels
