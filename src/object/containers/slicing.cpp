// Slicing of the built-in sequences and of instances.
//
// Positions are computed in 128-bit arithmetic: bounds are any int64 and a
// range may hold nearly 2^64 elements, so n + v and the element count must
// not wrap. Every check (bounds, step, extended-slice size) happens before
// anything is stored or removed, so a failed operation changes nothing.
#include "object/containers/slicing.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/classes/class.h"
#include "object/core/hooks.h"
#include "object/containers/indexconv.h"
#include "object/classes/instance.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/text/memoryview.h"
#include "object/containers/range.h"
#include "object/containers/slice.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

using i128 = __int128;

Error notIntegers() { return Err("TypeError", "slice indices must be integers"); }

// A bound: nullopt when absent (None).
Result<std::optional<int64_t>> boundOf(const Value& v) {
  if (v.IsNone()) return std::optional<int64_t>();
  IndexValue ix = TRY(asIndexErr(v));
  if (!ix.ok) return notIntegers();
  return std::optional<int64_t>(ix.n);
}

i128 clampWide(i128 v, i128 lo, i128 hi) { return v < lo ? lo : v > hi ? hi : v; }

struct Wide {
  i128 first, count;
};

// CPython's slice adjustment over a length that may exceed int64.
Result<Wide> positionsWide(const Value& start, const Value& stop, int64_t step, i128 n) {
  std::optional<int64_t> a = TRY(boundOf(start));
  std::optional<int64_t> b = TRY(boundOf(stop));
  i128 lower = step < 0 ? -1 : 0;
  i128 upper = step < 0 ? n - 1 : n;
  auto adjust = [&](std::optional<int64_t> v, i128 dflt) -> i128 {
    if (!v) return dflt;
    i128 x = *v;
    if (x < 0) x += n;
    return clampWide(x, lower, upper);
  };
  i128 s = adjust(a, step < 0 ? upper : lower);
  i128 e = adjust(b, step < 0 ? lower : upper);
  i128 count = 0;
  if (step == 1 && s < e) count = e - s;  // no 128-bit division for the usual step
  else if (step > 0 && s < e) count = (e - s - 1) / step + 1;
  if (step < 0 && e < s) count = (s - e - 1) / -static_cast<i128>(step) + 1;
  return Wide{s, count};
}

Result<Value> callHookWith(const Value& fn, std::initializer_list<Value> args) {
  Value f = fn;  // the class may drop the attribute while it runs
  std::vector<Value> a(args);
  return hooks().call(f, a);
}

Value sliceValue(const Value& start, const Value& stop, const Value& step) {
  return Value(NewSlice(start, stop, step));
}

// The instance's payload when its class does not define `name`.
Value payloadUnlessDefined(const Value& v, std::string_view name) {
  auto* inst = v.dyn<Instance>();
  if (!inst || inst->payload.IsNone() || ClassLookup(inst->cls(), name)) return v;
  return inst->payload;
}

// The selected items of a list, one copy each, no growth checks.
std::vector<Value> pickItems(std::span<const Value> items, const SlicePositions& p) {
  if (p.count == 0) return {};  // first may lie outside the items then
  std::vector<Value> out(static_cast<size_t>(p.count));
  const Value* from = items.data() + p.first;
  // Each place holds None, which owns nothing: built over, not assigned.
  for (Value& v : out) {
    ::new (&v) Value(*from);
    from += p.step;
  }
  return out;
}

std::string pickBytes(std::string_view data, const SlicePositions& p) {
  if (p.step == 1) return std::string(data.substr(static_cast<size_t>(p.first), static_cast<size_t>(p.count)));
  std::string out(static_cast<size_t>(p.count), '\0');
  int64_t at = p.first;  // never read when nothing is selected
  for (char& c : out) {
    c = data[static_cast<size_t>(at)];
    at += p.step;
  }
  return out;
}

