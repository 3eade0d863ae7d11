// Methods of dicts and of their keys and items views.
//
// The walks over a dict's entries cover the entries present when they
// began: a key's __hash__ or __eq__ run by a store may change the dict, and
// the walk neither follows the change nor reads past its end. update keeps
// what it stored before a failure (no rollback); fromkeys builds its dict
// apart and hands it out only when complete.
#include "methods/args.h"
#include "methods/tables.h"
#include "object/classes/attr.h"
#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/containers/dictview.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/iteration/iter.h"
#include "object/text/str.h"
#include "object/containers/subscript.h"
#include "object/containers/tuple.h"

namespace methods {

using namespace object;

namespace {

Dict& dictOf(const Value& v) { return *v.as<Dict>(); }

// Stores the entries src has now into d.
Status storeEntries(Dict& d, Dict& src) {
  Ref<Dict> keep(&src);
  const int64_t n = keep->size();
  for (int64_t i = 0; i < n && i < keep->size(); ++i) {
    Value k = keep->KeyAt(i), v = keep->ValueAt(i);
    TRY(d.Set(std::move(k), std::move(v)));
  }
  return Ok();
}

// The dict an instance of a dict subclass holds; null for other values.
Dict* payloadDict(const Value& v) {
  auto* inst = v.dyn<Instance>();
  return inst == nullptr ? nullptr : inst->payload.dyn<Dict>();
}

// The entries to merge directly: a dict, or a dict subclass's own entries
// when its class leaves iteration to dict (CPython's merge takes the same
// short cut, so a Counter copies its counts, not its keys).
Dict* mergeableDict(const Value& v) {
  if (auto* d = v.dyn<Dict>()) return d;
  Dict* d = payloadDict(v);
  if (d == nullptr || ClassLookup(v.as<Instance>()->cls(), "__iter__") != nullptr) return nullptr;
  return d;
}

// Whether a `keys` attribute makes its holder a mapping: something callable
// of the kinds a method can be (an instance with __call__ does not count).
bool isMethodLike(const Value& v) {
  if (!v.IsHeap()) return false;
  switch (v.obj()->kind()) {
    case Kind::Function: case Kind::BoundMethod: case Kind::Class: case Kind::StaticMethod:
    case Kind::ClassMethod: case Kind::Builtin: case Kind::BuiltinMethod:
      return true;
    default:
      return false;
  }
}

// Reads other as a mapping when it has a keys() method: keys() through the
// call hook, then other[key] for each key. Not handled (false) when it has
// none or no interpreter is there to call it.
Result<bool> updateFromMapping(Dict& d, const Value& other) {
  if (!hooks().call) return false;
  Value keys_fn;
  std::vector<Value> call_args;
  if (auto* inst = other.dyn<Instance>()) {
    // The attribute read of instances: fields, then the class (a function
    // found there is called with the instance).
    if (const Value* f = inst->FindField("keys")) {
      keys_fn = *f;
    } else if (const Value* c = ClassLookup(inst->cls(), "keys")) {
      keys_fn = *c;
      if (c->Is(Kind::Function)) call_args.push_back(other);
    } else {
      return false;
    }
  } else {
    auto a = BuiltinValueAttr(other, Intern("keys").get());
    if (a.is_error() || !a.value()) return false;
    keys_fn = *a.value();
  }
  if (!isMethodLike(keys_fn)) return false;
  Value keys = TRY(hooks().call(keys_fn, call_args));
  for (const Value& k : TRY(IterValues(keys))) {
    Value v = TRY(Index(other, k));
    TRY(d.Set(k, std::move(v)));
  }
  return true;
}

Result<Value> dictUpdateKw(const Value& self, Args args, Kwargs kwargs) {
  if (args.size() > 1)
    return Err("TypeError", "update expected at most 1 argument, got " + std::to_string(args.size()));
  Ref<Dict> d(&dictOf(self));
  if (args.size() == 1) {
    const Value& other = args[0];
    if (Dict* src = mergeableDict(other)) {
      TRY(storeEntries(*d, *src));
    } else if (!TRY(updateFromMapping(*d, other))) {
      TRY(UpdateFromPairs(*d, other, IterValues));
    }
  }
  for (const Kwarg& k : kwargs) TRY(d->Set(Value(NewStr(k.name->view())), k.value));
  return Value();
}

Result<Value> dictUpdate(const Value& self, Args args) {
  TRY(Arity("update", args, 1, 1));
  Dict* src = args[0].dyn<Dict>();
  if (src == nullptr) src = payloadDict(args[0]);
  if (src == nullptr) return Err("TypeError", "update() argument must be a dict");
  TRY(storeEntries(dictOf(self), *src));
  return Value();
}

Result<Value> dictFromkeys(const Value&, Args args) {
  TRY(Arity("fromkeys", args, 1, 2));
  Value fill = args.size() > 1 ? args[1] : Value();
  Ref<Dict> out = NewDict();
  for (const Value& k : TRY(IterValues(args[0]))) TRY(out->Set(k, fill));
  return Value(std::move(out));
}

Result<Value> dictGet(const Value& self, Args args) {
  TRY(Arity("get", args, 1, 2));
  const Value* found = TRY(dictOf(self).Lookup(args[0]));
  if (found != nullptr) return *found;
  return args.size() > 1 ? args[1] : Value();
}

Result<Value> dictPop(const Value& self, Args args) {
  TRY(Arity("pop", args, 1, 2));
  auto popped = TRY(dictOf(self).Pop(args[0]));
  if (popped) return *popped;
  if (args.size() > 1) return args[1];
  return KeyErrorFor(args[0]);
}

Result<Value> dictPopitem(const Value& self, Args) {
  Dict& d = dictOf(self);
  if (d.size() == 0) return KeyErrorFor(Value(NewStr("popitem(): dictionary is empty")));
  // The entry is taken by position, so a key whose __eq__ raises cannot
  // stop it.
  DictEntry e = d.RemoveAt(d.size() - 1);
  return Value(NewTuple({std::move(e.key), std::move(e.value)}));
}

Result<Value> dictSetdefault(const Value& self, Args args) {
  TRY(Arity("setdefault", args, 1, 2));
  Dict& d = dictOf(self);
  if (auto found = TRY(d.Get(args[0]))) return *found;
  Value fill = args.size() > 1 ? args[1] : Value();
  TRY(d.Set(args[0], fill));
  return fill;
}

Result<Value> dictClear(const Value& self, Args) {
  dictOf(self).Clear();
  return Value();
}

Result<Value> dictCopy(const Value& self, Args) { return Value(dictOf(self).Copy()); }

Result<Value> dictKeys(const Value& self, Args) { return Value(NewDictView(Ref<Dict>(&dictOf(self)), ViewKind::Keys)); }
Result<Value> dictValues(const Value& self, Args) {
  return Value(NewDictView(Ref<Dict>(&dictOf(self)), ViewKind::Values));
}
Result<Value> dictItems(const Value& self, Args) { return Value(NewDictView(Ref<Dict>(&dictOf(self)), ViewKind::Items)); }

Result<Value> viewIsdisjoint(const Value& self, Args args) {
  TRY(Arity("isdisjoint", args, 1, 1));
  Ref<Set> mine = TRY(self.as<DictView>()->AsSet());
  for (const Value& x : TRY(IterValues(args[0]))) {
    auto has = mine->Has(x);
    // An element that cannot be looked up is not in the view.
    if (has.ok() && has.value()) return Value::Bool(false);
  }
  return Value::Bool(true);
}

}  // namespace

const MethodTable& DictMethods() {
  static const MethodTable t = {
      {"fromkeys", dictFromkeys}, {"get", dictGet},     {"keys", dictKeys},   {"values", dictValues},
      {"items", dictItems},       {"pop", dictPop},     {"popitem", dictPopitem}, {"setdefault", dictSetdefault},
      {"update", dictUpdate},     {"clear", dictClear}, {"copy", dictCopy},
  };
  return t;
}

const KwMethodTable& DictKwMethods() {
  static const KwMethodTable t = {{"update", dictUpdateKw}};
  return t;
}

const MethodTable& DictViewMethods() {
  static const MethodTable t = {{"isdisjoint", viewIsdisjoint}};
  return t;
}

}  // namespace methods
