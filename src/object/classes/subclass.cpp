#include "object/classes/subclass.h"

#include <array>
#include <cmath>
#include <new>
#include <unordered_map>

#include "object/functions/builtin.h"
#include "object/functions/builtinmethod.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/classes/descriptor.h"
#include "object/classes/dunder.h"
#include "object/namespaces/env.h"
#include "object/classes/genericalias.h"
#include "object/core/hooks.h"
#include "object/numbers/int.h"
#include "object/namespaces/intern.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/text/memoryview.h"
#include "object/numbers/numdunder.h"
#include "object/text/repr.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

// The payload kinds, in the order of kPayloadTypeNames.
enum PayloadKind { kPInt, kPFloat, kPStr, kPBytes, kPByteArray, kPTuple, kPList, kPDict, kPSet, kPFrozenSet };
constexpr std::string_view kPayloadTypeNames[] = {"int",   "float", "str",  "bytes", "bytearray",
                                                  "tuple", "list",  "dict", "set",   "frozenset"};

bool isImmutableKind(int k) {
  return k == kPInt || k == kPFloat || k == kPStr || k == kPBytes || k == kPTuple || k == kPFrozenSet;
}

Value newPayload(int k) {
  switch (k) {
    case kPInt: return MakeInt(0);
    case kPFloat: return Value::Float(0.0);
    case kPStr: return Value(NewStr(""));
    case kPBytes: return Value(NewBytes(""));
    case kPByteArray: return Value(New<ByteArray>());
    case kPTuple: return Value(NewTuple());
    case kPList: return Value(NewList());
    case kPDict: return Value(NewDict());
    case kPSet: return Value(NewSet(false));
    default: return Value(NewSet(true));
  }
}

// Calls the builtin of this name with one argument, as a script would.
Result<Value> callBuiltin1(std::string_view name, const Value& x) {
  if (!hooks().call) return Err("TypeError", std::string(name) + "() cannot be called without an interpreter");
  Value args[1] = {x};
  return hooks().call(BuiltinValue(name), args);
}

Result<Value> intPayload(const Value& x) {
  if (x.IsInt()) return x;
  if (x.IsBool()) return MakeInt(x.AsBool() ? 1 : 0);
  if (x.IsFloat() || x.Is(Kind::Str)) return callBuiltin1("int", x);
  return Err("TypeError", "int() argument must be a number or string");
}

Result<Value> floatPayload(const Value& x) {
  double d;
  if (AsFloat(x, d)) return Value::Float(d);
  if (x.Is(Kind::Str)) return callBuiltin1("float", x);
  return Err("TypeError", "float() argument must be a number or string");
}

// Keywords are the __init__'s business (dict(x=1) fills the payload
// there); __new__ receives them too and ignores them.
// A new instance of cls with an empty payload of kind k; an immutable one is
// filled here, as __new__ must.
Result<Ref<Instance>> newPayloadInstance(Class* cls, int k, Args args) {
  Ref<Instance> inst = NewInstance(cls);
  inst->payload = newPayload(k);
  if (isImmutableKind(k)) TRY(PopulatePayload(inst.get(), args, {}));
  return inst;
}

template <int K>
Result<Value> baseNew(const Value&, Args args, Kwargs) {
  constexpr std::string_view tn = kPayloadTypeNames[K];
  if (args.empty()) return Err("TypeError", std::string(tn) + ".__new__(): not enough arguments");
  Class* cls = args[0].Is(Kind::Class) ? args[0].as<Class>() : BuiltinBaseClass(tn);
  return Value(TRY(newPayloadInstance(cls, K, args.subspan(1))));
}

Result<Value> baseInit(const Value&, Args args, Kwargs kwargs) {
  if (args.empty()) return Value();
  auto* inst = args[0].dyn<Instance>();
  if (inst == nullptr || inst->payload.IsNone()) return Value();
  const Value& p = inst->payload;
  const bool immutable = p.IsInt() || p.IsFloat() || p.Is(Kind::Str) || p.Is(Kind::Bytes) || p.Is(Kind::Tuple) ||
                         (p.Is(Kind::Set) && p.as<Set>()->frozen());
  if (immutable) return Value();
  TRY(PopulatePayload(inst, args.subspan(1), kwargs));
  return Value();
}

