// Inference entries: matmulrows (activation rows times weight rows in any
// storage), mhagroup (grouped-query attention), gathermv, gathervm and
// gatherrows (selected rows), and the GPU entries, which answer that no GPU
// path exists. Every size is checked against the buffers before a kernel
// runs.
#include <cstring>
#include <optional>

#include "array/gather.h"
#include "array/matmul.h"
#include "modules/npcore/entries.h"
#include "modules/npcore/npbuf.h"
#include "object/text/repr.h"

namespace builtins::npcore {

using namespace object;
using array::Buffer;
using array::StoreKind;

namespace {

// Argument i: an int within 64 bits (or a bool) above zero, else the
// entry's own "must be a positive int" text.
Result<size_t> PositiveArg(Args args, size_t i, const std::string& name, const std::string& text) {
  if (i >= args.size()) return Err("TypeError", name + ": missing argument " + std::to_string(i + 1));
  int64_t v;
  // Zero is refused here, which lets the entries below divide by head_dim and by the row length
  // without testing them again.
  if (!ExactInt(args[i], v) || v <= 0) return Err("TypeError", name + ": " + text + " must be a positive int");
  return static_cast<size_t>(v);
}

// a x b as an exact product (both below 2^63).
unsigned __int128 Times(size_t a, size_t b) { return static_cast<unsigned __int128>(a) * b; }

// Takes over the store as it is, with no conversion or copy of the elements; kind and dtype have
// to be set together with it.
Value F32Buf(array::Store<float> s) {
  Buffer b;
  b.kind = StoreKind::F32;
  b.dtype = "float32";
  b.f32 = std::move(s);
  return Wrap(std::move(b));
}

// Weights are m rows of n, activations are k rows of n, and the result is k rows of m. Both
// operands must match their shapes exactly, unlike those of matmul2d, which may be longer.
Result<Value> matmulrows(const Value&, Args args) {
  Buffer* w = TRY(WantBuf(args, 0, "matmulrows"));
  Buffer* x = TRY(WantBuf(args, 1, "matmulrows"));
  size_t m = TRY(PositiveArg(args, 2, "matmulrows", "rows"));
  size_t n = TRY(PositiveArg(args, 3, "matmulrows", "cols"));
  size_t k = TRY(PositiveArg(args, 4, "matmulrows", "batch"));
  if (Times(m, n) != w->n())
    return Err("ValueError", "matmulrows: weights hold " + std::to_string(w->n()) + ", expected " + std::to_string(m) +
                                 " x " + std::to_string(n));
  if (Times(k, n) != x->n())
    return Err("ValueError", "matmulrows: activations hold " + std::to_string(x->n()) + ", expected " +
                                 std::to_string(k) + " x " + std::to_string(n));
  // Compared in 128 bits first, because k * m on the next line could wrap in 64 bits and pass as a
  // small count.
  if (Times(k, m) > static_cast<unsigned __int128>(array::kMaxElements)) TRY(CheckCountF(double(k) * double(m)));
  TRY(CheckCount(static_cast<int64_t>(k * m)));
  array::F32View xv(*x);
  // Row j of the result is W x_j: one product W X^T, whose column order
  // per element is the one of the row-by-row kernel.
  array::Store<float> xt(n * k);
  // Transposes the activations, so that each one becomes a column of the right operand. With k = 2
  // and n = 3, row 1, column 1 moves from index 4 to index 3.
  for (size_t j = 0; j < k; j++)
    for (size_t c = 0; c < n; c++) xt[c * k + j] = xv.data()[j * n + c];
  auto prod = array::ProductF32(*w, xt.data(), m, n, k);
  if (!prod.ok()) return Fail(prod.error());
  array::Store<float>& wx = prod.value();
  array::Store<float> out(k * m);
  // The product comes back as m rows of k, so it is turned round again to give one row per
  // activation. With m = 3 and k = 2, wx[2] (weight row 1, activation 0) lands in out[1].
  for (size_t i = 0; i < m; i++)
    for (size_t j = 0; j < k; j++) out[j * m + i] = wx[i * k + j];
  return F32Buf(std::move(out));
}

// Keys and values are caches of t rows of head_dim; the query holds group rows of the same width.
// The checks tie all three sizes together before the kernel gets bare pointers, which carry no
// lengths.
Result<Value> mhagroup(const Value&, Args args) {
  Buffer* k = TRY(WantBuf(args, 0, "mhagroup"));
  Buffer* v = TRY(WantBuf(args, 1, "mhagroup"));
  Buffer* q = TRY(WantBuf(args, 2, "mhagroup"));
  size_t group = TRY(PositiveArg(args, 3, "mhagroup", "group"));
  size_t hd = TRY(PositiveArg(args, 4, "mhagroup", "head_dim"));
  if (args.size() <= 5) return Err("TypeError", "mhagroup: missing argument 6");
  double scale;
  if (!NpFloat(args[5], scale)) return Err("TypeError", "mhagroup: scale must be a number");
  if (k->n() != v->n())
    return Err("ValueError", "mhagroup: k has " + std::to_string(k->n()) + " entries, v has " + std::to_string(v->n()));
  // The remainder must be zero for the row count t below to be exact: 24 entries with a head_dim
  // of 8 make 3 rows.
  if (k->n() % hd != 0)
    return Err("ValueError", "mhagroup: cache of " + std::to_string(k->n()) + " is not a multiple of head_dim " +
                                 std::to_string(hd));
  if (Times(group, hd) != q->n())
    return Err("ValueError", "mhagroup: q has " + std::to_string(q->n()) + " entries, expected group*head_dim = " +
                                 (Times(group, hd) > static_cast<unsigned __int128>(INT64_MAX)
                                      ? std::string("more than 2^63")
                                      : std::to_string(static_cast<uint64_t>(Times(group, hd)))));
  size_t t = k->n() / hd;
  if (args.size() > 6) {
    int64_t tl;
    // The optional tlen uses just the first rows of the cache; 0 and the full t are both accepted.
    // The sign is tested before the cast, which would turn a negative number into a huge one.
    if (!ExactInt(args[6], tl) || tl < 0 || static_cast<uint64_t>(tl) > t)
      return Err("ValueError", "mhagroup: tlen " + Repr(args[6]) + " outside 0.." + std::to_string(t));
    t = static_cast<size_t>(tl);
  }
  array::F32View kv(*k), vv(*v), qv(*q);
  return F32Buf(array::MhaGroup(kv.data(), vv.data(), qv.data(), static_cast<float>(scale), group, t, hd));
}

Result<Value> gathermv(const Value&, Args args) {
  Buffer* w = TRY(WantBuf(args, 0, "gathermv"));
  Buffer* idx = TRY(WantBuf(args, 1, "gathermv"));
  Buffer* x = TRY(WantBuf(args, 2, "gathermv"));
  size_t d = TRY(PositiveArg(args, 3, "gathermv", "row length"));
  // The kernel receives xv as a bare pointer and the length d, so the vector must hold exactly one
  // row's worth of entries.
  if (x->n() != d)
    return Err("ValueError", "gathermv: vector has " + std::to_string(x->n()) + " entries, rows are " +
                                 std::to_string(d) + " wide");
  array::F64View iv(*idx);
  array::F32View xv(*x);
  auto r = array::GatherMV(*w, iv.data(), iv.size(), xv.data(), d);
  // A failure reported by the kernel is passed on as the entry's own error; the result is taken
  // only after this test.
  if (!r.ok()) return Fail(r.error());
  return F32Buf(r.take());
}

Result<Value> gathervm(const Value&, Args args) {
  Buffer* w = TRY(WantBuf(args, 0, "gathervm"));
  Buffer* idx = TRY(WantBuf(args, 1, "gathervm"));
  Buffer* s = TRY(WantBuf(args, 2, "gathervm"));
  size_t d = TRY(PositiveArg(args, 3, "gathervm", "row length"));
  // One scale goes with each selected row, so the two buffers must have equal lengths.
  if (s->n() != idx->n())
    return Err("ValueError", "gathervm: " + std::to_string(s->n()) + " scales for " + std::to_string(idx->n()) + " rows");
  // The row length is checked as an element count of its own, because no comparison above has
  // bounded it by a buffer's size.
  TRY(CheckCount(static_cast<int64_t>(std::min<size_t>(d, size_t(1) << 62))));
  array::F64View iv(*idx);
  array::F32View sv(*s);
  auto r = array::GatherVM(*w, iv.data(), iv.size(), sv.data(), d);
  if (!r.ok()) return Fail(r.error());
  return F32Buf(r.take());
}

Result<Value> gatherrows(const Value&, Args args) {
  Buffer* src = TRY(WantBuf(args, 0, "gatherrows"));
  Buffer* idx = TRY(WantBuf(args, 1, "gatherrows"));
  size_t d = TRY(PositiveArg(args, 2, "gatherrows", "row length"));
  // Used for quantised sources alone: it is the byte distance from one row to the next, while the
  // other kinds step in elements.
  size_t rowBytes = 0;
  if (src->kind == StoreKind::Q) {
    auto bs = array::QuantBlockBytes(src->dtype);
    if (!bs.ok()) return Fail(bs.error());
    // Quantised data can be addressed by whole blocks only, so a row has to cover full blocks of
    // 256 elements: 512 is two blocks, and 300 is refused.
    if (d % 256 != 0)
      return Err("ValueError", src->dtype + " rows of " + std::to_string(d) +
                                   " are not block-aligned; index the dequantised array instead");
    rowBytes = d / 256 * bs.value();
  }
  // Rounds down: 10 elements in rows of 4 make 2 rows, and the last 2 elements belong to no row.
  const size_t rows = src->n() / d, count = idx->n();
  // The 128-bit comparison comes before count * d is formed in 64 bits, where it could wrap.
  if (Times(count, d) > static_cast<unsigned __int128>(array::kMaxElements))
    TRY(CheckCountF(static_cast<double>(count) * static_cast<double>(d)));
  TRY(CheckCount(static_cast<int64_t>(count * d)));
  // Exact integer positions (a mask's where_true) are read as they are,
  // without a widened copy; a bad one is reported as the float path would.
  const bool exact = idx->kind == StoreKind::I64;
  // Built for non-integer positions only; the loop below must not read it when exact is true.
  std::optional<array::F64View> iv;
  if (!exact) iv.emplace(*idx);
  const int64_t nrows = static_cast<int64_t>(rows);
  // A quantised source gives float32 rows; other sources keep their dtype, and so the storage kind
  // that the copies below rely on.
  Buffer out = array::MakeBuffer(src->kind == StoreKind::Q ? "float32" : src->dtype, count * d);
  for (size_t j = 0; j < count; j++) {
    size_t row;
    // With 4 rows this accepts -4 .. 3, and -1 selects row 3. Anything outside goes to RowIndex,
    // whose error ends the call.
    if (exact && idx->i64[j] >= -nrows && idx->i64[j] < nrows) {
      row = static_cast<size_t>(idx->i64[j] < 0 ? idx->i64[j] + nrows : idx->i64[j]);
    } else {
      auto r = array::RowIndex(exact ? static_cast<double>(idx->i64[j]) : (*iv)[j], rows);
      if (!r.ok()) return Fail(r.error());
      row = r.value();
    }
    const size_t at = j * d;
    switch (src->kind) {
      case StoreKind::Q: {
        // Decodes just the selected row, straight into its place in the result, without
        // dequantising the whole source. An empty error text means success.
        array::ErrText e = array::DequantTo(src->dtype, src->q.data() + row * rowBytes, rowBytes,
                                            out.f32.data() + at, static_cast<int64_t>(d));
        if (!e.empty()) return Fail(e);
        break;
      }
      // The plain kinds are copied bit for bit; the factors 2, 4 and 8 are the element sizes in
      // bytes and must match the store being copied.
      case StoreKind::F16: std::memcpy(out.f16.data() + at, src->f16.data() + row * d, d * 2); break;
      case StoreKind::F32: std::memcpy(out.f32.data() + at, src->f32.data() + row * d, d * 4); break;
      case StoreKind::I64: std::memcpy(out.i64.data() + at, src->i64.data() + row * d, d * 8); break;
      case StoreKind::F64: std::memcpy(out.f64.data() + at, src->f64.data() + row * d, d * 8); break;
    }
  }
  return Wrap(std::move(out));
}

// The GPU entries: no GPU here, so no context is opened and the answers
// are fixed; the arguments are still checked as on a GPU build.
Result<Value> metalinit(const Value&, Args args) {
  // The first eight arguments must be integers and the next two numbers. The values are read for
  // the check and then dropped.
  for (size_t i = 0; i < 8; i++) {
    int64_t v;
    if (i >= args.size() || !ExactInt(args[i], v))
      return Err("TypeError", "metalinit: arg " + std::to_string(i) + " must be int");
  }
  double f;
  if (args.size() <= 8 || !NpFloat(args[8], f)) return Err("TypeError", "metalinit: eps must be float");
  if (args.size() <= 9 || !NpFloat(args[9], f)) return Err("TypeError", "metalinit: theta must be float");
  return Value::Bool(false);
}

// Checks the third argument alone, then answers False like metalinit; metalvec does the same.
Result<Value> metalmat(const Value&, Args args) {
  TRY(WantBuf(args, 2, "metalmat"));
  return Value::Bool(false);
}

Result<Value> metalvec(const Value&, Args args) {
  TRY(WantBuf(args, 2, "metalvec"));
  return Value::Bool(false);
}

// The buffers are expected at positions 0, 2 and 3, and the argument at position 1 is not looked
// at. The answer is an empty float32 buffer, so the result type is the same as that of the other
// buffer entries here.
Result<Value> metalstep(const Value&, Args args) {
  for (size_t i : {0u, 2u, 3u}) TRY(WantBuf(args, i, "metalstep"));
  return F32Buf(array::Store<float>());
}

// As metalstep, with one more buffer required at position 4.
Result<Value> metalstepb(const Value&, Args args) {
  for (size_t i : {0u, 2u, 3u, 4u}) TRY(WantBuf(args, i, "metalstepb"));
  return F32Buf(array::Store<float>());
}

// Ignores its arguments and returns a default-constructed Value, so this entry cannot fail.
Result<Value> metalclone(const Value&, Args) { return Value(); }

}  // namespace

const EntryRow kInferEntries[] = {
    {"matmulrows", matmulrows}, {"mhagroup", mhagroup},     {"gathermv", gathermv},   {"gathervm", gathervm},
    {"gatherrows", gatherrows}, {"metalinit", metalinit},   {"metalmat", metalmat},   {"metalvec", metalvec},
    {"metalstep", metalstep},   {"metalstepb", metalstepb}, {"metalclone", metalclone}, {nullptr, nullptr},
};

}  // namespace builtins::npcore
