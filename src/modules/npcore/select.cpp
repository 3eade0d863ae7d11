// Writing at chosen positions and picking positions: scatter, scattermask,
// mask, select3, take, where_true, alltrue and anytrue. Every count and
// index is checked before the first write, except that scatter keeps the
// writes made before a bad index (as the kernel's contract says).
#include "array/kernels.h"
#include "builtins/common.h"
#include "modules/npcore/entries.h"
#include "modules/npcore/npbuf.h"
#include "object/containers/list.h"
#include "object/iteration/iter.h"

namespace builtins::npcore {

using namespace object;
using array::Buffer;
using array::StoreKind;

namespace {

// Writes vals at the positions in idx, in index order, so for a repeated index the last value
// stays. One value serves all indices, otherwise there must be one value per index. With no
// indices, zero values or one value both pass and nothing is written.
Result<Value> scatter(const Value&, Args args) {
  Buffer* dst = TRY(WantBuf(args, 0, "scatter"));
  if (dst->readOnly) return Err("ValueError", "assignment destination is read-only");
  Buffer* ib = TRY(WantBuf(args, 1, "scatter"));
  Buffer hold;
  const Buffer* vals = TRY(ValsBuf(args, 2, "scatter", hold));
  size_t ni = ib->n(), nv = vals->n();
  if (nv != 1 && nv != ni)
    return Err("ValueError", "cannot assign " + std::to_string(nv) + " values to " + std::to_string(ni) + " indices");
  array::I64View idx(*ib);
  int64_t n = static_cast<int64_t>(dst->n());
  // When both stores are int64 the values are copied as integers, so those beyond 2^53 keep all
  // their digits. Any other pairing goes through put.
  bool exactVals = dst->kind == StoreKind::I64 && vals->kind == StoreKind::I64;
  // A 64-bit destination names a bad index as given, others after the count
  // from the end was added.
  bool wide = dst->kind == StoreKind::F64 || dst->kind == StoreKind::I64;
  for (size_t p = 0; p < ni; p++) {
    // With n = 5, -2 becomes 3 and is written. -7 becomes -2 and fails: a 64-bit destination
    // reports -7, the others -2. INT64_MIN is left as it is, so it fails under its own value.
    int64_t given = idx[p], j = given;
    if (j < 0 && j != INT64_MIN) j += n;
    if (j < 0 || j >= n)
      return Err("IndexError",
                 "index " + std::to_string(wide ? given : j) + " out of bounds");
    size_t from = nv == 1 ? 0 : p;
    if (exactVals)
      dst->i64[static_cast<size_t>(j)] = vals->i64[from];
    else
      dst->put(static_cast<size_t>(j), vals->at(from));
  }
  return Value::None();
}

// Makes two passes over the mask: the first counts the selected elements so that a wrong number of
// values fails before dst changes, the second writes. The mask must be as long as dst.
Result<Value> scattermask(const Value&, Args args) {
  Buffer* dst = TRY(WantBuf(args, 0, "scattermask"));
  if (dst->readOnly) return Err("ValueError", "assignment destination is read-only");
  Buffer* mb = TRY(WantBuf(args, 1, "scattermask"));
  Buffer hold;
  const Buffer* vals = TRY(ValsBuf(args, 2, "scattermask", hold));
  if (mb->n() != dst->n()) return Err("IndexError", "boolean index did not match array length");
  array::F64View m(*mb);
  size_t k = 0;
  // Each true element adds 1. Truth is also the test in the second pass, so the count and the
  // writes agree on what is selected.
  for (size_t i = 0; i < m.size(); i++) k += array::Truth(m[i]);
  size_t nv = vals->n();
  if (nv != 1 && nv != k)
    return Err("ValueError", "cannot assign " + std::to_string(nv) + " values to " + std::to_string(k) +
                                 " selected elements");
  bool exactVals = dst->kind == StoreKind::I64 && vals->kind == StoreKind::I64;
  size_t next = 0;
  for (size_t i = 0; i < m.size(); i++) {
    if (!array::Truth(m[i])) continue;
    // next moves only on selected elements, so values are used up in order: mask [1, 0, 1] with
    // values [7, 8] sets dst[0] = 7 and dst[2] = 8. A single value is reused and next stays 0.
    size_t from = nv == 1 ? 0 : next++;
    if (exactVals)
      dst->i64[i] = vals->i64[from];
    else
      dst->put(i, vals->at(from));
  }
  return Value::None();
}

// Collects the positions of the true mask elements, then gathers those elements of a into a new
// buffer; a itself is not changed.
Result<Value> mask(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "mask"));
  Buffer* mb = TRY(WantBuf(args, 1, "mask"));
  if (a->n() != mb->n()) return Err("IndexError", "boolean index did not match array length");
  array::F64View m(*mb);
  // Sized for a mask that is true everywhere; only the first k slots are filled and read.
  array::Store<int64_t> idx(m.size());
  const size_t k = array::WhereTrueBuf(m.data(), m.size(), idx.data());
  // This store kind gives a result tagged float32; the others keep the source's dtype.
  std::string dtype = a->kind == StoreKind::Q ? "float32" : a->dtype;
  Buffer out = array::MakeBuffer(dtype, k);
  array::GatherElements(*a, idx.data(), k, out);
  return Wrap(std::move(out));
}