Result<Value> moduleNew(const Value&, Args args) {
  Class* cls = !args.empty() && args[0].Is(Kind::Class) ? args[0].as<Class>() : BuiltinBaseClass("module");
  return Value(NewInstance(cls));
}

Result<Value> moduleInit(const Value&, Args args) {
  if (args.empty()) return Value();
  auto* inst = args[0].dyn<Instance>();
  if (inst == nullptr) return Value();
  if (args.size() > 1) inst->SetField("__name__", args[1]);
  inst->SetField("__doc__", args.size() > 2 ? args[2] : Value());
  return Value();
}

// GenericAlias(origin, args) as a base: the instance carries the alias it
// stands for, so __origin__, __args__ and the alias's text come from it.
Result<Value> aliasNew(const Value&, Args args, Kwargs kwargs) {
  if (!kwargs.empty()) return Err("TypeError", "GenericAlias() takes no keyword arguments");
  if (args.size() != 3)
    return Err("TypeError", "GenericAlias expected 2 arguments, got " + std::to_string(args.empty() ? 0 : args.size() - 1));
  Class* cls = args[0].Is(Kind::Class) ? args[0].as<Class>() : BuiltinBaseClass("types.GenericAlias");
  Ref<Instance> inst = NewInstance(cls);
  inst->payload = Value(NewGenericAlias(args[1], args[2]));
  return Value(std::move(inst));
}

Result<Value> aliasInit(const Value&, Args, Kwargs) { return Value(); }

// What a subclass reaches through super(): the alias's own text, and
// subscription, which gives the alias unchanged as for any alias (so no
// type parameters are collected either).
Result<Value> aliasRepr(const Value&, Args args) {
  auto* inst = args.empty() ? nullptr : args[0].dyn<Instance>();
  auto* g = inst ? inst->payload.dyn<GenericAlias>() : nullptr;
  if (g == nullptr) return Err("TypeError", "descriptor '__repr__' requires a 'types.GenericAlias' object");
  std::string out;
  TRY(g->AppendRepr(out));
  return Value(NewStr(out));
}

Result<Value> aliasGetItem(const Value&, Args args) {
  auto* inst = args.empty() ? nullptr : args[0].dyn<Instance>();
  if (inst == nullptr || !inst->payload.Is(Kind::GenericAlias))
    return Err("TypeError", "descriptor '__getitem__' requires a 'types.GenericAlias' object");
  return inst->payload;
}

constexpr NativeKwMethod kBaseNew[] = {baseNew<0>, baseNew<1>, baseNew<2>, baseNew<3>, baseNew<4>,
                                     baseNew<5>, baseNew<6>, baseNew<7>, baseNew<8>, baseNew<9>};

Ref<Class> makeBaseClass(std::string_view name) {
  auto c = New<Class>(std::string(name), std::vector<Ref<Class>>{});
  c->builtin_base = std::string(name);
  if (name == "module") {
    c->attrs.Set(Intern("__new__"), Value(New<BuiltinMethod>(Value(), moduleNew, "__new__")));
    c->attrs.Set(Intern("__init__"), Value(New<BuiltinMethod>(Value(), moduleInit, "__init__")));
    return c;
  }
  if (name == "types.GenericAlias") {
    c->attrs.Set(Intern("__new__"), Value(New<BuiltinMethod>(Value(), aliasNew, "__new__")));
    c->attrs.Set(Intern("__init__"), Value(New<BuiltinMethod>(Value(), aliasInit, "__init__")));
    c->attrs.Set(Intern("__repr__"), Value(New<BuiltinMethod>(Value(), aliasRepr, "__repr__")));
    c->attrs.Set(Intern("__getitem__"), Value(New<BuiltinMethod>(Value(), aliasGetItem, "__getitem__")));
    c->attrs.Set(Intern("__parameters__"), Value(NewTuple()));
    return c;
  }
  for (int k = 0; k < 10; ++k) {
    if (kPayloadTypeNames[k] != name) continue;
    c->attrs.Set(Intern("__new__"), Value(New<BuiltinMethod>(Value(), kBaseNew[k], "__new__")));
    c->attrs.Set(Intern("__init__"), Value(New<BuiltinMethod>(Value(), baseInit, "__init__")));
    return c;
  }
  return nullptr;
}

