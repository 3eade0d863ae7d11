/*
 * Turns a name, bases and a namespace dict into a Class. BuildClassKw and the native typeNew both
 * end in makeClass, so a script metaclass whose __new__ calls type.__new__ gets the same steps as
 * a plain class statement, and its __init__ runs after them. In makeClass the order matters:
 * attributes are copied first because the slot check and owner marking read them, and script code
 * runs last, on a filled-in class. The process-wide hooks table decides whether script code can be
 * called at all.
 */
#include "object/classes/classbuild.h"

#include <unordered_map>

#include "object/functions/builtin.h"
#include "object/functions/builtinmethod.h"
#include "object/namespaces/env.h"
#include "object/exceptions/exc.h"
#include "object/classes/genericalias.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/functions/methodobj.h"
#include "object/text/str.h"
#include "object/classes/subclass.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

// The class standing for a subclassable built-in type named as a base: one
// per name for the whole process. Instances get no payload from it yet.
Class* builtinBaseClass(std::string_view name) {
  // The map holds raw pointers and is never freed; the Retain below is the reference that keeps
  // each class alive. The hash and equality types let find take the string_view without building a
  // string.
  static auto* cache = new std::unordered_map<std::string, Class*, NameHash, NameEq>();
  auto it = cache->find(name);
  if (it != cache->end()) return it->second;
  auto* c = new Class(std::string(name), {});
  c->Retain();
  // Set on the class itself, so inheritedBuiltinBase stops here for every class derived from it.
  c->builtin_base = std::string(name);
  cache->emplace(std::string(name), c);
  return c;
}

Value newTupleOf(const std::vector<Ref<Class>>& classes) {
  std::vector<Value> items;
  items.reserve(classes.size());
  for (auto& c : classes) items.push_back(Value(c));
  return Value(NewTuple(std::move(items)));
}

// Calls through the keyword hook when there is one, else without keywords.
Result<Value> callMaybeKw(const Value& fn, Args args, Kwargs kw) {
  Hooks& h = hooks();
  if (h.call_kw) return h.call_kw(fn, args, kw);
  // Keywords are dropped on this path. h.call is not tested here: callers must have checked it
  // first.
  return h.call(fn, args);
}

// A classmethod's function; any other value unchanged.
Value unwrapClassMethod(const Value& v) {
  if (auto* cm = v.dyn<ClassMethod>()) return cm->fn;
  return v;
}

}  // namespace

Class* ClassBase(const Value& v) {
  if (auto* c = v.dyn<Class>()) return c;
  if (auto* b = v.dyn<Builtin>()) {
    std::string_view base = b->BuiltinBaseName();
    if (!base.empty()) {
      // The shared base classes fill the payload when an instance is made.
      if (Class* shared = BuiltinBaseClass(base)) return shared;
      // Reached only when BuiltinBaseClass has no class for the name.
      return builtinBaseClass(base);
    }
    if (b->name == "type") return TypeClass();
    return nullptr;
  }
  // An alias whose origin is not a Class yields null, so it counts as no base.
  if (auto* g = v.dyn<GenericAlias>()) return g->origin.dyn<Class>();
  return nullptr;
}

std::vector<Ref<Class>> tupleToClasses(const Value& v) {
  std::vector<Ref<Class>> out;
  if (auto* t = v.dyn<Tuple>())
    for (const Value& item : t->items())
      if (Class* c = ClassBase(item)) out.emplace_back(c);
  return out;
}

// Whether a __slots__ declaration names at least one slot: a single name,
// or a non-empty sequence of names.
bool declaresAnySlot(const Value& decl) {
  if (decl.Is(Kind::Str)) return true;
  if (auto* t = decl.dyn<Tuple>()) return t->size() > 0;
  if (auto* l = decl.dyn<List>()) return !l->items.empty();
  return false;
}

std::string_view inheritedBuiltinBase(const Class* c) {
  if (c == nullptr) return {};
  // The result is a view into some class's builtin_base string, so copy it if it must outlive that
  // class. With bases (A, B) where only B leads to "int", A's whole ancestry is searched before B
  // gives "int".
  if (!c->builtin_base.empty()) return c->builtin_base;
  for (auto& b : c->bases)
    if (auto name = inheritedBuiltinBase(b.get()); !name.empty()) return name;
  return {};
}

