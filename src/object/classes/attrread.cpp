// Attribute reads of instances, classes, modules, properties and super
// objects: the rules each of these kinds answers completely by itself.
#include <string>

#include "object/classes/attr.h"
#include "object/namespaces/annotations.h"
#include "object/classes/attrkinds.h"
#include "object/functions/builtinmethod.h"
#include "object/classes/create.h"
#include "object/classes/descriptor.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/exceptions/traceback.h"
#include "object/core/hooks.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/functions/builtin.h"
#include "object/classes/rootmethods.h"
#include "object/classes/subclass.h"
#include "object/containers/subscript.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

std::optional<Value> hitAttr(Value v) { return std::optional<Value>(std::move(v)); }

bool nameIs(const Str* name, std::string_view text) { return name->view() == text; }

// ---- instances ---------------------------------------------------------------

class DiscardSink final : public OutputSink {
 public:
  void Write(std::string_view) override {}
};

// __reduce_ex__ of a class that defines __reduce__: that method's result.
Result<Value> reduceViaClass(const Value& recv, Args) {
  static const Ref<Str> reduce = Intern("__reduce__");
  auto* inst = recv.as<Instance>();
  const Value* r = classLookup(inst->cls(), reduce.get());
  if (r == nullptr || !hooks().call) return Err("TypeError", "cannot reduce object");
  Value stored = *r;
  Value bound = TRY(bindAttr(stored, recv, inst->cls(), reduce.get()));
  return hooks().call(bound, {});
}

// The default reduction: (copyreg._reconstructor, (cls, object, None), state).
Result<Value> defaultReduce(const Value& recv, Args) {
  auto* inst = recv.as<Instance>();
  if (!hooks().import) return Err("TypeError", "cannot reduce object");
  DiscardSink sink;
  Value copyreg = TRY(hooks().import("copyreg", &sink));
  Value reconstructor;
  if (auto* m = copyreg.dyn<Module>()) {
    auto it = m->Ns().find("_reconstructor");
    if (it != m->Ns().end()) reconstructor = it->second;
  }
  Value builtins = TRY(hooks().import("builtins", &sink));
  Class* c = inst->cls();
  // An instance of a class derived from a built-in type is rebuilt from
  // that type and its built-in value, else its contents would be lost.
  bool withPayload = !inst->payload.IsNone() && !c->builtin_base.empty();
  Value base;
  if (auto* m = builtins.dyn<Module>()) {
    auto it = m->Ns().find(withPayload ? c->builtin_base : "object");
    if (it != m->Ns().end()) base = it->second;
  }
  // The state is what __getstate__ gives, the class's own or the root
  // class's: the attribute dictionary, and the set slots as the second
  // part of a (dictionary, slots) pair.
  static const Ref<Str> getstate = Intern("__getstate__");
  Value state = TRY(CallMethod(recv, getstate.get(), {}));
  Value cls(static_cast<Obj*>(c));
  Value args = Value(NewTuple({cls, base, withPayload ? inst->payload : Value()}));
  return Value(NewTuple({reconstructor, args, state}));
}

Result<Value> instanceGetItem(const Value& recv, Args args) {
  if (args.size() != 1) return Err("TypeError", "__getitem__() takes exactly one argument (" + std::to_string(args.size()) + " given)");
  return Index(recv, args[0]);
}

// The class's __getattr__ called with the name; nothing when the class
// has none.
std::optional<AttrLookup> viaGetattr(const Value& obj, Class* cls, const Str* name) {
  if (!hooks().call) return std::nullopt;
  const Value* ga = classLookup(cls, names::getattr());
  if (ga == nullptr) return std::nullopt;
  Value stored = *ga;
  Result<Value> bound = bindAttr(stored, obj, cls, names::getattr());
  if (bound.is_error()) return AttrLookup(bound.take_error());
  Value arg(NewStr(name->view()));
  Result<Value> r = hooks().call(bound.value(), Args(&arg, 1));
  if (r.is_error()) return AttrLookup(r.take_error());
  return AttrLookup(std::optional<Value>(r.take_value()));
}

}  // namespace

