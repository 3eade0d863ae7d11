// Container constructors: list, tuple, set, frozenset, dict,
// dict.fromkeys, range, slice and memoryview. Every result is a new plain
// value of the core's types, never the argument itself.
#include <string>

#include "builtins/common.h"
#include "builtins/functions.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/containers/dict.h"
#include "object/classes/instance.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/text/memoryview.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/containers/slice.h"
#include "object/text/str.h"
#include "object/containers/subscript.h"
#include "object/containers/tuple.h"

namespace builtins {

using namespace object;

namespace {

// Argument count as decimal text, for the "got N" part of the messages below.
std::string countOf(Args args) { return std::to_string(args.size()); }

// list()'s probe of an instance's length before iterating: only errors
// other than TypeError count.
Status lengthHintCheck(const Value& v) {
  // __length_hint__ is looked up just when the class has no __len__, so an instance with both is
  // asked once, through __len__.
  const Value* fn = dunder(v, "__len__");
  if (fn == nullptr) fn = dunder(v, "__length_hint__");
  if (fn == nullptr) return Ok();
  auto r = callDunder(*fn, v);
  // The returned length is thrown away, whatever its type; a ValueError raised inside __len__,
  // say, ends list() before the first item is read.
  if (r.is_error() && !isTypeErr(r.error())) return r.take_error();
  return Ok();
}

// Tries the sources in order: a Dict, an instance with a keys attribute, then an iterable of
// pairs. An error can leave d partly filled; both callers own a fresh d and drop it with the
// error.
Status fillDict(Dict& d, Args args) {
  if (args.size() > 1) return typeError("dict expected at most 1 argument, got " + countOf(args));
  if (args.empty()) return Ok();
  const Value& a = args[0];
  if (auto* src = a.dyn<Dict>()) {
    // Read by position, so a plain Dict needs neither a keys lookup nor subscripting.
    for (int64_t i = 0; i < src->size(); i++) TRY(d.Set(src->KeyAt(i), src->ValueAt(i)));
    return Ok();
  }
  if (a.Is(Kind::Instance)) {
    auto keys = attrOpt(a, "keys");
    if (keys.ok() && keys.value()) {
      Value fn = *keys.value();
      // The keys are drained before the first Index call, so script code run by a subscript cannot
      // disturb the walk over them.
      std::vector<Value> names = TRY(collect(TRY(callValue(fn, {}))));
      for (const Value& k : names) TRY(d.Set(k, TRY(Index(a, k))));
      return Ok();
    }
  }
  return UpdateFromPairs(d, a, collect);
}

}  // namespace

Result<Value> listFn(OutputSink&, Args args) {
  if (args.empty()) return Value(NewList());
  // The probe has to come before collect, or items would already be consumed when a length error
  // is reported.
  TRY(lengthHintCheck(args[0]));
  return Value(NewList(TRY(collect(args[0]))));
}

Result<Value> tupleFn(OutputSink&, Args args) {
  if (args.empty()) return Value(NewTuple());
  return Value(NewTuple(TRY(collect(args[0]))));
}

Result<Value> setFn(OutputSink&, Args args) {
  if (args.size() > 1) return typeError("set expected at most 1 argument, got " + countOf(args));
  if (args.empty()) return Value(NewSet());
  return Value(TRY(SetFromIter(args[0])));
}

Result<Value> frozensetFn(OutputSink&, Args args) {
  if (args.empty()) return Value(NewSet(true));
  Ref<Set> s = TRY(SetFromIter(args[0]));
  // Frozen after filling: the set is still held by this function alone in effect, so no script
  // sees it in the unfrozen state.
  s->set_frozen(true);
  return Value(s);
}

Result<Value> dictFn(OutputSink&, Args args) {
  Ref<Dict> d = NewDict();
  TRY(fillDict(*d, args));
  return Value(d);
}

Result<Value> dictKw(OutputSink&, Args args, Kwargs kwargs) {
  Ref<Dict> d = NewDict();
  TRY(fillDict(*d, args));
  // Keywords go in after the positional source, so they win on a shared key: dict({'a': 1}, a=2)
  // gives {'a': 2}.
  for (const Kwarg& k : kwargs) TRY(d->Set(Value(k.name), k.value));
  return Value(d);
}

Result<Value> dictFromkeysFn(OutputSink&, Args args) {
  if (args.empty() || args.size() > 2) return typeError("fromkeys expected 1 or 2 arguments");
  std::vector<Value> keys = TRY(collect(args[0]));
  Value value = args.size() == 2 ? args[1] : Value();
  Ref<Dict> d = NewDict();
  // Every key gets the same value, None by default, so a mutable one such as a list is shared
  // between entries. Repeated keys collapse: the keys 'aab' give 2 entries.
  for (const Value& k : keys) TRY(d->Set(k, value));
  return Value(d);
}

Result<Value> rangeFn(OutputSink&, Args args) {
  int64_t n[3] = {0, 0, 1};
  for (size_t i = 0; i < args.size(); i++) {
    auto got = rangeArg(args[i]);
    if (!got) return typeError("'range' argument must be an integer, not '" + typeName(args[i]) + "'");
    // n has three slots; further arguments are still checked for their type, so range(1, 2, 3,
    // 'x') reports the 'x' and not the count.
    if (i < 3) n[i] = *got;
  }
  switch (args.size()) {
    // A single argument is the stop: range(5) runs from 0 to 5 by 1.
    case 1: return Value(NewRange(0, n[0], 1));
    case 2: return Value(NewRange(n[0], n[1], 1));
    case 3:
      if (n[2] == 0) return Err("ValueError", "range() arg 3 must not be zero");
      return Value(NewRange(n[0], n[1], n[2]));
    default: return typeError("range expected 1 to 3 arguments, got " + countOf(args));
  }
}

Result<Value> sliceFn(OutputSink&, Args args) {
  switch (args.size()) {
    // A single argument is the stop here too: slice(5) is slice(None, 5, None). The parts are
    // stored as given, with no integer check at this point.
    case 1: return Value(NewSlice(Value(), args[0], Value()));
    case 2: return Value(NewSlice(args[0], args[1], Value()));
    case 3: return Value(NewSlice(args[0], args[1], args[2]));
    default: return typeError("slice expected 1 to 3 arguments, got " + countOf(args));
  }
}

Result<Value> memoryviewFn(OutputSink&, Args args) {
  if (args.size() != 1) return typeError("memoryview() takes exactly one argument");
  const Value& x = args[0];
  if (!x.Is(Kind::Bytes) && !x.Is(Kind::ByteArray) && !x.Is(Kind::MemoryView))
    return typeError("memoryview: a bytes-like object is required, not '" + typeName(x) + "'");
  return Value(NewMemoryView(x));
}

}  // namespace builtins