// The byte value of an item of bytes(iterable), if it is one.
bool byteOf(const Value& v, char* out) {
  int64_t i;
  if (v.IsBool()) i = v.AsBool() ? 1 : 0;
  else if (v.IsSmallInt()) i = v.AsSmallInt();
  else return false;
  if (i < 0 || i > 255) return false;
  *out = static_cast<char>(i);
  return true;
}

Result<std::string> zeroBytes(int64_t n) {
  if (n < 0) return Err("ValueError", "negative count");
  try {
    return std::string(static_cast<size_t>(n), '\0');
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return Err("MemoryError", "");
}

}  // namespace

Class* BuiltinBaseClass(std::string_view type_name) {
  // Classes live for the process: the map's references are never dropped.
  static auto* cache = new std::unordered_map<std::string, Ref<Class>, NameHash, NameEq>();
  auto it = cache->find(type_name);
  if (it != cache->end()) return it->second.get();
  Ref<Class> c = makeBaseClass(type_name);
  if (!c) return nullptr;
  Class* raw = c.get();
  cache->emplace(std::string(type_name), std::move(c));
  return raw;
}

int PayloadCreationKind(const Value& new_fn, const Value& init_fn) {
  auto* init = init_fn.dyn<BuiltinMethod>();
  auto* nw = new_fn.dyn<BuiltinMethod>();
  if (init == nullptr || nw == nullptr || init->kwfn != baseInit || !nw->recv.IsNone()) return -1;
  for (size_t k = 0; k < std::size(kBaseNew); ++k)
    if (nw->kwfn == kBaseNew[k]) return static_cast<int>(k);
  return -1;
}

Result<Value> NewPayloadInstance(Class* cls, int kind, Args args, Kwargs kwargs) {
  // __new__ then __init__ of the built-in base, as the call hook would run
  // them: only a mutable payload is filled by __init__ (keywords included).
  Ref<Instance> inst = TRY(newPayloadInstance(cls, kind, args));
  if (!isImmutableKind(kind)) TRY(PopulatePayload(inst.get(), args, kwargs));
  return Value(std::move(inst));
}

bool IsValueTypeBaseClass(Class* k) {
  // Built-in base classes have no bases of their own: the cheap tests first.
  return k->bases.empty() && !k->builtin_base.empty() && IsSubclassableBuiltin(k->builtin_base) &&
         BuiltinBaseClass(k->builtin_base) == k;
}

Status PopulatePayload(Instance* inst, Args args, Kwargs kwargs) {
  Value& p = inst->payload;
  if (p.IsNone()) return Ok();
  if (auto* d = p.dyn<Dict>()) {
    if (!args.empty()) TRY(DictUpdateFrom(*d, args[0]));
    for (const Kwarg& k : kwargs) TRY(d->Set(Value(k.name), k.value));
    return Ok();
  }
  if (args.empty()) return Ok();
  const Value& x = args[0];
  if (auto* l = p.dyn<List>()) {
    l->items = TRY(IterValues(x));
  } else if (p.Is(Kind::Tuple)) {
    p = Value(NewTuple(TRY(IterValues(x))));
  } else if (auto* s = p.dyn<Set>()) {
    Ref<Set> keep(s);
    // A tuple's items are added where they are: nothing can change them.
    if (auto* t = x.dyn<Tuple>()) {
      for (const Value& v : t->items()) TRY(keep->Add(v));
      return Ok();
    }
    for (const Value& v : TRY(IterValues(x))) TRY(keep->Add(v));
  } else if (p.IsInt()) {
    p = TRY(intPayload(x));
  } else if (p.IsFloat()) {
    p = TRY(floatPayload(x));
  } else if (p.Is(Kind::Str)) {
    auto text = DisplayErr(x);
    p = Value(NewStr(text.ok() ? text.take_value() : std::string()));
  } else if (p.Is(Kind::Bytes)) {
    p = Value(NewBytes(TRY(BytesFromValue(x, false))));
  } else if (auto* ba = p.dyn<ByteArray>()) {
    Ref<ByteArray> keep(ba);
    keep->data = TRY(BytesFromValue(x, true));
  }
  return Ok();
}