AttrLookup readInstanceAttr(const Value& obj, Instance* inst, const Str* name) {
  if (const Value* f = inst->FindField(name)) return hitAttr(*f);
  Class* cls = inst->cls();
  if (name == names::dict()) {
    if (classFullySlotted(cls)) return std::optional<Value>();
    return hitAttr(inst->Dict());
  }
  if (const Value* v = classLookup(cls, name); v && name != names::annotations()) {
    Value stored = *v;
    // __new__ is a static method whether or not its class says so: read
    // through an instance it takes the class it is given.
    if (name == names::new_() && !stored.Is(Kind::ClassMethod) && !stored.Is(Kind::StaticMethod)) return hitAttr(stored);
    Result<Value> bound = bindAttr(stored, obj, cls, name);
    // A descriptor's AttributeError (a property getter's) ends in
    // __getattr__, as a miss does.
    if (bound.is_error() && isAttributeErr(bound.error()))
      if (std::optional<AttrLookup> r = viaGetattr(obj, cls, name)) return std::move(*r);
    if (bound.is_error()) return bound.take_error();
    return hitAttr(bound.take_value());
  }
  if (name == names::class_()) return hitAttr(Value(static_cast<Obj*>(cls)));
  // The root class's methods act on the instance (below), never on its
  // built-in payload: a list subclass pickles and takes attributes as itself.
  if (!inst->payload.IsNone() && !IsValueRootMethodName(name)) {
    // Bound to the instance, not the dict inside it, so that `__missing__`
    // is still consulted (`q.__getitem__(k)` of a dict subclass).
    if (nameIs(name, "__getitem__") && inst->payload.Is(Kind::Dict))
      return hitAttr(Value(New<BuiltinMethod>(obj, &instanceGetItem, "__getitem__")));
    auto r = GetAttrOpt(inst->payload, name);
    if (r.ok() && r.value()) return r.take_value();
  }
  if ((nameIs(name, "__reduce_ex__") || nameIs(name, "__reduce__")) && hooks().import) {
    static const Ref<Str> reduce = Intern("__reduce__");
    if (nameIs(name, "__reduce_ex__") && hooks().call && classLookup(cls, reduce.get()))
      return hitAttr(Value(New<BuiltinMethod>(obj, &reduceViaClass, "__reduce_ex__")));
    return hitAttr(Value(New<BuiltinMethod>(obj, &defaultReduce, std::string(name->view()))));
  }
  if (IsExceptionClass(cls)) {
    if (nameIs(name, "__suppress_context__")) return hitAttr(Value::Bool(false));
    // No traceback record exists before the exception is raised; None
    // stands for the empty one.
    if (nameIs(name, "__cause__") || nameIs(name, "__context__")) return hitAttr(Value());
    if (nameIs(name, "__traceback__")) return hitAttr(ExceptionTraceback(inst));
  }
  if (std::optional<Value> m = RootMethodOf(obj, name)) return hitAttr(std::move(*m));
  // The root class's constructor, as the class reads it (`self.__new__`).
  if (name == names::new_()) return hitAttr(ObjectNewMethod());
  // A class without a docstring documents its instances with None.
  if (name == names::doc()) return hitAttr(Value());
  if (std::optional<AttrLookup> r = viaGetattr(obj, cls, name)) return std::move(*r);
  return std::optional<Value>();
}

// ---- classes and modules --------------------------------------------------------