Result<Value> BuildClassKw(std::string_view name, std::vector<Ref<Class>> bases, Dict& ns,
                           const Value& meta_in, Kwargs kw) {
  Value meta = meta_in;
  if (meta.IsNone()) {
    for (auto& b : bases)
      if (!b->meta.IsNone()) {
        meta = b->meta;
        break;
      }
  }
  Hooks& h = hooks();
  auto* m = meta.dyn<Class>();
  bool hooked = m != nullptr && bool(h.call);
  Ref<Class> cls;
  if (hooked) {
    if (const Value* nw = ClassLookup(m, "__new__")) {
      Value args[] = {meta, Value(NewStr(name)), newTupleOf(bases), Value(Ref<Dict>(&ns))};
      Value made = TRY(callMaybeKw(*nw, args, kw));
      // Any Class is accepted, whatever its own metaclass. None or unbound falls through to
      // makeClass below; any other value is returned at once and __init__ is skipped.
      if (auto* c = made.dyn<Class>()) cls = Ref<Class>(c);
      else if (!made.IsNone() && !made.IsUnbound()) return made;
    }
  }
  // bases is copied, not moved, because the __init__ call below still builds a tuple from it.
  if (!cls) cls = TRY(makeClass(name, bases, ns, meta, kw));
  if (hooked) {
    if (const Value* init = ClassLookup(m, "__init__")) {
      Value args[] = {Value(cls), Value(NewStr(name)), newTupleOf(bases), Value(Ref<Dict>(&ns))};
      // Only an error matters here; the value __init__ returns is ignored.
      TRY(callMaybeKw(*init, args, kw));
    }
  }
  return Value(cls);
}

Result<Ref<Class>> makeClass(std::string_view name, std::vector<Ref<Class>> bases, Dict& ns,
                             const Value& meta, Kwargs kw) {
  Ref<Class> cls = New<Class>(std::string(name), std::move(bases));
  // Keys that are not strings are left out of the class. Names are interned because attribute
  // lookups use interned keys.
  ns.ForEach([&](const Value& k, const Value& v) {
    if (auto* s = k.dyn<Str>()) cls->attrs.Set(Intern(s), v);
  });
  // A class that defines equality without hashing has unhashable instances;
  // its namespace says so, as CPython's does, for code that reads it.
  static const Ref<Str> eq = Intern("__eq__"), hash = Intern("__hash__"), slots = Intern("__slots__");
  // Only the class's own names count: inheriting __eq__ changes nothing here. The None goes into
  // attrs and not into ns, so the caller's dict stays as it was.
  if (cls->attrs.Find(eq.get()) != nullptr && cls->attrs.Find(hash.get()) == nullptr) cls->attrs.Set(hash, Value());
  cls->meta = meta;
  Hooks& h = hooks();
  if (h.current_globals) {
    auto& vars = h.current_globals->Vars();
    if (auto it = vars.find("__name__"); it != vars.end())
      if (auto* s = it->second.dyn<Str>()) cls->module = s->value();
  }
  // The first base that leads to a built-in type decides, and later bases are not looked at. For
  // bases (Plain, IntChild), Plain gives an empty name and IntChild gives "int"; a __slots__ of
  // ("x",) is then an error, while () passes.
  for (auto& b : cls->bases)
    if (auto base = inheritedBuiltinBase(b.get()); !base.empty()) {
      cls->builtin_base = std::string(base);
      // Values of these types keep their items inside the object itself,
      // with no room after them for slots.
      if (base == "int" || base == "tuple" || base == "bytes")
        if (const Value* decl = cls->attrs.Find(slots.get()); decl && declaresAnySlot(*decl))
          return Err("TypeError", "nonempty __slots__ not supported for subtype of '" + b->name + "'");
      break;
    }
  // Done before any __set_name__ or __init_subclass__ call, so script code run from here on finds
  // the owners already set.
  for (const auto& e : cls->attrs.entries()) SetMethodOwner(e.value, cls.get());

  if (h.call) {
    // The namespace, not the attribute map, gives the order; snapshot it so
    // a __set_name__ that changes the dict cannot upset the walk.
    std::vector<std::pair<Value, Value>> entries;
    ns.ForEach([&](const Value& k, const Value& v) { entries.emplace_back(k, v); });
    for (auto& [k, v] : entries) {
      auto* key = k.dyn<Str>();
      auto* inst = v.dyn<Instance>();
      if (key == nullptr || inst == nullptr) continue;
      // Looked up on the value's class, not among its own fields, so the instance has to be passed
      // explicitly as the first argument.
      const Value* setName = ClassLookup(inst->cls(), "__set_name__");
      if (setName == nullptr) continue;
      Value args[] = {v, Value(cls), Value(NewStr(key->view()))};
      auto r = h.call(*setName, args);
      if (r.is_error())
        return excWithNote(r.error(), "Error calling __set_name__ on '" + inst->cls()->name + "' instance '" +
                                          std::string(key->view()) + "' in '" + cls->name + "'");
    }
  }
  // Runs after the __set_name__ loop, so an __init_subclass__ sees descriptors that already know
  // their names.
  TRY(runInitSubclass(cls.get(), kw));
  return cls;
}

