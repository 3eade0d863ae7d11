// Creation entries (fromflat, filled, arange), whole-buffer reductions
// (sum, prod, min, max) and the products dot1d and matmul2d (by storage,
// array/matmul.h). "int64"
// buffers are created, reduced and multiplied in exact integers.
#include <cmath>

#include "array/kernels.h"
#include "array/matmul.h"
#include "builtins/common.h"
#include "modules/npcore/entries.h"
#include "modules/npcore/npbuf.h"
#include "object/core/bound.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/iteration/iter.h"
#include "object/text/str.h"

namespace builtins::npcore {

using namespace object;
using array::Buffer;
using array::StoreKind;

namespace {

Result<Value> fromflat(const Value&, Args args) {
  if (args.size() != 2) return Err("TypeError", "fromflat(list, dtype)");
  // Backs the span when the argument is neither a list nor a tuple. It is declared out here
  // because items points into it until the end of the loop below; lists and tuples are read in
  // place.
  std::vector<Value> owned;
  std::optional<std::span<const Value>> items;
  if (auto* l = args[0].dyn<List>()) {
    items = l->items;
  } else if (auto* t = args[0].dyn<Tuple>()) {
    items = t->items();
  } else {
    owned = TRY(IterValues(args[0]));
    items = owned;
  }
  std::string dtype = "float64";
  if (auto* s = args[1].dyn<Str>())
    if (!s->value().empty()) dtype = s->value();
  size_t n = items->size();
  // Comes before the two stores, each of which takes 8 bytes per element.
  TRY(CheckCount(static_cast<int64_t>(n)));
  array::Store<double> vals(n);
  array::Store<int64_t> ints(n);
  // Both flags start true and are cleared by the first element that breaks them. Once allInt is
  // false the rest of ints is left unfilled, so ints may be used only while allInt holds.
  bool allBool = true, allInt = true;
  for (size_t i = 0; i < n; i++) {
    Value v = Unwrap((*items)[i]);
    if (!NpFloat(v, vals[i])) return Err("ValueError", "could not convert element " + std::to_string(i) + " to a number");
    if (!v.IsBool()) allBool = false;
    if (allInt && !ExactInt(v, ints[i])) allInt = false;
  }
  // [True, False] gives "bool", [True, 2] gives "int64" and [1, 2.5] gives "float64". An empty
  // list gives "int64", because the bool case asks for at least one element.
  if (dtype == "auto") dtype = (allBool && n > 0) ? "bool" : allInt ? "int64" : "float64";
  // Uses the integers as they were read; the doubles in vals would round those beyond 2^53. An
  // "int64" request with a non-integer element goes through FromF64 instead.
  if (dtype == "int64" && allInt) return Wrap(array::FromI64(std::move(ints)));
  return Wrap(array::FromF64(std::move(vals), dtype));
}

Result<Value> filled(const Value&, Args args) {
  if (args.empty()) return Err("TypeError", "filled: missing argument 1");
  int64_t count;
  // A count that does not fit in 64 bits is reported as a size problem, ahead of the sign test.
  if (!ExactInt(args[0], count)) return Err("MemoryError", "array size exceeds the addressable range");
  if (count < 0) return Err("ValueError", "negative dimensions are not allowed");
  TRY(CheckCount(count));
  double v = 0.0;
  Value value = args.size() > 1 ? Unwrap(args[1]) : Value::Float(0.0);
  (void)NpFloat(value, v);
  std::string dtype = "float64";
  if (args.size() > 2)
    if (auto* s = args[2].dyn<Str>()) dtype = s->value();
  size_t n = static_cast<size_t>(count);
  int64_t exact;
  // Integer storage is filled from the exact value where there is one, so 2^53 + 1 survives; a
  // fill value of 2.5 falls back to truncation and stores 2.
  if (array::KindFor(dtype) == StoreKind::I64) {
    if (!ExactInt(value, exact)) exact = array::TruncToInt64(v);
    return Wrap(array::FromI64(array::Store<int64_t>::Filled(n, exact)));
  }
  Buffer b = array::MakeBuffer(dtype, n);
  switch (b.kind) {
    case StoreKind::F32:
      for (size_t i = 0; i < n; i++) b.f32[i] = static_cast<float>(v);
      break;
    case StoreKind::F16: {
      // The half-precision pattern is worked out once and then repeated, with bf16() choosing
      // which of the two 16-bit formats is used.
      uint16_t h = array::F2H(static_cast<float>(v), b.bf16());
      for (size_t i = 0; i < n; i++) b.f16[i] = h;
      break;
    }
    default:
      for (size_t i = 0; i < n; i++) b.f64[i] = v;
      break;
  }
  return Wrap(std::move(b));
}

Result<Value> arange(const Value&, Args args) {
  if (args.size() < 3) return Err("TypeError", "arange: missing argument " + std::to_string(args.size() + 1));
  double start = 0, stop = 0, step = 0;
  (void)NpFloat(args[0], start);
  (void)NpFloat(args[1], stop);
  (void)NpFloat(args[2], step);
  std::string dtype = "int64";
  if (args.size() > 3)
    if (auto* s = args[3].dyn<Str>())
      if (!s->value().empty()) dtype = s->value();
  // This also protects the integer path below, which divides by is.
  if (step == 0.0) return Err("ValueError", "arange step cannot be zero");
  // The count comes first, from the bounds; the run is then start + i*step,
  // so a step too small to move the running value still ends.
  int64_t i0, i1, is;
  // The integer path needs all three bounds to be exact integers as well as integer storage;
  // otherwise the run is computed in doubles and converted to dtype at the end.
  bool exact = ExactInt(args[0], i0) && ExactInt(args[1], i1) && ExactInt(args[2], is);
  if (exact && array::KindFor(dtype) == StoreKind::I64) {
    __int128 span = static_cast<__int128>(i1) - i0;
    // Rounds away from zero in the direction of the step: 0 to 10 by 3 gives 12 / 3 = 4, and 10 to
    // 0 by -3 gives -12 / -3 = 4. A step pointing away from stop gives zero or a negative count,
    // which becomes an empty run.
    __int128 cnt = (span + is + (is > 0 ? -1 : 1)) / is;
    if (cnt < 0) cnt = 0;
    // Passed as a double because the count may exceed 64 bits: the span between two int64 bounds
    // can be nearly 2^64.
    TRY(CheckCountF(static_cast<double>(cnt)));
    size_t n = static_cast<size_t>(cnt);
    array::Store<int64_t> out(n);
    for (size_t i = 0; i < n; i++) out[i] = static_cast<int64_t>(i0 + static_cast<__int128>(is) * i);
    return Wrap(array::FromI64(std::move(out)));
  }
  double cnt = std::ceil((stop - start) / step);
  // Infinite bounds can make the count NaN. That has to be caught here, since NaN passes the
  // comparison below and its conversion to an integer is undefined.
  if (std::isnan(cnt)) return Err("ValueError", "arange: cannot compute length");
  if (cnt < 0) cnt = 0;
  TRY(CheckCountF(cnt));
  int64_t count = static_cast<int64_t>(cnt);
  array::Store<double> out(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; i++) out[i] = start + static_cast<double>(i) * step;
  return Wrap(array::FromF64(std::move(out), dtype));
}

// Adds as unsigned so that overflow wraps modulo 2^64 instead of being undefined: INT64_MAX + 1
// gives INT64_MIN. An empty buffer sums to 0.
int64_t wrapSum(const int64_t* a, size_t n) {
  uint64_t s = 0;
  for (size_t i = 0; i < n; i++) s += static_cast<uint64_t>(a[i]);
  return static_cast<int64_t>(s);
}

Result<Value> sum(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "sum"));
  if (a->kind == StoreKind::I64) return Value::Int(wrapSum(a->i64.data(), a->n()));
  array::F64View x(*a);
  double s = array::PairwiseSum(x.data(), x.size());
  // A sum of bools is a count, so three true elements give the integer 3 and not a bool.
  return NumberFor(s, a->dtype == "bool" ? "int64" : a->dtype);
}