Value sliceStr(const Str& s, const SlicePositions& p) {
  if (s.IsASCII()) {
    // One character (`text[:1] == "="`): the shared record indexing gives,
    // not a new str each time.
    if (p.count == 1) return Value(s.CharAt(p.first));
    Ref<Str> out = NewStr(pickBytes(s.view(), p));
    // A piece of ASCII text is ASCII: no scan when it is measured.
    out->mark_ascii();
    return Value(std::move(out));
  }
  std::string out;
  {
    const std::vector<int32_t>& runes = s.Runes();
    for (int64_t k = 0; k < p.count; ++k) AppendUtf8(out, runes[p.at(k)]);
  }
  return Value(NewStr(std::move(out)));
}

Value sliceMemoryView(const MemoryView& m, const SlicePositions& p) {
  if (p.step == 1)
    return Value(New<MemoryView>(m.source(), m.read_only(), m.offset() + static_cast<size_t>(p.first),
                                 static_cast<size_t>(p.count)));
  std::string bytes = pickBytes(m.data(), p);
  // A strided view copies: the new storage keeps the sliced view's
  // writability but is no longer shared.
  Value src = m.read_only() ? Value(NewBytes(std::move(bytes))) : Value(New<ByteArray>(std::move(bytes)));
  return Value(New<MemoryView>(std::move(src), m.read_only()));
}

// The sliced range: only the first selected position and the count matter.
Result<Value> sliceRange(const Range& r, const Value& start, const Value& stop, int64_t step) {
  Wide w = TRY(positionsWide(start, stop, step, static_cast<i128>(r.Count())));
  if (w.count == 0) return Value(NewRange(r.start, r.start, r.step));
  i128 s = static_cast<i128>(step) * r.step;
  i128 first = static_cast<i128>(r.start) + w.first * r.step;
  i128 end = first + w.count * s;
  // A stop beyond int64 is moved to just past the last element: the same
  // elements, a stop the record can hold.
  if (s > INT64_MAX || s < INT64_MIN) {
    // A step beyond int64 fits only a range of one element.
    if (w.count > 1) return Err("OverflowError", "range slice step does not fit in 64 bits");
    s = s > 0 ? 1 : -1;
    end = first + s;
  }
  if (end > INT64_MAX || end < INT64_MIN) end = first + (w.count - 1) * s + (s > 0 ? 1 : -1);
  return Value(NewRange(static_cast<int64_t>(first), static_cast<int64_t>(end), static_cast<int64_t>(s)));
}

bool sliceable(const Value& v) {
  switch (v.IsHeap() ? v.obj()->kind() : Kind::Env) {
    case Kind::Range:
    case Kind::List:
    case Kind::Tuple:
    case Kind::Str:
    case Kind::Bytes:
    case Kind::ByteArray:
    case Kind::MemoryView: return true;
    default: return false;
  }
}

int64_t seqLength(const Value& v) {
  if (auto* l = v.dyn<List>()) return static_cast<int64_t>(l->items.size());
  if (auto* t = v.dyn<Tuple>()) return static_cast<int64_t>(t->size());
  if (auto* s = v.dyn<Str>()) return s->RuneLen();
  if (auto* b = v.dyn<Bytes>()) return static_cast<int64_t>(b->data().size());
  if (auto* b = v.dyn<ByteArray>()) return static_cast<int64_t>(b->data.size());
  return static_cast<int64_t>(v.as<MemoryView>()->data().size());
}

}  // namespace

Result<int64_t> sliceStep(const Value& step) {
  std::optional<int64_t> s = TRY(boundOf(step));
  if (!s) return int64_t{1};
  if (*s == 0) return Err("ValueError", "slice step cannot be zero");
  return *s;
}

Result<SlicePositions> sliceIndices(const Value& start, const Value& stop, int64_t step, int64_t n) {
  Wide w = TRY(positionsWide(start, stop, step, n));
  return SlicePositions{static_cast<int64_t>(w.first), step, static_cast<int64_t>(w.count)};
}

