// slice.indices clamps each bound into the sequence: for a negative step
// into [-1, n-1], otherwise into [0, n]. Bounds that are not plain integers
// fall back to the defaults rather than failing, so the method never errs
// on its parts; arbitrary-precision bounds count as absent.
#include "object/containers/slice.h"

#include <cstdint>
#include <string>

#include "object/text/repr.h"
#include "object/containers/tuple.h"

namespace object {
namespace slice_detail {

// The integer value of a part: an int64 int or a bool.
bool SlicePart(const Value& v, int64_t& out) {
  if (v.IsSmallInt()) {
    out = v.AsSmallInt();
    return true;
  }
  if (v.IsBool()) {
    out = v.AsBool() ? 1 : 0;
    return true;
  }
  return false;
}

// A negative length is accepted as given, so n - 1 and v + n are computed
// wide and saturated instead of wrapping.
int64_t Saturate(__int128 x) {
  if (x > INT64_MAX) return INT64_MAX;
  if (x < INT64_MIN) return INT64_MIN;
  return static_cast<int64_t>(x);
}

int64_t ClampBound(int64_t v, int64_t n, bool negStep) {
  if (v < 0) {
    __int128 w = static_cast<__int128>(v) + n;
    if (w < 0) return negStep ? -1 : 0;
    return Saturate(w);
  }
  if (negStep) return v < n ? v : Saturate(static_cast<__int128>(n) - 1);
  return v <= n ? v : n;
}

}  // namespace slice_detail

using namespace slice_detail;

void Slice::Traverse(Visitor& v) {
  for (const Value* p : {&start, &stop, &step})
    if (p->IsHeap()) v.Visit(p->obj());
}

Status Slice::AppendRepr(std::string& out) const {
  out += "slice(";
  TRY(AppendPartRepr(out, start));
  out += ", ";
  TRY(AppendPartRepr(out, stop));
  out += ", ";
  TRY(AppendPartRepr(out, step));
  out += ')';
  return Ok();
}

Slice::Indices Slice::SliceIndices(int64_t n) const {
  int64_t st = 1;
  SlicePart(step, st);
  bool neg = st < 0;
  Indices r{neg ? Saturate(static_cast<__int128>(n) - 1) : 0, neg ? -1 : n, st};
  int64_t v;
  if (SlicePart(start, v)) r.start = ClampBound(v, n, neg);
  if (SlicePart(stop, v)) r.stop = ClampBound(v, n, neg);
  return r;
}

Result<Value> SliceIndicesMethod(const Value& recv, Args args) {
  if (args.size() != 1)
    return Err("TypeError",
               "slice.indices() takes exactly one argument (" + std::to_string(args.size()) + " given)");
  int64_t n;
  if (!SlicePart(args[0], n)) return Err("TypeError", "'indices' argument must be an integer");
  Slice::Indices r = recv.as<Slice>()->SliceIndices(n);
  return Value(NewTuple({Value::Int(r.start), Value::Int(r.stop), Value::Int(r.step)}));
}

}  // namespace object
