// Copying by kind. Instances are rebuilt field by field through the public
// field interface, which reproduces the class layout's slot order; a source
// whose __dict__ was materialised gets a materialised copy.
#include "object/operators/copy.h"

#include "object/text/bytearray.h"
#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/operators/equality.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/containers/list.h"
#include "object/containers/set.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

// Callers test hooks().call first, since the hook is called here unchecked. The vector holds its
// own reference to each argument for the length of the call.
Result<Value> callSpecial(const Value& fn, std::initializer_list<Value> args) {
  Value f = fn;  // the class may drop the attribute while it runs
  std::vector<Value> a(args);
  return hooks().call(f, a);
}

// Set hashes and compares keys, which can run script code that changes src. The index is therefore
// tested against the live size as well as the starting one: entries added meanwhile are left out,
// and a shrunken source ends the loop early without an error.
Status copyDictInto(Dict& dst, Dict& src) {
  int64_t n = src.size();
  for (int64_t i = 0; i < n && i < src.size(); ++i) {
    Value k = src.KeyAt(i), v = src.ValueAt(i);
    TRY(dst.Set(std::move(k), std::move(v)));
  }
  return Ok();
}

// A class's __copy__ decides alone and its result is returned unchecked. Otherwise the new
// instance shares the field values with src.
Result<Value> shallowInstance(const Value& v, Instance& src) {
  if (hooks().call) {
    if (const Value* fn = ClassLookup(src.cls(), "__copy__")) return callSpecial(*fn, {v});
  }
  Ref<Instance> out = NewInstance(src.cls());
  if (src.has_dict()) {
    Value from = src.Dict(), to = out->Dict();
    TRY(copyDictInto(*to.as<Dict>(), *from.as<Dict>()));
  } else {
    for (const Ref<Str>& name : src.FieldNames())
      if (const Value* f = src.FindField(name.get())) out->SetField(name, *f);
  }
  // The payload needs a copy of its own: for an instance whose payload is a list, sharing it would
  // let an append to the copy show in the source.
  if (!src.payload.IsNone()) out->payload = TRY(ShallowCopy(src.payload));
  return Value(std::move(out));
}

// src must be a heap value, as its record address is the key.
void remember(CopyMemo& memo, const Value& src, const Value& copy) { memo[src.obj()] = {src, copy}; }

Result<Value> deepInstance(const Value& v, Instance& src, CopyMemo& memo) {
  if (hooks().call) {
    if (const Value* fn = ClassLookup(src.cls(), "__deepcopy__")) {
      Value r = TRY(callSpecial(*fn, {v, Value(NewDict())}));
      // Recorded so that a second reference to v yields this same result without calling the
      // method again.
      remember(memo, v, r);
      return r;
    }
  }
  Ref<Instance> out = NewInstance(src.cls());
  Value copy(out);
  remember(memo, v, copy);
  if (src.has_dict()) {
    Value from = src.Dict(), to = out->Dict();
    Dict& dst = *to.as<Dict>();
    Dict& s = *from.as<Dict>();
    // The __dict__ can also be referenced on its own, for example from a field; its entry makes
    // such a reference lead to the new instance's __dict__.
    remember(memo, from, to);
    int64_t n = s.size();
    for (int64_t i = 0; i < n && i < s.size(); ++i) {
      Value k = s.KeyAt(i), val = s.ValueAt(i);
      Value ck = TRY(DeepCopy(k, memo));
      Value cv = TRY(DeepCopy(val, memo));
      TRY(dst.Set(std::move(ck), std::move(cv)));
    }
  } else {
    for (const Ref<Str>& name : src.FieldNames()) {
      const Value* f = src.FindField(name.get());
      if (!f) continue;
      Value field = *f;  // the copy below may run code that changes src
      out->SetField(name, TRY(DeepCopy(field, memo)));
    }
  }
  // A payload list that contains its own instance finds that instance in the memo, so the copied
  // list contains out.
  if (!src.payload.IsNone()) out->payload = TRY(DeepCopy(src.payload, memo));
  return copy;
}

}  // namespace

