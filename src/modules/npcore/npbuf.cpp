/*
 * Gives a flat typed buffer its script value and turns call arguments into C++ values for the
 * entries. A reader takes the argument list, a position and the entry's name, and checks that the
 * position is filled before it touches the value; a missing argument comes back as an error
 * result. Readers that yield array pointers also refuse a buffer whose mapped file has shrunk.
 * Those pointers borrow from the argument values, which must outlive them. Numbers and strings
 * pass through Unwrap first, and results go back to the script through Wrap or WrapRes.
 */
#include "modules/npcore/npbuf.h"

#include "array/mapfile.h"

#include <cstdio>

#include "object/classes/instance.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/operators/truth.h"
#include "object/text/str.h"

namespace builtins::npcore {

using namespace object;

// Shows length and dtype but no elements, so the text stays short for a huge array: three int64
// elements give "_npbuf(len=3, dtype=int64)".
bool NpBuf::AppendNativeRepr(std::string& out) const {
  out += "_npbuf(len=" + std::to_string(buf.n()) + ", dtype=" + buf.dtype + ")";
  return true;
}

// The kind alone does not settle the type, so the cast decides. The pointer leads into the object
// itself: writing through it changes the script's array.
array::Buffer* BufOf(const Value& v) {
  if (!v.Is(Kind::Native)) return nullptr;
  auto* b = dynamic_cast<NpBuf*>(v.obj());
  return b ? &b->buf : nullptr;
}

Value Wrap(array::Buffer b) { return Value(New<NpBuf>(std::move(b))); }

Error Fail(const std::string& text) { return Error::Text(text); }

Result<Value> WrapRes(array::Res<array::Buffer> r) {
  if (!r.ok()) return Fail(r.error());
  return Wrap(r.take());
}

namespace {

// i counts from 0 and the message from 1, so i = 1 reports "missing argument 2".
Error missing(std::string_view name, size_t i) {
  return Err("TypeError", std::string(name) + ": missing argument " + std::to_string(i + 1));
}

// A buffer over a mapped file that has shrunk since is refused before any
// kernel reads it (array/mapguard.h).
Status Readable(const array::Buffer& b) {
  // A buffer with no mapping skips the test.
  if (b.mapping && !b.mapping->Intact()) return Fail(array::kMappingTruncated);
  return Ok();
}

}  // namespace

Result<array::Buffer*> WantBuf(Args args, size_t i, std::string_view name) {
  if (i >= args.size()) return missing(name, i);
  array::Buffer* b = BufOf(args[i]);
  if (!b) return Err("TypeError", std::string(name) + ": argument " + std::to_string(i + 1) + " must be an array");
  TRY(Readable(*b));
  return b;
}

// The result may point at hold, so the caller must keep hold alive as long as the pointer. For an
// array argument hold is left untouched.
Result<const array::Buffer*> ValsBuf(Args args, size_t i, std::string_view name, array::Buffer& hold) {
  if (i >= args.size()) return missing(name, i);
  if (array::Buffer* b = BufOf(args[i])) {
    TRY(Readable(*b));
    return static_cast<const array::Buffer*>(b);
  }
  double v;
  if (!NpFloat(args[i], v)) return Err("TypeError", std::string(name) + ": values must be an array or a number");
  hold = array::FromF64(array::Store<double>::Filled(1, v), "float64");
  return static_cast<const array::Buffer*>(&hold);
}

Result<array::Shape> IntListArg(Args args, size_t i, std::string_view name) {
  if (i >= args.size()) return missing(name, i);
  // One span covers both container types without copying. An unset optional means a wrong type,
  // while an empty list sets it and gives an empty shape.
  std::optional<std::span<const Value>> items;
  if (auto* l = args[i].dyn<List>())
    items = l->items;
  else if (auto* t = args[i].dyn<Tuple>())
    items = t->items();
  if (!items) return Err("TypeError", std::string(name) + ": expected a shape (list or tuple)");
  array::Shape s;
  s.reserve(items->size());
  for (size_t k = 0; k < items->size(); k++) {
    int64_t d;
    // The index in the message counts from 0: (3, -1) fails at "shape entry 1".
    if (!ExactInt((*items)[k], d) || d < 0)
      return Err("TypeError", std::string(name) + ": shape entry " + std::to_string(k) + " is not a non-negative int");
    s.push_back(d);
  }
  return s;
}

// Takes only a list, not a tuple. The pointers borrow from its items, so the list must keep them
// while the result is in use.
Result<std::vector<const array::Buffer*>> BufArgList(Args args, size_t i, std::string_view name) {
  if (i >= args.size()) return missing(name, i);
  auto* l = args[i].dyn<List>();
  if (!l) return Err("TypeError", std::string(name) + ": expected a list of arrays");
  if (l->items.empty()) return Err("ValueError", "need at least one array to concatenate");
  std::vector<const array::Buffer*> out;
  for (size_t k = 0; k < l->items.size(); k++) {
    array::Buffer* b = BufOf(l->items[k]);
    if (!b) return Err("TypeError", std::string(name) + ": item " + std::to_string(k) + " is not an array");
    TRY(Readable(*b));
    out.push_back(b);
  }
  return out;
}

// Removes one layer only; an instance whose payload is None is returned as itself.
Value Unwrap(const Value& v) {
  if (auto* inst = v.dyn<Instance>())
    if (!inst->payload.IsNone()) return inst->payload;
  return v;
}

bool NpFloat(const Value& v, double& out) { return AsFloat(Unwrap(v), out); }

bool ExactInt(const Value& v, int64_t& out) { return AsInt(Unwrap(v), out); }

int64_t LenientInt(const Value& v) {
  int64_t x;
  return ExactInt(v, x) ? x : 0;
}

// Only absence is an error here. A value that ExactInt refuses reads as 0, so callers must
// range-check the result themselves.
Result<int64_t> IntArg(Args args, size_t i, std::string_view name) {
  if (i >= args.size()) return missing(name, i);
  return LenientInt(args[i]);
}

Result<std::string> StrArg(Args args, size_t i, std::string_view name) {
  if (i >= args.size()) return missing(name, i);
  auto* s = Unwrap(args[i]).dyn<Str>();
  if (!s) return Err("TypeError", std::string(name) + ": argument " + std::to_string(i + 1) + " must be a str");
  return s->value();
}

Value NumberFor(double v, std::string_view dtype) {
  // NaN differs from 0.0 and so becomes true.
  if (dtype == "bool") return Value::Bool(v != 0.0);
  if (dtype == "int64") return Value::Int(array::TruncToInt64(v));
  return Value::Float(v);
}

Value ElemValue(const array::Buffer& b, size_t i) {
  // Integers are read straight from their store because a double holds them exactly only up to
  // 2^53: 9007199254740993 would come back as 9007199254740992.
  if (b.kind == array::StoreKind::I64) {
    if (b.dtype == "bool") return Value::Bool(b.i64[i] != 0);
    if (b.dtype == "int64") return Value::Int(b.i64[i]);
  }
  return NumberFor(b.at(i), b.dtype);
}

Status CheckCount(int64_t count) {
  array::ErrText e = array::CheckCount(count, 8);
  if (!e.empty()) return Fail(e);
  return Ok();
}

Status CheckCountF(double count) {
  // The limit is tested in floats before the cast, since casting a double outside the int64 range
  // is undefined. NaN fails the comparison and falls through to the error.
  if (count <= static_cast<double>(array::kMaxElements)) return CheckCount(static_cast<int64_t>(count));
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", count);
  return Err("MemoryError", std::string("Unable to allocate array with ") + text + " elements");
}

}  // namespace builtins::npcore