namespace {

Result<Value> classMroMethod(const Value& recv, Args) {
  std::vector<Value> items;
  for (Class* k : MroList(recv.as<Class>())) items.push_back(Value(static_cast<Obj*>(k)));
  return Value(NewList(std::move(items)));
}

// The class namespace's fallback constructor: "__new__" with a class makes
// a bare instance; every other call gives None.
Result<Value> fallbackNew(const Value&, Args args) {
  if (!args.empty())
    if (auto* c = args[0].dyn<Class>()) return Value(NewInstance(c));
  return Value();
}

std::string_view afterLastDot(std::string_view s) {
  size_t dot = s.rfind('.');
  return dot == std::string_view::npos ? s : s.substr(dot + 1);
}

}  // namespace

AttrLookup readClassAttr(Class* cls, const Str* name) {
  if (name == names::annotations()) return hitAttr(TRY(classAnnotations(cls)));
  if (const Value* v = classLookup(cls, name)) {
    Value stored = *v;
    return hitAttr(TRY(bindAttr(stored, Value::Unbound(), cls, name)));
  }
  Value self(static_cast<Obj*>(cls));
  std::string_view n = name->view();
  if (n == "mro") return hitAttr(Value(New<BuiltinMethod>(self, &classMroMethod, "mro")));
  if (n == "__mro__") {
    std::vector<Value> items;
    for (Class* k : MroList(cls)) items.push_back(Value(static_cast<Obj*>(k)));
    return hitAttr(Value(NewTuple(std::move(items))));
  }
  if (n == "__doc__") return hitAttr(Value());
  if (n == "__new__" || n == "__init__")
    return hitAttr(Value(New<BuiltinMethod>(Value(), &fallbackNew, std::string(n))));
  if (n == "__dict__") {
    // The root class's methods are served apart from its (empty) namespace;
    // its __dict__ shows them, since library code looks for special methods
    // in the __dict__ of each class along an order.
    if (cls == ObjectClass()) return hitAttr(Value(RootClassDict(self)));
    Ref<Dict> d = NewDict();
    // So does the class standing for a built-in type: the type's namespace.
    if (IsValueTypeBaseClass(cls)) {
      auto r = GetAttrOpt(BuiltinValue(cls->builtin_base), name);
      if (r.ok() && r.value())
        if (auto* typeDict = r.value()->dyn<Dict>()) d = typeDict->Copy();
    }
    for (const auto& e : cls->attrs.entries()) MUST(d->Set(Value(e.key), e.value));
    return hitAttr(Value(d));
  }
  if (n == "__name__" || n == "__qualname__") return hitAttr(Value(NewStr(afterLastDot(cls->name))));
  if (n == "__bases__") {
    std::vector<Value> items;
    for (const Ref<Class>& b : cls->bases) items.push_back(Value(b));
    if (items.empty() && cls != ObjectClass()) items.push_back(Value(static_cast<Obj*>(ObjectClass())));
    return hitAttr(Value(NewTuple(std::move(items))));
  }
  if (n == "__module__") return hitAttr(Value(NewStr(cls->module.empty() ? std::string("builtins") : cls->module)));
  if (n == "__class__") return hitAttr(cls->meta.Is(Kind::Class) ? cls->meta : BuiltinValue("type"));
  if (auto* meta = cls->meta.dyn<Class>()) {
    if (const Value* v = classLookup(meta, name)) {
      Value stored = *v;
      return hitAttr(TRY(bindAttr(stored, self, meta, name)));
    }
  }
  if (n == "__call__") return hitAttr(self);
  // A subclass of a built-in type reads the type's own methods
  // (`D.__repr__ is dict.__repr__`).
  if (std::string base = InheritedBuiltinBase(cls); !base.empty()) {
    auto r = GetAttrOpt(BuiltinValue(base), name);
    if (r.ok() && r.value()) return r.take_value();
  }
  if (std::optional<Value> m = RootClassAttr(self, name)) return hitAttr(std::move(*m));
  // The root class's pickling methods, as `object` answers them.
  if (n == "__reduce__" || n == "__reduce_ex__") {
    auto r = GetAttrOpt(BuiltinValue("object"), name);
    if (r.ok() && r.value()) return r.take_value();
  }
  return std::optional<Value>();
}