// Picks from the second argument where the condition is true and from the third where it is false.
// Each side is a buffer as long as the condition or a single number. The result is int64 only if
// both sides are integers, otherwise float64.
Result<Value> select3(const Value&, Args args) {
  Buffer* c = TRY(WantBuf(args, 0, "select3"));
  size_t n = c->n();
  // One operand: buf is set for an array, f holds the value of a plain number, and buf stays null
  // in that case.
  struct Side {
    const Buffer* buf = nullptr;
    double f = 0;
    bool intLike = false;
  } side[2];
  for (int s = 0; s < 2; s++) {
    if (args.size() < static_cast<size_t>(s + 2))
      return Err("TypeError", "select3: missing argument " + std::to_string(s + 2));
    const Value& v = args[s + 1];
    if (const Buffer* b = BufOf(v)) {
      if (b->n() != n) return Err("ValueError", "operands could not be broadcast together");
      side[s].buf = b;
      // Decided by the dtype tag, so a bool array does not count as an integer side and leads to a
      // float64 result.
      side[s].intLike = b->dtype == "int64";
    } else {
      Value u = Unwrap(v);
      if (!NpFloat(u, side[s].f)) return Err("TypeError", "where operand is not a number or array");
      side[s].intLike = u.IsInt();
    }
  }
  bool ints = side[0].intLike && side[1].intLike;
  array::F64View cond(*c);
  // Integer sides take their own loop because a trip through double would round values beyond
  // 2^53.
  if (ints) {
    std::optional<array::I64View> xv, yv;
    if (side[0].buf) xv.emplace(*side[0].buf);
    if (side[1].buf) yv.emplace(*side[1].buf);
    int64_t xs = 0, ys = 0;
    if (!side[0].buf) (void)ExactInt(args[1], xs);
    if (!side[1].buf) (void)ExactInt(args[2], ys);
    array::Store<int64_t> out(n);
    for (size_t i = 0; i < n; i++)
      out[i] = array::Truth(cond[i]) ? (xv ? (*xv)[i] : xs) : (yv ? (*yv)[i] : ys);
    return Wrap(array::FromI64(std::move(out)));
  }
  std::optional<array::F64View> xv, yv;
  if (side[0].buf) xv.emplace(*side[0].buf);
  if (side[1].buf) yv.emplace(*side[1].buf);
  array::Store<double> out(n);
  // A null data pointer marks a side that is a single number, whose value is passed beside it. For
  // an array side that number is just the unused 0.
  array::Select3(cond.data(), n, xv ? xv->data() : nullptr, side[0].f, yv ? yv->data() : nullptr, side[1].f,
                 out.data());
  return Wrap(array::FromF64(std::move(out), "float64"));
}

// Builds a new list from the chosen items of any iterable. Unlike scatter it does not count
// negative indices from the end: -1 is an IndexError.
Result<Value> take(const Value&, Args args) {
  if (args.empty()) return Err("TypeError", "take: missing argument 1");
  Buffer* ib = TRY(WantBuf(args, 1, "take"));
  // A list is read in place through items; anything else is first drained into owned, which has to
  // live as long as items points at it.
  std::vector<Value> owned;
  const std::vector<Value>* items;
  if (auto* l = args[0].dyn<List>()) {
    items = &l->items;
  } else {
    owned = TRY(IterValues(args[0]));
    items = &owned;
  }
  array::I64View idx(*ib);
  std::vector<Value> out;
  out.reserve(idx.size());
  int64_t len = static_cast<int64_t>(items->size());
  for (size_t p = 0; p < idx.size(); p++) {
    int64_t j = idx[p];
    if (j < 0 || j >= len) return Err("IndexError", "index " + std::to_string(j) + " out of bounds");
    out.push_back((*items)[static_cast<size_t>(j)]);
  }
  return Value(NewList(std::move(out)));
}

// Returns the positions of the true elements, in a store first sized for the case that all are
// true.
Result<Value> whereTrue(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, "where_true"));
  array::F64View x(*a);
  array::Store<int64_t> out(x.size());
  const size_t k = array::WhereTrueBuf(x.data(), x.size(), out.data());
  // With 10 elements, k = 5 shrinks the store in place, while k = 4 copies four positions so that
  // the larger store can be freed. An empty input takes the shrink path.
  if (2 * k >= x.size()) {  // most kept: no second copy
    out.shrink(k);
    return Wrap(array::FromI64(std::move(out)));
  }
  return Wrap(array::FromI64(array::Store<int64_t>(out.data(), k)));
}

// Stops at the first element whose truth differs from All: a false one settles alltrue, a true one
// settles anytrue. An empty buffer gives All itself, so alltrue is True and anytrue False.
template <bool All>
Result<Value> truthScan(const Value&, Args args) {
  Buffer* a = TRY(WantBuf(args, 0, All ? "alltrue" : "anytrue"));
  array::F64View x(*a);
  for (size_t i = 0; i < x.size(); i++)
    if (array::Truth(x[i]) != All) return Value::Bool(!All);
  return Value::Bool(All);
}

}  // namespace

// Maps the names seen by callers to the functions above. The null row closes the table, so new
// entries go before it.
const EntryRow kSelectEntries[] = {
    {"scatter", scatter},         {"scattermask", scattermask}, {"mask", mask},
    {"select3", select3},         {"take", take},               {"where_true", whereTrue},
    {"alltrue", truthScan<true>}, {"anytrue", truthScan<false>}, {nullptr, nullptr},
};

}  // namespace builtins::npcore