Status DictUpdateFrom(Dict& d, const Value& source) {
  Value src = source;
  if (auto* inst = src.dyn<Instance>(); inst && !inst->payload.IsNone()) src = inst->payload;
  if (auto* from = src.dyn<Dict>()) {
    Ref<Dict> keep(from);
    // The entries present at the start; a key's __eq__ may change the source.
    const int64_t n = keep->size();
    for (int64_t i = 0; i < n && i < keep->size(); ++i) {
      Value k = keep->KeyAt(i), v = keep->ValueAt(i);
      TRY(d.Set(std::move(k), std::move(v)));
    }
    return Ok();
  }
  Value k, v;
  for (const Value& item : TRY(IterValues(src))) {
    if (UnpackPair(item, k, v).is_error())
      return Err("ValueError", "dictionary update sequence element has length != 2");
    TRY(d.Set(std::move(k), std::move(v)));
  }
  return Ok();
}

std::string InheritedBuiltinBase(const Class* c) {
  if (c == nullptr) return {};
  if (!c->builtin_base.empty()) return c->builtin_base;
  for (const auto& b : c->bases) {
    std::string found = InheritedBuiltinBase(b.get());
    if (!found.empty()) return found;
  }
  return {};
}

namespace {

// Whether values of the subclassable type k have the special method name of
// their own (not the root class's). Asked of a plain value once per pair.
bool valueTypeHas(int k, const Str* name) {
  static auto* answers = new std::unordered_map<const Str*, bool>[std::size(kPayloadTypeNames)];
  auto& known = answers[k];
  if (auto it = known.find(name); it != known.end()) return it->second;
  std::string_view n = name->view();
  bool has;
  if (n == "__str__") {
    has = k == kPStr || k == kPBytes || k == kPByteArray;
  } else if (n == "__format__") {
    has = k == kPInt || k == kPFloat || k == kPStr;
  } else if (n == "__bool__") {
    has = k == kPInt || k == kPFloat;
  } else if (n == "__iadd__" || n == "__imul__") {
    has = k == kPList || k == kPByteArray;
  } else if (n == "__ior__") {
    has = k == kPDict || k == kPSet;
  } else if (n == "__iand__" || n == "__isub__" || n == "__ixor__") {
    has = k == kPSet;
  } else {
    Value sample = newPayload(k);
    has = numericDunder(sample, n).has_value() || BuiltinDunder(sample, n).has_value();
  }
  // Keyed by the pinned record of the name, which lives for the process: a
  // name interned at run time could be freed and its address reused.
  known.emplace(Intern(name).get(), has);
  return has;
}

int payloadKindOf(const std::string& type) {
  for (size_t k = 0; k < std::size(kPayloadTypeNames); ++k)
    if (kPayloadTypeNames[k] == type) return static_cast<int>(k);
  return -1;
}

}  // namespace