AttrLookup readModuleAttr(Module* m, const Str* name) {
  // __class__ is the module's type, whatever the namespace binds; the
  // interned name is told by its address before the namespace is searched.
  const bool class_name = name == names::class_() && hooks().type_object;
  auto& ns = m->Ns();
  if (!class_name)
    if (auto it = ns.find(name->view()); it != ns.end()) return hitAttr(it->second);
  std::string_view n = name->view();
  if ((class_name || n == "__class__") && hooks().type_object) return hitAttr(hooks().type_object(Value(m)));
  if (n == "__dict__") {
    Ref<Dict> d = NewDict();
    for (const auto& [k, v] : ns) MUST(d->Set(Value(NewStr(k)), v));
    return hitAttr(Value(d));
  }
  if (n == "__name__") return hitAttr(Value(NewStr(m->name)));
  if (m->isPkg && hooks().import) {
    std::string full = m->name + "." + std::string(n);
    auto r = hooks().import(full, nullptr);
    if (r.ok()) {
      m->Ns()[std::string(n)] = r.value();
      return hitAttr(r.take_value());
    }
    if (!isModuleNotFound(r.error())) return r.take_error();
  }
  return std::optional<Value>();
}

// ---- properties ---------------------------------------------------------------

namespace {

// property.getter / .setter / .deleter: a copy with one accessor replaced.
Result<Value> propConfig(const Value& recv, Args args, int which) {
  static const char* const kNames[] = {"getter", "setter", "deleter"};
  if (args.size() != 1)
    return Err("TypeError", std::string("property.") + kNames[which] + "() takes exactly one argument (" +
                                std::to_string(args.size()) + " given)");
  auto* p = recv.as<Property>();
  Ref<Property> copy = New<Property>();
  copy->getter = p->getter;
  copy->setter = p->setter;
  copy->deleter = p->deleter;
  copy->doc = p->doc;
  copy->doc_from_getter = p->doc_from_getter;
  (which == 0 ? copy->getter : which == 1 ? copy->setter : copy->deleter) = args[0];
  if (copy->doc_from_getter) copy->doc = getterDoc(copy->getter);
  return Value(copy);
}
Result<Value> propGetter(const Value& r, Args a) { return propConfig(r, a, 0); }
Result<Value> propSetter(const Value& r, Args a) { return propConfig(r, a, 1); }
Result<Value> propDeleter(const Value& r, Args a) { return propConfig(r, a, 2); }

Value orNone(const Value& v) { return v.IsUnbound() ? Value() : v; }

}  // namespace

AttrLookup readPropertyAttr(const Value& obj, Property* p, const Str* name) {
  std::string_view n = name->view();
  if (n == "fget") return hitAttr(orNone(p->getter));
  if (n == "fset") return hitAttr(orNone(p->setter));
  if (n == "fdel") return hitAttr(orNone(p->deleter));
  if (n == "__doc__") return hitAttr(orNone(p->doc));
  if (n == "getter") return hitAttr(Value(New<BuiltinMethod>(obj, &propGetter, "getter")));
  if (n == "setter") return hitAttr(Value(New<BuiltinMethod>(obj, &propSetter, "setter")));
  if (n == "deleter") return hitAttr(Value(New<BuiltinMethod>(obj, &propDeleter, "deleter")));
  if (n == "__isabstractmethod__") return hitAttr(Value::Bool(propIsAbstract(*p)));
  return std::optional<Value>();
}

// ---- super objects -------------------------------------------------------------

