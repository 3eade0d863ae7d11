// Calling a class, and calling special methods found on a class.
#include "object/classes/create.h"

#include <algorithm>
#include <string>
#include <vector>

#include "object/functions/builtinmethod.h"
#include "object/functions/function.h"
#include "object/classes/descriptor.h"
#include "object/exceptions/exc.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/functions/methodobj.h"
#include "object/functions/withfirst.h"
#include "object/containers/set.h"
#include "object/classes/subclass.h"
#include "object/text/str.h"

namespace object {

namespace {

Result<Value> objectNew(const Value&, Args args) {
  if (args.empty() || !args[0].Is(Kind::Class)) return Err("TypeError", "__new__() expects a class");
  TRY(BareNewError(args[0].as<Class>()));
  return Value(NewInstance(args[0].as<Class>()));
}


Result<Value> ignoreArgs(const Value&, Args) { return Value(); }

const Value& sharedMethod(NativeMethod fn, const char* name) {
  // Process-wide and never released: one value per name.
  auto* v = new Value(New<BuiltinMethod>(Value(), fn, name));
  return *v;
}

}  // namespace

Status BareNewError(Class* cls) {
  // Along the first bases, the first class whose __new__ is not script code
  // (a script __new__, own or inherited, ends in a base's): its __new__ is
  // the one to call.
  for (Class* k = cls; k != nullptr; k = k->Base()) {
    const Value* nw = nullptr;
    Class* owner = nullptr;
    for (Class* m : k->Mro())
      if ((nw = m->attrs.Find(names::new_())) != nullptr) {
        owner = m;
        break;
      }
    if (nw == nullptr) return Ok();
    if (!nw->Is(Kind::BuiltinMethod)) continue;
    if (!owner->native_new) return Ok();
    return Err("TypeError", "object.__new__(" + cls->name + ") is not safe, use " + k->name + ".__new__()");
  }
  return Ok();
}

const Value& ObjectNewMethod() {
  static const Value& v = sharedMethod(&objectNew, "__new__");
  return v;
}
const Value& ObjectInitMethod() {
  static const Value& v = sharedMethod(&ignoreArgs, "__init__");
  return v;
}
const Value& ObjectInitSubclassMethod() {
  static const Value& v = sharedMethod(&ignoreArgs, "__init_subclass__");
  return v;
}

const Value* MetaCall(Class* cls) {
  auto* meta = cls->meta.dyn<Class>();
  return meta ? classLookup(meta, names::call()) : nullptr;
}

namespace {

const Str* abstractMethodsName() {
  static const Ref<Str> name = Intern("__abstractmethods__");
  return name.get();
}

// The error for cls given what __abstractmethods__ holds (v null: nothing).
Status abstractErrorOf(Class* cls, const Value* v) {
  auto* set = v ? v->dyn<Set>() : nullptr;
  if (set == nullptr || set->size() == 0) return Ok();
  std::vector<std::string> quoted;
  for (int64_t i = 0; i < set->size(); ++i)
    if (auto* s = set->At(i).dyn<Str>()) quoted.push_back("'" + std::string(s->view()) + "'");
  std::sort(quoted.begin(), quoted.end());
  std::string joined;
  for (size_t i = 0; i < quoted.size(); ++i) joined += (i ? ", " : "") + quoted[i];
  return Err("TypeError", "Can't instantiate abstract class " + cls->name +
                              " without an implementation for abstract " +
                              (quoted.size() == 1 ? "method " : "methods ") + joined);
}

// The class's creation look-ups, made again only when a class namespace
// gained or lost a key since; the places stay valid until then (rebinding
// writes them in place).
const Class::CreationLookups& creationLookups(Class* cls) {
  Class::CreationLookups& c = cls->creation;
  if (c.epoch != AttrMap::Epoch()) {
    c.meta_call = MetaCall(cls);
    c.abstract = classLookup(cls, abstractMethodsName());
    c.new_ = classLookup(cls, names::new_());
    c.init = classLookup(cls, names::init());
    c.epoch = AttrMap::Epoch();
  }
  return c;
}

}  // namespace

Status AbstractError(Class* cls) { return abstractErrorOf(cls, classLookup(cls, abstractMethodsName())); }

Function* PlainInit(Class* cls) {
  const Class::CreationLookups& found = creationLookups(cls);
  if (found.meta_call || found.abstract || found.new_ || found.init == nullptr) return nullptr;
  return found.init->dyn<Function>();
}

Result<Value> NewInstance(Class* cls, Args args, Kwargs kwargs) {
  if (const Value* mc = creationLookups(cls).meta_call; mc && hooks().call_kw) {
    Value fn = *mc;
    Value self(static_cast<Obj*>(cls));
    return withFirst(self, args, [&](Args full) { return hooks().call_kw(fn, full, kwargs); });
  }
  return NewInstanceRaw(cls, args, kwargs);
}

Result<Value> NewInstanceRaw(Class* cls, Args args, Kwargs kwargs) {
  const Class::CreationLookups& found = creationLookups(cls);
  Status abstract = abstractErrorOf(cls, found.abstract);
  if (abstract.is_error()) return abstract.take_error();
  auto& h = hooks();
  // A class of a built-in type that overrides neither __new__ nor __init__
  // (checked on every call: a place may be rebound in place) gets its
  // instance straight from the base's code, with no calls to make.
  if (found.new_ && found.init && h.call_kw)
    if (int kind = PayloadCreationKind(*found.new_, *found.init); kind >= 0)
      return NewPayloadInstance(cls, kind, args, kwargs);
  // Both taken before anything runs: the calls may change the class.
  Value newFn = found.new_ ? *found.new_ : Value::Unbound();
  Value initFn = found.init ? *found.init : Value::Unbound();
  Value obj;
  if (!newFn.IsUnbound() && h.call_kw) {
    // A staticmethod-wrapped __new__ is called through its function.
    Value fn = newFn;
    if (auto* sm = fn.dyn<StaticMethod>()) fn = sm->fn;
    Value self(static_cast<Obj*>(cls));
    obj = TRY(withFirst(self, args, [&](Args full) { return h.call_kw(fn, full, kwargs); }));
  } else {
    obj = Value(NewInstance(cls));
  }
  auto* inst = obj.dyn<Instance>();
  bool belongs = inst != nullptr && IsSubclass(inst->cls(), cls);
  if (belongs && !initFn.IsUnbound() && h.call_kw) {
    TRY(withFirst(obj, args, [&](Args full) { return h.call_kw(initFn, full, kwargs); }));
    return obj;
  }
  if (!newFn.IsUnbound() || !initFn.IsUnbound()) return obj;
  if (args.empty() && kwargs.empty()) return obj;
  if (IsExceptionClass(cls) && !args.empty()) {
    SetExcArgs(obj.as<Instance>(), args);
    return obj;
  }
  return Err("TypeError", cls->name + "() takes no arguments (" + std::to_string(args.size() + kwargs.size()) + " given)");
}

const Value* Dunder(const Value& v, const Str* name) {
  auto* inst = v.dyn<Instance>();
  return inst ? classLookup(inst->cls(), name) : nullptr;
}

Result<Value> CallDunder(const Value& fn, const Value& self, Args args) {
  auto& h = hooks();
  if (!h.call) return Err("RuntimeError", "no interpreter to call special methods");
  if (auto* cm = fn.dyn<ClassMethod>()) {
    Value cls = self;
    if (auto* inst = self.dyn<Instance>()) cls = Value(static_cast<Obj*>(inst->cls()));
    Value f = cm->fn;
    return withFirst(cls, args, [&](Args full) { return h.call(f, full); });
  }
  if (auto* sm = fn.dyn<StaticMethod>()) {
    Value f = sm->fn;
    return h.call(f, args);
  }
  Value f = fn;
  return withFirst(self, args, [&](Args full) { return h.call(f, full); });
}

}  // namespace object