namespace {

// A bound of a plain slice of a list or tuple: None or an int64 int, or
// false for anything else (which goes through __index__).
bool plainBound(const Value& v, int64_t n, int64_t dflt, int64_t& out) {
  if (v.IsNone()) {
    out = dflt;
    return true;
  }
  if (!v.IsSmallInt()) return false;
  int64_t x = v.AsSmallInt();
  if (x < 0) x = x < -n ? 0 : x + n;  // -n never overflows: n is a size
  out = x > n ? n : x;
  return true;
}

// items[lo:hi] of a list or tuple with int or absent bounds and no step:
// the run copied in one go. Nothing runs, so the span stays valid.
template <class Make>
std::optional<Value> plainRun(std::span<const Value> items, const Value& start, const Value& stop, const Value& step,
                              Make make) {
  if (!step.IsNone()) return std::nullopt;
  const int64_t n = static_cast<int64_t>(items.size());
  int64_t lo, hi;
  if (!plainBound(start, n, 0, lo) || !plainBound(stop, n, n, hi)) return std::nullopt;
  if (hi < lo) hi = lo;
  return make(std::vector<Value>(items.begin() + lo, items.begin() + hi));
}

}  // namespace

Result<Value> SliceOf(const Value& obj0, const Value& start, const Value& stop, const Value& step) {
  if (auto* l = obj0.dyn<List>()) {
    if (auto v = plainRun(l->items, start, stop, step, [](std::vector<Value> xs) { return Value(NewList(std::move(xs))); }))
      return std::move(*v);
  } else if (auto* t = obj0.dyn<Tuple>()) {
    if (auto v = plainRun(t->items(), start, stop, step, [](std::vector<Value> xs) { return Value(NewTuple(std::move(xs))); }))
      return std::move(*v);
  } else if (auto* s = obj0.dyn<Str>(); s != nullptr && step.IsNone() && s->IsASCII()) {
    // text[i:j] of ASCII text (the application's usual cut): bytes are
    // positions, so the piece is cut at once.
    const int64_t n = static_cast<int64_t>(s->ByteLen());
    int64_t lo, hi;
    if (plainBound(start, n, 0, lo) && plainBound(stop, n, n, hi))
      return sliceStr(*s, SlicePositions{lo, 1, hi < lo ? 0 : hi - lo});
  }
  Value obj = obj0;
  if (auto* inst = obj0.dyn<Instance>(); inst && hooks().call) {
    if (const Value* gi = ClassLookup(inst->cls(), "__getitem__"))
      return callHookWith(*gi, {obj0, sliceValue(start, stop, step)});
    if (!inst->payload.IsNone()) obj = inst->payload;
  }
  if (!sliceable(obj)) return Err("TypeError", "'" + std::string(TypeName(obj)) + "' object is not subscriptable");
  int64_t st = TRY(sliceStep(step));
  if (auto* r = obj.dyn<Range>()) return sliceRange(*r, start, stop, st);
  SlicePositions p = TRY(sliceIndices(start, stop, st, seqLength(obj)));
  if (auto* l = obj.dyn<List>()) return Value(NewList(pickItems(l->items, p)));
  if (auto* t = obj.dyn<Tuple>())
    return Value(p.count == 0 ? NewTuple() : Tuple::CreateStrided(*t, t->items().data() + p.first, p.step, p.count));
  if (auto* s = obj.dyn<Str>()) return sliceStr(*s, p);
  if (auto* b = obj.dyn<Bytes>()) return Value(NewBytes(pickBytes(b->data(), p)));
  if (auto* b = obj.dyn<ByteArray>()) return Value(New<ByteArray>(pickBytes(b->data, p)));
  return sliceMemoryView(*obj.as<MemoryView>(), p);
}