namespace {

// The answers of SpecialLookup for subclasses of built-in types (a walk
// that names the base type's methods by text), kept as classLookup keeps
// its own: retired when the attribute epoch moves, which every change of
// the walked classes' attributes (and their destruction) does.
struct SpecialMemo {
  const Class* cls = nullptr;
  Ref<Str> name;
  const Value* value = nullptr;
  uint64_t epoch = 0;
};

SpecialMemo& specialMemoOf(const Class* cls, const Str* name) {
  static std::array<SpecialMemo, 256> memo;
  auto a = reinterpret_cast<uintptr_t>(cls), b = reinterpret_cast<uintptr_t>(name);
  uint64_t h = (a >> 4) * 0x9E3779B97F4A7C15ull ^ (b >> 4);
  return memo[(h ^ (h >> 29)) & (memo.size() - 1)];
}

const Value* specialWalk(Class* cls, const Str* name, const Value* found) {
  for (Class* k : cls->Mro()) {
    if (const Value* v = k->attrs.Find(name)) return v;
    if (IsValueTypeBaseClass(k))
      if (int kind = payloadKindOf(k->builtin_base); kind >= 0 && valueTypeHas(kind, name)) return nullptr;
  }
  return found;
}

}  // namespace

const Value* SpecialLookup(Class* cls, const Str* name) {
  if (cls->builtin_base.empty()) return classLookup(cls, name);
  // The memo first: under the same epoch the class look-up would find what
  // it found when the entry was made (`x in deps` on a set subclass asks
  // for __contains__ on every test).
  SpecialMemo& m = specialMemoOf(cls, name);
  const uint64_t epoch = AttrMap::Epoch();
  if (m.cls == cls && m.name.get() == name && m.epoch == epoch) return m.value;
  // A miss is kept too: the method is then the payload type's own.
  const Value* found = classLookup(cls, name);
  const Value* v = found == nullptr ? nullptr : specialWalk(cls, name, found);
  m = SpecialMemo{cls, Ref<Str>(const_cast<Str*>(name)), v, epoch};
  return v;
}

Value PayloadIfNotOverridden(const Value& v, std::string_view name) {
  auto* inst = v.dyn<Instance>();
  if (inst == nullptr || inst->payload.IsNone()) return v;
  if (SpecialLookup(inst->cls(), Intern(name).get()) != nullptr) return v;
  return inst->payload;
}

Result<std::string> BytesFromValue(const Value& x, bool bytearray) {
  if (auto* b = x.dyn<Bytes>()) return b->data();
  if (auto* b = x.dyn<ByteArray>()) return b->data;
  if (x.IsSmallInt()) return zeroBytes(x.AsSmallInt());
  if (auto* s = x.dyn<Str>()) return std::string(s->view());
  if (!bytearray) {
    if (auto* inst = x.dyn<Instance>(); inst && hooks().call) {
      if (const Value* fn = ClassLookup(inst->cls(), "__bytes__")) {
        Value f = *fn;
        Value args[1] = {x};
        Value r = TRY(hooks().call(f, args));
        if (auto* b = r.dyn<Bytes>()) return b->data();
        return Err("TypeError", "__bytes__ returned non-bytes (type " + std::string(TypeName(r)) + ")");
      }
    }
  }
  std::vector<Value> items;
  if (bytearray) {
    auto all = IterValues(x);
    if (all.is_error()) return Err("TypeError", "cannot convert '" + std::string(TypeName(x)) + "' object to bytearray");
    items = all.take_value();
  } else {
    auto next = Stepper::Open(x);
    if (next.is_error()) return Err("TypeError", "cannot convert '" + std::string(TypeName(x)) + "' object to bytes");
    Stepper fn = next.take_value();
    while (true) {
      IterStep s = TRY(fn.Next());
      if (!s.more) break;
      items.push_back(std::move(s.value));
    }
  }
  std::string out;
  out.reserve(items.size());
  for (const Value& v : items) {
    char c;
    if (!byteOf(v, &c)) return Err("ValueError", bytearray ? "byte must be in range(0, 256)" : "bytes must be in range(0, 256)");
    out.push_back(c);
  }
  return out;
}

}  // namespace object
