// One-pass sequence entries: clipbuf, diffbuf, cumprodbuf, cumsum,
// nansumbuf, signbuf and interpbuf.
#include "array/kernels.h"
#include "builtins/common.h"
#include "modules/npcore/entries.h"
#include "modules/npcore/npbuf.h"

namespace builtins::npcore {

using namespace object;
using array::Buffer;
using array::StoreKind;

namespace {

// Wraps a finished result without copying it. The tag is float64 whatever dtype the input had.
Value floatBuf(array::Store<double> v) { return Wrap(array::FromF64(std::move(v), "float64")); }

// Limits each element to the bounds lo and hi, into a new float64 buffer.
Result<Value> clipbuf(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "clipbuf"));
  double lo = 0, hi = 0;
  // Has to come before args[1] and args[2] are read. The message names the first absent argument:
  // with only the buffer given, that is argument 2.
  if (args.size() < 3) return Err("TypeError", "clipbuf: missing argument " + std::to_string(args.size() + 1));
  (void)NpFloat(args[1], lo);
  (void)NpFloat(args[2], hi);
  array::F64View x(*a);
  array::Store<double> out(x.size());
  array::ClipBuf(x.data(), x.size(), lo, hi, out.data());
  return floatBuf(std::move(out));
}

// Gives the differences of neighbours, one fewer than the elements: four values make three
// differences.
Result<Value> diffbuf(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "diffbuf"));
  array::F64View x(*a);
  // The sizes are unsigned, so 0 - 1 would wrap to a huge count; an empty input gives an empty
  // result, as a single element does.
  size_t n = x.size() ? x.size() - 1 : 0;
  array::Store<double> out(n);
  array::DiffBuf(x.data(), x.size(), out.data());
  return floatBuf(std::move(out));
}

// Running products are computed as doubles even for an integer input, unlike the integer path of
// cumsum.
Result<Value> cumprodbuf(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "cumprodbuf"));
  array::F64View x(*a);
  array::Store<double> out(x.size());
  array::CumprodBuf(x.data(), x.size(), out.data());
  return floatBuf(std::move(out));
}

// Running sums, with separate integer and floating paths. Only the floating path keeps the input's
// dtype.
Result<Value> cumsum(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "cumsum"));
  size_t n = a->n();
  // A bool input is counted in integers: [1, 1, 0, 1] gives [1, 2, 2, 3].
  if (a->kind == StoreKind::I64 || a->dtype == "bool") {
    array::I64View x(*a);
    array::Store<int64_t> out(n);
    uint64_t s = 0;
    // The sum is kept unsigned because signed overflow is undefined in C++. Past the int64 range
    // it wraps: INT64_MAX followed by 1 gives INT64_MIN.
    for (size_t i = 0; i < n; i++) out[i] = static_cast<int64_t>(s += static_cast<uint64_t>(x[i]));
    return Wrap(array::FromI64(std::move(out)));
  }
  array::F64View x(*a);
  array::Store<double> out(n);
  array::CumsumBuf(x.data(), n, out.data());
  Buffer b;
  b.dtype = a->dtype;  // the running sums stay 64-bit under the input's tag
  b.f64 = std::move(out);
  return Wrap(std::move(b));
}

// Returns a single float, not a buffer.
Result<Value> nansumbuf(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "nansumbuf"));
  array::F64View x(*a);
  return Value::Float(array::NansumBuf(x.data(), x.size()));
}

Result<Value> signbuf(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "signbuf"));
  array::F64View x(*a);
  array::Store<double> out(x.size());
  array::SignBuf(x.data(), x.size(), out.data());
  return floatBuf(std::move(out));
}

// Interpolates at each x between the points (xp, fp) and gives one result per x, so x may have any
// length.
Result<Value> interpbuf(const Value&, Args args) {
  Buffer* x = TRY(WantBuf(args, 0, "interpbuf"));
  Buffer* xp = TRY(WantBuf(args, 1, "interpbuf"));
  Buffer* fp = TRY(WantBuf(args, 2, "interpbuf"));
  // At least one point is required; an empty table gets the same error as unequal lengths.
  if (xp->n() != fp->n() || xp->n() == 0) return Err("ValueError", "fp and xp are not of the same length");
  array::F64View xv(*x), xs(*xp), ys(*fp);
  array::Store<double> out(xv.size());
  array::InterpBuf(xv.data(), xv.size(), xs.data(), ys.data(), xs.size(), out.data());
  return floatBuf(std::move(out));
}

}  // namespace

// The null row ends the table and must stay last.
const EntryRow kSequenceEntries[] = {
    {"clipbuf", clipbuf},     {"diffbuf", diffbuf}, {"cumprodbuf", cumprodbuf}, {"cumsum", cumsum},
    {"nansumbuf", nansumbuf}, {"signbuf", signbuf}, {"interpbuf", interpbuf},   {nullptr, nullptr},
};

}  // namespace builtins::npcore