Status SetSlice(const Value& obj0, const Value& start, const Value& stop, const Value& step, const Value& value) {
  if (auto* inst = obj0.dyn<Instance>(); inst && hooks().call) {
    if (const Value* si = ClassLookup(inst->cls(), "__setitem__")) {
      TRY(callHookWith(*si, {obj0, sliceValue(start, stop, step), value}));
      return Ok();
    }
  }
  Value obj = payloadUnlessDefined(obj0, "__setitem__");
  auto* list = obj.dyn<List>();
  if (!list)
    return Err("TypeError", "'" + std::string(TypeName(obj)) + "' object does not support slice assignment");
  // Drawn before anything else, so `a[i:j] = a` reads the old items.
  std::vector<Value> values = TRY(IterValues(value));
  int64_t st = TRY(sliceStep(step));
  std::vector<Value>& items = list->items;
  if (st == 1) {
    std::optional<int64_t> a = TRY(boundOf(start));
    std::optional<int64_t> b = TRY(boundOf(stop));
    i128 n = static_cast<i128>(items.size());
    auto adjust = [&](std::optional<int64_t> v, i128 dflt) {
      if (!v) return dflt;
      i128 x = *v;
      if (x < 0) x += n;
      return clampWide(x, 0, n);
    };
    i128 lo = adjust(a, 0), hi = adjust(b, n);
    if (hi < lo) hi = lo;
    std::vector<Value> out;
    out.reserve(items.size() - static_cast<size_t>(hi - lo) + values.size());
    out.insert(out.end(), items.begin(), items.begin() + static_cast<ptrdiff_t>(lo));
    out.insert(out.end(), std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    out.insert(out.end(), items.begin() + static_cast<ptrdiff_t>(hi), items.end());
    // The old items are released only once the list holds its new ones.
    items.swap(out);
    return Ok();
  }
  SlicePositions p = TRY(sliceIndices(start, stop, st, static_cast<int64_t>(items.size())));
  if (p.count != static_cast<int64_t>(values.size()))
    return Err("ValueError", "attempt to assign sequence of size " + std::to_string(values.size()) +
                                 " to extended slice of size " + std::to_string(p.count));
  // The old items go to `values`, released once every new one is in
  // place: a finalizer they run sees the whole assignment done.
  if (p.count == 0) return Ok();
  Value* to = items.data() + p.first;
  for (Value& v : values) {
    to->swap(v);
    to += p.step;
  }
  return Ok();
}

Status DelSlice(const Value& obj0, const Value& start, const Value& stop, const Value& step) {
  if (auto* inst = obj0.dyn<Instance>(); inst && hooks().call) {
    if (const Value* di = ClassLookup(inst->cls(), "__delitem__")) {
      TRY(callHookWith(*di, {obj0, sliceValue(start, stop, step)}));
      return Ok();
    }
  }
  Value obj = payloadUnlessDefined(obj0, "__delitem__");
  int64_t st = TRY(sliceStep(step));
  auto removeSelected = [&](auto& seq) -> Status {
    SlicePositions p = TRY(sliceIndices(start, stop, st, static_cast<int64_t>(seq.size())));
    if (p.count == 0) return Ok();
    // Walk in ascending order whatever the step's sign.
    int64_t lo = p.step > 0 ? p.first : p.at(p.count - 1);
    int64_t stride = p.step > 0 ? p.step : -p.step;
    std::remove_reference_t<decltype(seq)> kept;
    kept.reserve(seq.size() - static_cast<size_t>(p.count));
    int64_t next = lo, left = p.count;
    for (int64_t i = 0; i < static_cast<int64_t>(seq.size()); ++i) {
      if (left > 0 && i == next) {
        if (--left > 0) next += stride;
        continue;
      }
      kept.push_back(seq[i]);
    }
    seq.swap(kept);
    return Ok();
  };
  if (auto* l = obj.dyn<List>()) return removeSelected(l->items);
  if (auto* b = obj.dyn<ByteArray>()) return removeSelected(b->data);
  return Err("TypeError", "'" + std::string(TypeName(obj)) + "' object does not support slice deletion");
}

}  // namespace object
