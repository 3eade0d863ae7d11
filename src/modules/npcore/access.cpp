// Element access: length, getf, setf, slice, view and gather. Indices are read by
// the lenient integer rule and checked against the length before any
// storage is read or written.
#include <cmath>

#include "array/kernels.h"
#include "builtins/common.h"
#include "modules/npcore/entries.h"
#include "modules/npcore/npbuf.h"

namespace builtins::npcore {

using namespace object;
using array::Buffer;
using array::StoreKind;

namespace {

Result<Value> length(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "length"));
  return Value::Int(static_cast<int64_t>(a->n()));
}

// A negative index counts back from the end: over 5 elements -1 reads element 4, while -6 becomes
// -1 and is refused. Adding n to a negative number cannot overflow, and the range test after it
// covers both signs. An empty buffer refuses every index.
Result<Value> getf(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "getf"));
  int64_t i = TRY(IntArg(args, 1, "getf"));
  int64_t n = static_cast<int64_t>(a->n());
  if (i < 0) i += n;
  if (i < 0 || i >= n) return Err("IndexError", "index out of bounds");
  return ElemValue(*a, static_cast<size_t>(i));
}

Result<Value> setf(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "setf"));
  // Tested before the index and the value are read, so a read-only buffer gives this error even
  // when the other arguments are bad too.
  if (a->readOnly) return Err("ValueError", "assignment destination is read-only");
  int64_t i = TRY(IntArg(args, 1, "setf"));
  if (args.size() < 3) return Err("TypeError", "setf: missing argument 3");
  int64_t n = static_cast<int64_t>(a->n());
  if (i < 0) i += n;
  if (i < 0 || i >= n) return Err("IndexError", "index " + std::to_string(i) + " out of bounds");
  Value v = Unwrap(args[2]);
  double f;
  if (!NpFloat(v, f)) return Err("TypeError", "setf: value must be a number, not " + typeName(args[2]));
  int64_t exact;
  // An exact integer goes into int64 storage directly. Passed through the double f, 2^53 + 1 would
  // lose its last bit. Other values and other storage kinds take the put path.
  if (a->kind == StoreKind::I64 && ExactInt(v, exact))
    a->i64[static_cast<size_t>(i)] = exact;
  else
    a->put(static_cast<size_t>(i), f);
  return Value::None();
}

// Elements lo, lo + st, ... (count of them) of a quantised buffer: a run cut
// at block bounds stays quantised and shares the bytes; any other is
// dequantised into a new "float32" buffer.
Result<Value> quantRun(const Buffer& a, int64_t lo, int64_t hi, int64_t st, int64_t count) {
  int64_t n = static_cast<int64_t>(a.n());
  // With lo = 256 and hi = 768 the run starts one block in and is two blocks long. An empty run on
  // a block bound also passes, with a length of zero bytes.
  if (st == 1 && lo >= 0 && lo <= hi && hi <= n && lo % 256 == 0 && (hi - lo) % 256 == 0) {
    size_t bs = TRY([&]() -> Result<size_t> {
      auto r = array::QuantBlockBytes(a.dtype);
      if (!r.ok()) return Fail(r.error());
      return r.value();
    }());
    Buffer v;
    v.kind = StoreKind::Q;
    v.dtype = a.dtype;
    // Carried over so that setf refuses the run just as it refuses the source.
    v.readOnly = a.readOnly;
    v.qn = hi - lo;
    v.q.bytes = a.q.bytes;
    v.mapping = a.mapping;
    v.q.off = a.q.off + static_cast<size_t>(lo / 256) * bs;
    v.q.len = static_cast<size_t>((hi - lo) / 256) * bs;
    return Wrap(std::move(v));
  }
  // The dequantising view is built for a non-empty run alone, so an empty slice does not pay for
  // it.
  Buffer out = array::MakeBuffer("float32", static_cast<size_t>(count));
  if (count > 0) {
    array::F32View w(a);
    for (int64_t k = 0; k < count; k++) out.f32[k] = w.data()[lo + k * st];
  }
  return Wrap(std::move(out));
}