Result<Value> prod(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "prod"));
  if (a->kind == StoreKind::I64) {
    // Unsigned for the same wrapping as in wrapSum. An empty int64 buffer keeps the starting value
    // 1.
    uint64_t p = 1;
    for (size_t i = 0; i < a->n(); i++) p *= static_cast<uint64_t>(a->i64[i]);
    return Value::Int(static_cast<int64_t>(p));
  }
  array::F64View x(*a);
  return NumberFor(array::ProdBuf(x.data(), x.size()), a->dtype == "bool" ? "int64" : a->dtype);
}

// One body serves both "min" and "max". The result keeps the buffer's dtype, bool included, where
// sum and prod turn bool into int64.
template <bool Max>
Result<Value> extreme(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, Max ? "max" : "min"));
  // Must come first, because the int64 loop takes element 0 as its starting value.
  if (a->n() == 0)
    return Err("ValueError", std::string("zero-size array to reduction operation ") + (Max ? "maximum" : "minimum") +
                                 " which has no identity");
  if (a->kind == StoreKind::I64) {
    int64_t m = a->i64[0];
    for (size_t i = 1; i < a->n(); i++) m = Max ? std::max(m, a->i64[i]) : std::min(m, a->i64[i]);
    return Value::Int(m);
  }
  array::F64View x(*a);
  return NumberFor(Max ? array::MaxBuf(x.data(), x.size()) : array::MinBuf(x.data(), x.size()), a->dtype);
}