Status runInitSubclass(Class* cls, Kwargs kw) {
  Hooks& h = hooks();
  if (!h.call) return Ok();
  const auto& mro = cls->Mro();
  Ref<Str> name = Intern("__init_subclass__");
  const Str* key = name.get();
  // Starts at 1 because entry 0 is cls itself: an __init_subclass__ defined in the new class
  // applies to its subclasses, not to it. Only the nearest one is called.
  for (size_t i = 1; i < mro.size(); ++i) {
    const Value* fn = mro[i]->attrs.Find(key);
    if (fn == nullptr) continue;
    // The bare function is taken because cls is passed by hand as the first argument.
    Value callee = unwrapClassMethod(*fn);
    Value args[] = {Value(Ref<Class>(cls))};
    TRY(callMaybeKw(callee, args, kw));
    return Ok();
  }
  // No class after cls in the MRO defines the method, so nothing could consume the keywords.
  if (!kw.empty()) return Err("TypeError", "__init_subclass__() takes no keyword arguments");
  return Ok();
}

void SetMethodOwner(const Value& v, Class* cls) {
  Hooks& h = hooks();
  if (!h.set_owner) return;
  // The owner goes to the wrapped function, not to the wrapper.
  if (auto* cm = v.dyn<ClassMethod>()) return h.set_owner(cm->fn, cls);
  if (auto* sm = v.dyn<StaticMethod>()) return h.set_owner(sm->fn, cls);
  if (auto* p = v.dyn<Property>()) {
    h.set_owner(p->getter, cls);
    if (!p->setter.IsUnbound()) h.set_owner(p->setter, cls);
    if (!p->deleter.IsUnbound()) h.set_owner(p->deleter, cls);
    return;
  }
  h.set_owner(v, cls);
}

Error excWithNote(const Error& err, std::string_view note) {
  Value exc = AsException(err);
  auto* inst = exc.dyn<Instance>();
  // Without an exception instance there is nowhere to store the note, so the error goes back
  // unchanged.
  if (inst == nullptr) return err;
  const Value* notes = inst->FindField("__notes__");
  Ref<List> list;
  if (notes != nullptr && notes->Is(Kind::List)) {
    list = Ref<List>(notes->as<List>());
  } else {
    // Also replaces a __notes__ value that is not a list. The field and this reference share one
    // list, so the append below shows up in the exception.
    list = NewList();
    inst->SetField("__notes__", Value(list));
  }
  list->items.push_back(Value(NewStr(note)));
  return Error::Raised(exc);
}

Result<Value> typeNew(const Value&, Args args, Kwargs kw) {
  // The metaclass is args[0] but is not counted in the message: a call with a metaclass and a name
  // has size 2 and reports 1 given.
  if (args.size() != 4)
    return Err("TypeError", "type.__new__() takes exactly 3 arguments (" + std::to_string(int64_t(args.size()) - 1) + " given)");
  auto* name = args[1].dyn<Str>();
  auto* ns = args[3].dyn<Dict>();
  if (name == nullptr || ns == nullptr)
    return Err("TypeError", "type.__new__() argument 1 must be str and argument 3 must be dict");
  // The metaclass is only recorded, so its own __new__ is not entered again from here.
  Ref<Class> cls = TRY(makeClass(name->view(), tupleToClasses(args[2]), *ns, args[0], kw));
  return Value(cls);
}

// Installed into the root metaclass when it is created (class.cpp).
void installTypeNew(Class* type) {
  NativeKwMethod fn = &typeNew;
  // Works on the class passed in, since calling TypeClass() here would re-enter its static
  // initialiser. The receiver is None, so the metaclass arrives as args[0], where typeNew expects
  // it.
  type->attrs.Set(Intern("__new__"), Value(New<BuiltinMethod>(Value(), fn, "__new__")));
}

}  // namespace object