// Bounds are clamped and negative ones are not counted from the end; the caller has to resolve
// them first. Except for a quantised run on block bounds, the result is a copy, unlike that of
// view.
Result<Value> slice(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "slice"));
  int64_t lo = TRY(IntArg(args, 1, "slice")), hi = TRY(IntArg(args, 2, "slice")),
          st = TRY(IntArg(args, 3, "slice"));
  int64_t n = static_cast<int64_t>(a->n());
  if (st == 0) return Err("ValueError", "slice step cannot be zero");
  if (st > 0) {
    lo = std::max<int64_t>(lo, 0);
    hi = std::min(hi, n);
  } else {
    // Going down, hi is exclusive, so -1 is the lowest useful value: it lets the run include
    // element 0.
    if (lo >= n) lo = n - 1;
    if (hi < -1) hi = -1;
  }
  // In 128 bits: a step of -2^63 has no 64-bit negation.
  int64_t count = 0;
  __int128 step = st;
  // Rounds the division up: 0 to 10 by 3 gives (10 + 2) / 3 = 4 elements, 0, 3, 6 and 9.
  if (st > 0 && hi > lo) count = static_cast<int64_t>((static_cast<__int128>(hi) - lo + step - 1) / step);
  // The mirrored form: 9 down to -1 by -4 gives (10 + 4 - 1) / 4 = 3 elements, 9, 5 and 1.
  if (st < 0 && lo > hi) count = static_cast<int64_t>((static_cast<__int128>(lo) - hi - step - 1) / -step);
  if (a->kind == StoreKind::Q) return quantRun(*a, lo, hi, st, count);
  Buffer out = array::MakeBuffer(a->dtype, static_cast<size_t>(count));
  if (st == 1) {
    array::CopyElements(*a, static_cast<size_t>(lo), out, 0, static_cast<size_t>(count));
  } else {
    std::vector<int64_t> idx(static_cast<size_t>(count));
    for (int64_t k = 0; k < count; k++) idx[k] = lo + k * st;
    array::GatherElements(*a, idx.data(), idx.size(), out);
  }
  return Wrap(std::move(out));
}

// view(buf, start, count): the run start .. start + count - 1 over the same
// memory, so a write through either buffer is seen by the other (a
// quantised buffer, never written, gives what slice gives).
Result<Value> view(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "view"));
  int64_t lo = TRY(IntArg(args, 1, "view")), count = TRY(IntArg(args, 2, "view"));
  int64_t n = static_cast<int64_t>(a->n());
  // Written as count > n - lo because lo + count could overflow for a huge count. The earlier
  // tests keep n - lo from being negative. An empty view at lo == n is allowed.
  if (lo < 0 || count < 0 || lo > n || count > n - lo)
    return Err("IndexError", "view " + std::to_string(lo) + " + " + std::to_string(count) + " out of bounds for " +
                                 std::to_string(n) + " elements");
  if (a->kind == StoreKind::Q) return quantRun(*a, lo, lo + count, 1, count);
  return Wrap(array::ShareRange(*a, static_cast<size_t>(lo), static_cast<size_t>(count)));
}

Result<Value> gather(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "gather"));
  Buffer* ib = TRY(WantBuf(args, 1, "gather"));
  array::F64View iv(*ib);
  int64_t n = static_cast<int64_t>(a->n());
  std::vector<int64_t> idx(iv.size());
  bool narrow = a->kind == StoreKind::F32 || a->kind == StoreKind::F16;
  for (size_t p = 0; p < iv.size(); p++) {
    // An int64 index is taken from its own storage, since the double view cannot hold all integers
    // above 2^53.
    int64_t given = ib->kind == StoreKind::I64 ? ib->i64[p] : array::TruncToInt64(iv[p]);
    int64_t j = given;
    if (j < 0 && j != INT64_MIN) j += n;
    // Over 3 elements, index -5 is reported as -2 for float32 and half buffers and as -5 for the
    // other kinds.
    if (j < 0 || j >= n) return Err("IndexError", "index " + std::to_string(narrow ? j : given) + " out of bounds");
    idx[p] = j;
  }
  std::string dtype = a->kind == StoreKind::Q ? "float32" : a->dtype;
  Buffer out = array::MakeBuffer(dtype, idx.size());
  // Runs after the whole index list has been resolved to 0 .. n - 1, so a bad index yields an
  // error and no partial result.
  array::GatherElements(*a, idx.data(), idx.size(), out);
  return Wrap(std::move(out));
}

}  // namespace

const EntryRow kAccessEntries[] = {
    {"length", length}, {"getf", getf},     {"setf", setf}, {"slice", slice},
    {"view", view},     {"gather", gather}, {nullptr, nullptr},
};

}  // namespace builtins::npcore