Result<Value> dot1d(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "dot1d"));
  Buffer* b = TRY(WantBuf(args, 1, "dot1d"));
  if (a->n() != b->n()) return Err("ValueError", "shapes not aligned");
  std::string dt = array::Promote(a->dtype, b->dtype);
  // Set by hand so that two bool operands keep a bool result whatever Promote answers.
  if (a->dtype == "bool" && b->dtype == "bool") dt = "bool";
  if (dt == "int64") {
    array::I64View x(*a), y(*b);
    uint64_t s = 0;
    for (size_t i = 0; i < x.size(); i++) s += static_cast<uint64_t>(x[i]) * static_cast<uint64_t>(y[i]);
    return Value::Int(static_cast<int64_t>(s));
  }
  array::F64View x(*a), y(*b);
  double d = array::ParDot(x.data(), y.data(), x.size());
  // The products are summed in 64 bits and the total is rounded to float32 once, at the end.
  if (dt == "float32") d = static_cast<float>(d);
  return NumberFor(d, dt);
}

Result<Value> matmul2d(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "matmul2d"));
  Buffer* b = TRY(WantBuf(args, 1, "matmul2d"));
  int64_t m = TRY(IntArg(args, 2, "matmul2d")), k = TRY(IntArg(args, 3, "matmul2d")),
          n = TRY(IntArg(args, 4, "matmul2d"));
  if (m < 0 || k < 0 || n < 0) return Err("ValueError", "matmul2d: negative dimensions are not allowed");
  // Dividing first keeps r * c from overflowing, and c == 0 is taken out before the division. A 3
  // x 4 operand needs at least 12 elements; a longer buffer is accepted and its tail is not used.
  auto fits = [](int64_t r, int64_t c, size_t have) {
    return c == 0 || (r <= array::kMaxElements / c && r * c <= static_cast<int64_t>(have));
  };
  if (!fits(m, k, a->n()) || !fits(k, n, b->n()))
    return Err("ValueError", "matmul2d: operands hold fewer elements than their shapes");
  // The product is formed in doubles, as m * n could overflow 64 bits before it was checked.
  TRY(CheckCountF(static_cast<double>(m) * static_cast<double>(n)));
  size_t M = static_cast<size_t>(m), K = static_cast<size_t>(k), N = static_cast<size_t>(n);
  // float32, half and quantised operands keep their own kernels.
  auto byStorage = array::MatmulByStorage(*a, *b, M, K, N);
  if (!byStorage.ok()) return Fail(byStorage.error());
  // When no storage kernel took the pair, control falls through to the int64 and float64 paths
  // below.
  if (byStorage.value().handled) return Wrap(std::move(byStorage.value().out));
  std::string dt = array::Promote(a->dtype, b->dtype);
  if (m == 0 || n == 0) return Wrap(array::MakeBuffer(dt, 0));  // nothing to walk, whatever k is
  if (dt == "int64") {
    array::I64View x(*a), y(*b);
    // Starts at zero because the loops accumulate into it. With k == 0 the inner loops do nothing
    // and the zeros are the result.
    array::Store<int64_t> out = array::Store<int64_t>::Filled(M * N, 0);
    for (size_t i = 0; i < M; i++) {
      TRY(BoundAfterKernel());  // a row at a time: the run bound's deadline
      for (size_t p = 0; p < K; p++) {
        uint64_t av = static_cast<uint64_t>(x[i * K + p]);
        // A zero factor adds nothing in integer arithmetic, so its whole pass over row p of y can
        // be skipped.
        if (!av) continue;
        for (size_t j = 0; j < N; j++)
          out[i * N + j] = static_cast<int64_t>(static_cast<uint64_t>(out[i * N + j]) + av * static_cast<uint64_t>(y[p * N + j]));
      }
    }
    return Wrap(array::FromI64(std::move(out)));
  }
  array::F64View x(*a), y(*b);
  array::Store<double> out(M * N);
  array::MatmulF64Fast(x.data(), y.data(), M, K, N, out.data());
  TRY(BoundAfterKernel());  // stopped at the deadline: no partial product
  return Wrap(array::FromF64(std::move(out), dt));
}

}  // namespace

const EntryRow kCreateReduceEntries[] = {
    {"fromflat", fromflat}, {"filled", filled}, {"arange", arange},     {"sum", sum},
    {"prod", prod},         {"min", extreme<false>}, {"max", extreme<true>}, {"dot1d", dot1d},
    {"matmul2d", matmul2d}, {nullptr, nullptr},
};

}  // namespace builtins::npcore
