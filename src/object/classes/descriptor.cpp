// Class lookup with its cache, descriptor binding and the __slots__ rules.
#include "object/classes/descriptor.h"

#include <array>
#include <cstdint>

#include "object/functions/builtin.h"
#include "object/containers/dict.h"
#include "object/core/hooks.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/functions/methodobj.h"
#include "object/containers/set.h"
#include "object/classes/subclass.h"
#include "object/containers/tuple.h"
#include "token/privatename.h"

namespace object {

namespace names {
#define KORVO_NAME(fn, text)                   \
  const Str* fn() {                            \
    static const Ref<Str> s = Intern(text);    \
    return s.get();                            \
  }
KORVO_NAME(getattribute, "__getattribute__")
KORVO_NAME(getattr, "__getattr__")
KORVO_NAME(setattr, "__setattr__")
KORVO_NAME(delattr, "__delattr__")
KORVO_NAME(get, "__get__")
KORVO_NAME(set, "__set__")
KORVO_NAME(delete_, "__delete__")
KORVO_NAME(slots, "__slots__")
KORVO_NAME(dict, "__dict__")
KORVO_NAME(call, "__call__")
KORVO_NAME(init, "__init__")
KORVO_NAME(new_, "__new__")
KORVO_NAME(class_, "__class__")
KORVO_NAME(doc, "__doc__")
KORVO_NAME(name, "__name__")
KORVO_NAME(qualname, "__qualname__")
KORVO_NAME(module, "__module__")
KORVO_NAME(annotations, "__annotations__")
#undef KORVO_NAME
}  // namespace names

namespace {

// An entry holds its name: a run-time name may otherwise be freed and its
// address reused by another name while the entry still looks valid.
struct LookupCacheEntry {
  const Class* cls = nullptr;
  Ref<Str> name;
  const Value* value = nullptr;  // null: no class of the MRO holds the name
  uint64_t epoch = 0;
};

constexpr size_t kLookupCacheSize = 4096;  // a power of two
std::array<LookupCacheEntry, kLookupCacheSize> g_lookupCache;

size_t lookupSlotOf(const Class* cls, const Str* name) {
  auto a = reinterpret_cast<uintptr_t>(cls), b = reinterpret_cast<uintptr_t>(name);
  uint64_t h = (a >> 4) * 0x9E3779B97F4A7C15ull ^ (b >> 4);
  return static_cast<size_t>((h ^ (h >> 29)) & (kLookupCacheSize - 1));
}

}  // namespace

const Value* classLookup(Class* cls, const Str* name) {
  if (cls == nullptr) return nullptr;
  LookupCacheEntry& e = g_lookupCache[lookupSlotOf(cls, name)];
  uint64_t epoch = AttrMap::Epoch();
  if (e.cls == cls && e.name.get() == name && e.epoch == epoch) return e.value;
  const Value* found = nullptr;
  for (Class* k : cls->Mro()) {
    k->attrs.Watch();
    if (found == nullptr) found = k->attrs.Find(name);
  }
  e = LookupCacheEntry{cls, Ref<Str>(const_cast<Str*>(name)), found, epoch};
  return found;
}

bool IsCallableValue(const Value& v) {
  if (!v.IsHeap()) return false;
  switch (v.obj()->kind()) {
    case Kind::Function:
    case Kind::Class:
    case Kind::BoundMethod:
    case Kind::StaticMethod:
    case Kind::ClassMethod:
    case Kind::BuiltinMethod:
    case Kind::Builtin: return true;
    case Kind::Instance: return GetCallable(v.as<Instance>(), names::call()) != nullptr;
    default: return false;
  }
}

const Value* GetCallable(Instance* inst, const Str* name) {
  const Value* v = classLookup(inst->cls(), name);
  if (v == nullptr || !IsCallableValue(*v)) return nullptr;
  return v;
}

Result<Value> bindAttr(const Value& stored, const Value& receiver, Class* cls, const Str* name) {
  bool hasRecv = !receiver.IsUnbound();
  if (!stored.IsHeap()) return stored;
  switch (stored.obj()->kind()) {
    case Kind::ClassMethod: {
      Value owner = cls ? Value(static_cast<Obj*>(cls)) : Value();
      return Value(NewBoundMethod(owner, stored.as<ClassMethod>()->fn));
    }
    case Kind::StaticMethod: return stored.as<StaticMethod>()->fn;
    case Kind::Property: {
      if (!hasRecv) return stored;
      auto* p = stored.as<Property>();
      if (!Property::Usable(p->getter)) {
        std::string msg = "property ";
        if (name) msg.append("'").append(name->view()).append("' ");
        msg.append("of '").append(cls ? std::string_view(cls->name) : TypeName(receiver)).append("' object has no getter");
        return Err("AttributeError", msg);
      }
      if (!hooks().call) return Err("RuntimeError", "no interpreter to evaluate property");
      Value getter = p->getter;
      return hooks().call(getter, Args(&receiver, 1));
    }
    case Kind::Instance: {
      if (!hooks().call) return stored;
      auto* d = stored.as<Instance>();
      const Value* get = classLookup(d->cls(), names::get());
      if (get == nullptr) return stored;
      Value getv = *get;
      Value bound = TRY(bindAttr(getv, stored, d->cls(), names::get()));
      Value args[2] = {hasRecv ? receiver : Value(), cls ? Value(static_cast<Obj*>(cls)) : Value()};
      return hooks().call(bound, Args(args, 2));
    }
    case Kind::Builtin:
    case Kind::Class: return stored;
    case Kind::Function:
    case Kind::BoundMethod:
    case Kind::BuiltinMethod:
      if (!hasRecv) return stored;
      return Value(NewBoundMethod(receiver, stored));
    default: return stored;
  }
}

namespace {

// Calls fn with each name a __slots__ declaration gives (a str, or the str
// items of a list, tuple, set or dict) until fn answers true; whether one did.
template <typename Fn>
bool anySlotName(const Value& decl, Fn fn) {
  auto is = [&](const Value& v) {
    auto* s = v.dyn<Str>();
    return s != nullptr && fn(s->view());
  };
  if (decl.Is(Kind::Str)) return is(decl);
  if (auto* l = decl.dyn<List>()) {
    for (const Value& v : l->items)
      if (is(v)) return true;
    return false;
  }
  if (auto* t = decl.dyn<Tuple>()) {
    for (const Value& v : t->items())
      if (is(v)) return true;
    return false;
  }
  if (auto* s = decl.dyn<Set>()) {
    for (int64_t i = 0; i < s->size(); ++i)
      if (is(s->At(i))) return true;
    return false;
  }
  if (auto* d = decl.dyn<Dict>()) {
    bool found = false;
    d->ForEach([&](const Value& k, const Value&) { found = found || is(k); });
    return found;
  }
  return false;
}

// Whether a __slots__ declaration of class owner names name.
bool slotsDeclare(const Value& decl, const Str* name, std::string_view owner) {
  return anySlotName(decl, [&](std::string_view declared) {
    return declared == name->view() || (declared.size() < name->view().size() && token::PrivateName(declared, owner) == name->view());
  });
}

}  // namespace

std::vector<Ref<Str>> DeclaredSlotNames(Class* cls) {
  std::vector<Ref<Str>> out;
  for (Class* k : cls->Mro()) {
    const Value* decl = k->attrs.Find(names::slots());
    if (decl == nullptr) continue;
    anySlotName(*decl, [&](std::string_view declared) {
      if (declared != "__dict__" && declared != "__weakref__") out.push_back(Intern(token::PrivateName(declared, k->name)));
      return false;
    });
  }
  return out;
}

bool classDeclaresSlot(Class* cls, const Str* name) {
  const Value* decl = cls->attrs.Find(names::slots());
  return decl != nullptr && slotsDeclare(*decl, name, cls->name);
}

namespace {

// instanceHasSlot's answers for slotted classes, which ask on every field
// store. An entry holds while no watched class namespace gained or lost a
// key (the AttrMap epoch; every class of the MRO is watched when the entry
// is made) and every declaration it read is still the same str or tuple in
// the same place: those cannot change in place, and rebinding __slots__
// writes the place. A list, set or dict declaration is never kept.
struct SlotMemo {
  static constexpr int kDecls = 4;
  const Class* cls = nullptr;
  const Str* name = nullptr;
  uint64_t epoch = 0;
  bool answer = false;
  int decls = 0;
  std::array<const Value*, kDecls> place{};
  std::array<const Obj*, kDecls> decl{};