namespace {

// The native methods a super object hands out when no class after its start
// defines the name. Their receiver is the super object itself, which carries
// the instance or class they act on.
Result<Value> superSetattr(const Value& recv, Args args) {
  auto* s = recv.as<Super>();
  if (args.size() < 2 || !args[0].Is(Kind::Str)) return Err("TypeError", "__setattr__ requires a name and a value");
  Status st = rawSetAttr(s->self, args[0].as<Str>(), args[1]);
  if (st.is_error()) return st.take_error();
  return Value();
}

Result<Value> superDelattr(const Value& recv, Args args) {
  auto* s = recv.as<Super>();
  auto* inst = s->self.dyn<Instance>();
  if (args.empty() || !args[0].Is(Kind::Str) || inst == nullptr) return Err("TypeError", "__delattr__ requires a name");
  Ref<Str> n = Intern(args[0].as<Str>());
  if (!inst->DeleteField(n.get())) return NoAttributeError(inst->TypeName(), n->view());
  return Value();
}

Result<Value> superCallKw(const Value& recv, Args args, Kwargs kwargs) {
  auto* s = recv.as<Super>();
  auto* c = s->self.dyn<Class>();
  if (c == nullptr) return Err("TypeError", "super().__call__ requires a class");
  return NewInstanceRaw(c, args, kwargs);
}

Result<Value> doNothing(const Value&, Args) { return Value(); }

}  // namespace

AttrLookup readSuperAttr(Super* s, const Str* name) {
  Value recv(static_cast<Obj*>(s));
  if (const Value* found = superAttr(s->start.get(), s->self, name)) {
    Value v = *found;
    if (name == names::new_()) return hitAttr(v);
    // A stored native method (an exception class's __init__, say) is bound
    // like a function: calling it passes the receiver first.
    if (v.Is(Kind::BuiltinMethod)) return hitAttr(Value(NewBoundMethod(s->self.IsUnbound() ? Value() : s->self, v)));
    if (auto* p = v.dyn<Property>()) {
      if (!Property::Usable(p->getter)) return Err("AttributeError", "unreadable attribute '" + std::string(name->view()) + "'");
      if (!hooks().call) return Err("RuntimeError", "no interpreter to evaluate property getter");
      Value getter = p->getter;
      Value self = s->self;
      return hitAttr(TRY(hooks().call(getter, Args(&self, 1))));
    }
    if (auto* cm = v.dyn<ClassMethod>()) {
      Value owner = s->self;
      if (auto* inst = s->self.dyn<Instance>()) owner = Value(static_cast<Obj*>(inst->cls()));
      else if (!s->self.Is(Kind::Class) && s->start) owner = Value(s->start);
      return hitAttr(Value(NewBoundMethod(owner, cm->fn)));
    }
    if (auto* sm = v.dyn<StaticMethod>()) return hitAttr(sm->fn);
    if (IsCallableValue(v)) return hitAttr(Value(NewBoundMethod(s->self, v)));
    return hitAttr(v);
  }
  if (auto* inst = s->self.dyn<Instance>(); inst && !inst->payload.IsNone()) {
    auto r = GetAttrOpt(inst->payload, name);
    if (r.ok() && r.value()) return r.take_value();
  }
  std::string_view n = name->view();
  if (n == "__new__") return hitAttr(ObjectNewMethod());
  if (n == "__init__") return hitAttr(ObjectInitMethod());
  if (n == "__init_subclass__") return hitAttr(ObjectInitSubclassMethod());
  if (n == "__setattr__") return hitAttr(Value(New<BuiltinMethod>(recv, &superSetattr, "__setattr__")));
  if (n == "__call__") return hitAttr(Value(New<BuiltinMethod>(recv, &superCallKw, "__call__")));
  if (n == "__delattr__") return hitAttr(Value(New<BuiltinMethod>(recv, &superDelattr, "__delattr__")));
  if (n == "__set_name__") return hitAttr(Value(New<BuiltinMethod>(Value(), &doNothing, "__set_name__")));
  // The rest of the root class's methods, acting on the instance
  // (`super().__getstate__()`).
  if (s->self.Is(Kind::Instance))
    if (std::optional<Value> m = RootMethodOf(s->self, name)) return hitAttr(std::move(*m));
  return std::optional<Value>();
}

}  // namespace object