Result<Value> ShallowCopy(const Value& v) {
  if (auto* l = v.dyn<List>()) return Value(NewList(l->items));
  if (auto* d = v.dyn<Dict>()) {
    Ref<Dict> out = NewDict();
    TRY(copyDictInto(*out, *d));
    return Value(std::move(out));
  }
  if (auto* s = v.dyn<Set>()) {
    // A frozen set cannot change, so sharing it is enough.
    if (s->frozen()) return v;
    return Value(s->Copy(false));
  }
  if (auto* b = v.dyn<ByteArray>()) return Value(New<ByteArray>(b->data));
  if (auto* inst = v.dyn<Instance>()) return shallowInstance(v, *inst);
  return v;
}

Result<Value> DeepCopy(const Value& v, CopyMemo& memo) {
  // Inline values have no record to look up, so this test must precede the memo search.
  if (!v.IsHeap()) return v;
  if (auto it = memo.find(v.obj()); it != memo.end()) return it->second.second;
  switch (v.obj()->kind()) {
    case Kind::Instance:
    case Kind::Set:
    case Kind::List:
    case Kind::Dict:
    case Kind::Tuple:
    case Kind::ByteArray: break;
    // Other kinds leave before the nesting guard, so a string or big integer at the deepest
    // permitted level raises no error.
    default: return v;
  }
  NestingGuard guard;
  if (!guard.ok()) return NestingGuard::error("while deep-copying an object");
  if (auto* inst = v.dyn<Instance>()) return deepInstance(v, *inst, memo);
  if (auto* s = v.dyn<Set>()) {
    // A frozen set is also filled item by item after being recorded, and comes back as a new set
    // even if no element changed.
    Ref<Set> out = NewSet(s->frozen());
    Value copy(out);
    remember(memo, v, copy);
    int64_t n = s->size();
    for (int64_t i = 0; i < n && i < s->size(); ++i) {
      Value item = s->At(i);
      TRY(out->Add(TRY(DeepCopy(item, memo))));
    }
    return copy;
  }
  if (auto* l = v.dyn<List>()) {
    // Created at full length, so that items are assigned by index and a cycle reaching this list
    // meanwhile sees its final length.
    Ref<List> out = NewList(std::vector<Value>(l->items.size()));
    Value copy(out);
    remember(memo, v, copy);
    for (size_t i = 0; i < out->items.size() && i < l->items.size(); ++i) {
      Value item = l->items[i];
      out->items[i] = TRY(DeepCopy(item, memo));
    }
    return copy;
  }
  if (auto* d = v.dyn<Dict>()) {
    Ref<Dict> out = NewDict();
    Value copy(out);
    remember(memo, v, copy);
    int64_t n = d->size();
    for (int64_t i = 0; i < n && i < d->size(); ++i) {
      Value k = d->KeyAt(i), val = d->ValueAt(i);
      Value ck = TRY(DeepCopy(k, memo));
      Value cv = TRY(DeepCopy(val, memo));
      // The copied key is hashed anew, because a key instance hashed by identity has a different
      // hash once copied.
      TRY(out->Set(std::move(ck), std::move(cv)));
    }
    return copy;
  }
  if (auto* b = v.dyn<ByteArray>()) {
    Value copy(New<ByteArray>(b->data));
    remember(memo, v, copy);
    return copy;
  }
  // Only tuples remain after the kind switch. A cycle through a tuple also passes through a
  // recorded container, whose memo entry ends the recursion.
  auto* t = v.as<Tuple>();
  std::vector<Value> items;
  items.reserve(t->size());
  bool same = true;
  for (const Value& x : t->items()) {
    items.push_back(TRY(DeepCopy(x, memo)));
    // (1, "a") stays the same object, while (1, [2]) becomes a new tuple because its list was
    // copied.
    same = same && items.back().Identical(x);
  }
  if (same) return v;
  if (t->named()) return Value(New<Tuple>(std::move(items), std::make_shared<NamedTupleType>(*t->named())));
  return Value(NewTuple(std::move(items)));
}

}  // namespace object