  bool Holds(const Class* c, const Str* n) const {
    if (cls != c || name != n || epoch != AttrMap::Epoch()) return false;
    for (int i = 0; i < decls; ++i)
      if (!place[i]->IsHeap() || place[i]->obj() != decl[i]) return false;
    return true;
  }
};

SlotMemo& slotMemo(const Class* cls, const Str* name) {
  static SlotMemo table[256];
  uintptr_t h = (reinterpret_cast<uintptr_t>(cls) >> 4) * 31 + (reinterpret_cast<uintptr_t>(name) >> 3);
  return table[(h ^ (h >> 9)) & 255];
}

}  // namespace

bool instanceHasSlot(Class* cls, const Str* name) {
  // Most classes declare no slots anywhere: one cached probe says so.
  if (classLookup(cls, names::slots()) == nullptr) return false;
  SlotMemo* memo = name->pinned() ? &slotMemo(cls, name) : nullptr;
  if (memo && memo->Holds(cls, name)) return memo->answer;
  SlotMemo made;
  bool keep = memo != nullptr;
  bool answer = false;
  for (Class* k : cls->Mro()) {
    k->attrs.Watch();
    const Value* decl = k->attrs.Find(names::slots());
    if (decl == nullptr) continue;
    if (made.decls < SlotMemo::kDecls && (decl->Is(Kind::Str) || decl->Is(Kind::Tuple))) {
      made.place[made.decls] = decl;
      made.decl[made.decls++] = decl->obj();
    } else {
      keep = false;
    }
    if (slotsDeclare(*decl, name, k->name)) {
      answer = true;
      break;
    }
  }
  if (keep) {
    made.cls = cls;
    made.name = name;
    made.epoch = AttrMap::Epoch();
    made.answer = answer;
    *memo = made;
  }
  return answer;
}

bool classFullySlotted(Class* cls) {
  if (classLookup(cls, names::slots()) == nullptr) return false;
  Class* root = ObjectClass();
  for (Class* k : cls->Mro()) {
    // The class standing for a built-in value type gives its instances no
    // __dict__, as the root class does: `class L(list): __slots__ = ()`.
    if (k == root || IsValueTypeBaseClass(k)) continue;
    const Value* decl = k->attrs.Find(names::slots());
    if (decl == nullptr || slotsDeclare(*decl, names::dict(), k->name)) return false;
  }
  return true;
}

}  // namespace object
