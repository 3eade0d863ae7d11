// Entry points of the attribute protocol: the read with its instance hooks,
// the dispatch on the receiver's kind, writes, deletes and method lookup.
#include "object/classes/attr.h"

#include <string>

#include "object/classes/create.h"
#include "object/classes/descriptor.h"
#include "object/classes/dunder.h"
#include "object/classes/genericalias.h"
#include "object/classes/instance.h"
#include "object/classes/rootmethods.h"
#include "object/classes/subclass.h"
#include "object/containers/dict.h"
#include "object/containers/list.h"
#include "object/containers/range.h"
#include "object/containers/slice.h"
#include "object/containers/subscript.h"
#include "object/containers/tuple.h"
#include "object/core/hooks.h"
#include "object/exceptions/exc.h"
#include "object/exceptions/traceback.h"
#include "object/functions/builtin.h"
#include "object/functions/builtinmethod.h"
#include "object/functions/funcintrospect.h"
#include "object/functions/function.h"
#include "object/functions/methodobj.h"
#include "object/functions/methodregistry.h"
#include "object/namespaces/annotations.h"
#include "object/namespaces/intern.h"
#include "object/namespaces/module.h"
#include "object/numbers/complex.h"
#include "object/numbers/int.h"
#include "object/numbers/numdunder.h"
#include "object/text/file.h"
#include "object/text/memoryview.h"

namespace object {

// The text starts with "AttributeError: ", the prefix by which isAttributeErr recognises a miss
// without building an exception instance.
Error NoAttributeError(std::string_view type_name, std::string_view name) {
  std::string t = "AttributeError: '";
  t.append(type_name).append("' object has no attribute '").append(name).append("'");
  return Error::Text(std::move(t));
}

// Words a miss by the receiver's kind: a class or module is called by its own name, as in "type
// object 'C' has no attribute 'x'", any other value by the name of its type. The two alias kinds
// get fixed names with the "types." prefix.
Error attrMissError(const Value& obj, const Str* name) {
  std::string_view n = name->view();
  if (auto* c = obj.dyn<Class>())
    return Err("AttributeError", "type object '" + c->name + "' has no attribute '" + std::string(n) + "'");
  if (auto* m = obj.dyn<Module>())
    return Err("AttributeError", "module '" + m->name + "' has no attribute '" + std::string(n) + "'");
  if (obj.Is(Kind::UnionType)) return NoAttributeError("types.UnionType", n);
  if (obj.Is(Kind::GenericAlias)) return NoAttributeError("types.GenericAlias", n);
  return NoAttributeError(TypeName(obj), n);
}

namespace {

std::optional<Value> gotAttr(Value v) { return std::optional<Value>(std::move(v)); }

AttrLookup readAliasAttr(const Value& obj, const Str* name) {
  std::string_view n = name->view();
  if (auto* u = obj.dyn<UnionType>()) {
    if (n == "__args__") return gotAttr(Value(NewTuple(u->args)));
    return std::optional<Value>();
  }
  auto* g = obj.as<GenericAlias>();
  // The reader gets a tuple either way: a single bare argument A becomes (A,), while a stored
  // tuple is handed out as it is.
  if (n == "__args__") return gotAttr(g->args.Is(Kind::Tuple) ? g->args : Value(NewTuple({g->args})));
  if (n == "__origin__") return gotAttr(g->origin);
  return std::optional<Value>();
}

// The data attributes of a file; its methods come from the registries.
std::optional<Value> readFileAttr(const File* f, const Str* name) {
  std::string_view n = name->view();
  if (n == "name") return f->name();
  if (n == "mode") return Value(NewStr(f->mode()));
  if (n == "closed") return Value::Bool(f->closed());
  return std::nullopt;
}

// rawGetAttr with a miss as nullopt.
AttrLookup rawRead(const Value& obj, const Str* name) {
  if (obj.IsHeap()) {
    // Instances, classes, modules, properties, super objects and aliases answer completely, so
    // their nullopt is a final miss. Files and callables only try their own attributes first and,
    // on a miss, break out to the method registries below.
    switch (obj.obj()->kind()) {
      case Kind::Instance: return readInstanceAttr(obj, obj.as<Instance>(), name);
      case Kind::Class: return readClassAttr(obj.as<Class>(), name);
      case Kind::Module: return readModuleAttr(obj.as<Module>(), name);
      case Kind::Property: return readPropertyAttr(obj, obj.as<Property>(), name);
      case Kind::Super: return readSuperAttr(obj.as<Super>(), name);
      case Kind::UnionType:
      case Kind::GenericAlias: return readAliasAttr(obj, name);
      case Kind::File: {
        std::optional<Value> r = readFileAttr(obj.as<File>(), name);
        if (r) return r;
        break;
      }
      case Kind::Function:
      case Kind::BoundMethod:
      case Kind::StaticMethod:
      case Kind::ClassMethod:
      case Kind::BuiltinMethod:
      case Kind::Code: {
        std::optional<Value> r = TRY(readCallableAttr(obj, name));
        if (r) return r;
        break;
      }
      default: break;
    }
  }
  return BuiltinValueAttr(obj, name);
}

// GetAttr with a miss as nullopt: the instance's __getattribute__ (and
// __getattr__ after an AttributeError of it), else the raw read.
AttrLookup readAttr(const Value& obj, const Str* name) {
  // Script hooks can run only with an interpreter installed; without one, even a class that
  // defines __getattribute__ is read by the built-in rules.
  if (auto* inst = obj.dyn<Instance>(); inst && hooks().call) {
    if (const Value* ga = classLookup(inst->cls(), names::getattribute())) {
      // The value is copied out of the class before script code runs, since that code may rebind
      // the class attribute the pointer looks at.
      Value stored = *ga;
      Value bound = TRY(bindAttr(stored, obj, inst->cls(), names::getattribute()));
      Value arg(NewStr(name->view()));
      auto r = hooks().call(bound, Args(&arg, 1));
      // Only an AttributeError leads on to __getattr__. Another error, or an AttributeError in a
      // class without __getattr__, reaches the caller unchanged, and whatever __getattr__ gives is
      // final, its own AttributeError included.
      if (r.is_error() && isAttributeErr(r.error())) {
        if (const Value* g = classLookup(inst->cls(), names::getattr())) {
          Value stored2 = *g;
          Value bound2 = TRY(bindAttr(stored2, obj, inst->cls(), names::getattr()));
          return gotAttr(TRY(hooks().call(bound2, Args(&arg, 1))));
        }
      }
      if (r.is_error()) return r.take_error();
      return gotAttr(r.take_value());
    }
  }
  return rawRead(obj, name);
}

}  // namespace

Result<Value> GetAttr(const Value& obj, const Str* name) {
  // The readers below compare well-known names such as __dict__ and __new__ by address, so the
  // name must be interned before it is passed on; an equal text at another address would slip past
  // those tests.
  Ref<Str> n = Intern(name);
  std::optional<Value> r = TRY(readAttr(obj, n.get()));
  if (!r) return attrMissError(obj, n.get());
  return std::move(*r);
}

Result<std::optional<Value>> GetAttrOpt(const Value& obj, const Str* name) {
  Ref<Str> n = Intern(name);
  auto r = readAttr(obj, n.get());
  // A miss comes in two forms, nullopt from the built-in rules and an AttributeError from script
  // code, and both become nullopt here. Any other error still reaches the caller.
  if (r.is_error() && isAttributeErr(r.error())) return std::optional<Value>();
  return r;
}

Result<Value> rawGetAttr(const Value& obj, const Str* name) {
  Ref<Str> n = Intern(name);
  // This skips the class's __getattribute__, so such a method can end in a raw read without
  // calling itself. An instance's __getattr__ still runs, because readInstanceAttr consults it as
  // its last step.
  std::optional<Value> r = TRY(rawRead(obj, n.get()));
  if (!r) return attrMissError(obj, n.get());
  return std::move(*r);
}

// ---- special methods and method calls --------------------------------------------

Result<std::optional<Value>> LookupSpecial(const Value& obj, const Str* name) {
  Ref<Str> n = Intern(name);
  if (auto* inst = obj.dyn<Instance>()) {
    // Only the class is searched: a field of the same name on the instance does not count as a
    // special method.
    const Value* v = classLookup(inst->cls(), n.get());
    if (v == nullptr) return std::optional<Value>();
    Value stored = *v;
    return gotAttr(TRY(bindAttr(stored, obj, inst->cls(), n.get())));
  }
  if (auto* c = obj.dyn<Class>()) {
    // A class object is itself an instance of its metaclass, so the search starts there. A __len__
    // defined in class C serves C's instances and is not found for C itself.
    auto* meta = c->meta.dyn<Class>();
    const Value* v = meta ? classLookup(meta, n.get()) : nullptr;
    if (v == nullptr) return std::optional<Value>();
    Value stored = *v;
    return gotAttr(TRY(bindAttr(stored, obj, meta, n.get())));
  }
  return std::optional<Value>();
}

Result<MethodRef> LookupMethod(const Value& obj, const Str* name) {
  Ref<Str> n = Intern(name);
  if (auto* inst = obj.dyn<Instance>()) {
    Class* cls = inst->cls();
    // The shortcut below saves creating a bound method, but it may be taken only where GetAttr
    // would have ended at the same class attribute. That fails if the class has a
    // __getattribute__, which must see the read, if a field of that name hides the class
    // attribute, or if the name is one that instance reads treat specially.
    bool hooked = hooks().call && classLookup(cls, names::getattribute()) != nullptr;
    // __new__ is static: never called with the instance first.
    if (!hooked && inst->FindField(n.get()) == nullptr && n.get() != names::dict() &&
        n.get() != names::annotations() && n.get() != names::new_()) {
      if (const Value* v = classLookup(cls, n.get())) {
        // What bindAttr would wrap in a bound method: call it with the
        // instance first instead.
        if (v->Is(Kind::Function) || v->Is(Kind::BuiltinMethod) || v->Is(Kind::BoundMethod))
          return MethodRef{*v, true};
      }
    }
  }
  // Whatever the shortcut does not cover, such as properties, static and class methods, fields and
  // values that are not instances, takes the full read. The callable found is already bound where
  // needed, so it gets the caller's arguments unchanged.
  return MethodRef{TRY(GetAttr(obj, n.get())), false};
}

Result<Value> CallMethod(const Value& recv, const Str* name, Args args, Kwargs kwargs) {
  MethodRef m = TRY(LookupMethod(recv, name));
  auto& h = hooks();
  if (!h.call_kw) return Err("RuntimeError", "no interpreter to call methods");
  if (!m.self_first) return h.call_kw(m.callable, args, kwargs);
  // The receiver in front of the arguments, on the stack for short calls.
  constexpr size_t kInline = 8;
  // One slot is kept for the receiver: seven arguments fill the buffer exactly (1 + 7 = 8), and an
  // eighth sends the call to the vector.
  if (args.size() < kInline) {
    Value buf[kInline];
    buf[0] = recv;
    for (size_t i = 0; i < args.size(); ++i) buf[i + 1] = args[i];
    return h.call_kw(m.callable, Args(buf, args.size() + 1), kwargs);
  }
  std::vector<Value> full;
  full.reserve(args.size() + 1);
  full.push_back(recv);
  full.insert(full.end(), args.begin(), args.end());
  return h.call_kw(m.callable, full, kwargs);
}

// ---- writes -------------------------------------------------------------------

Status SetAttr(const Value& obj, const Str* name, Value value) {
  Ref<Str> n = Intern(name);
  if (auto* inst = obj.dyn<Instance>(); inst && hooks().call) {
    // A __setattr__ found on the class takes over the whole write. It is called unbound, with the
    // instance as the first argument, and its return value is ignored; only an error counts. To
    // store the value it has to reach rawSetAttr, for instance through super().__setattr__.
    if (const Value* sa = classLookup(inst->cls(), names::setattr())) {
      Value fn = *sa;
      Value args[3] = {obj, Value(NewStr(n->view())), std::move(value)};
      auto r = hooks().call(fn, Args(args, 3));
      if (r.is_error()) return r.take_error();
      return Ok();
    }
  }
  return rawSetAttr(obj, n.get(), std::move(value));
}

namespace {

// The write goes to the first taker: a slot, then a property's setter, then the __set__ of a
// descriptor instance, and only after these an ordinary field. Slots come first because the class
// attribute of the same name must not intercept them.
Status setInstanceAttr(const Value& obj, Instance* inst, const Ref<Str>& name, Value value) {
  Class* cls = inst->cls();
  if (instanceHasSlot(cls, name.get())) {
    inst->SetField(name, std::move(value));
    return Ok();
  }
  if (const Value* v = classLookup(cls, name.get())) {
    if (auto* p = v->dyn<Property>()) {
      // A property without a setter refuses the write instead of letting it fall through. Stored
      // as a field, the value would be found first by readInstanceAttr and would hide the property
      // from then on.
      if (!Property::Usable(p->setter)) return Err("AttributeError", "can't set attribute '" + std::string(name->view()) + "'");
      if (!hooks().call) return Err("RuntimeError", "no interpreter to evaluate property setter");
      Value setter = p->setter;
      Value args[2] = {obj, std::move(value)};
      auto r = hooks().call(setter, Args(args, 2));
      if (r.is_error()) return r.take_error();
      return Ok();
    }
    if (auto* d = v->dyn<Instance>(); d && hooks().call) {
      // __set__ is looked up on the descriptor's class, not on the descriptor, and receives the
      // descriptor, the instance and the value. A descriptor without __set__ lets the write go on,
      // and the resulting field hides it in later reads.
      if (const Value* set = classLookup(d->cls(), names::set())) {
        Value fn = *set;
        // The value is moved only in branches that return, so it is still whole when control
        // reaches SetField at the end.
        Value args[3] = {*v, obj, std::move(value)};
        auto r = hooks().call(fn, Args(args, 3));
        if (r.is_error()) return r.take_error();
        return Ok();
      }
    }
  }
  // Every slot name was served by the first test, so a name that arrives here has no place in an
  // instance without a dictionary.
  if (classFullySlotted(cls)) {
    // Native classes word it as the language's own built-in types do.
    return Err("AttributeError", "'" + cls->name + "' object has no attribute '" + std::string(name->view()) + "'" +
                                     (cls->native_new ? "" : " and no __dict__ for setting new attributes"));
  }
  inst->SetField(name, std::move(value));
  return Ok();
}

}  // namespace

// The write without the class's __setattr__. SetAttr ends here when there is no such method, and
// superSetattr calls it directly; properties and descriptors still take part through
// setInstanceAttr.
Status rawSetAttr(const Value& obj, const Str* name, Value value) {
  Ref<Str> n = Intern(name);
  if (obj.IsHeap()) {
    switch (obj.obj()->kind()) {
      case Kind::Module: obj.as<Module>()->Ns()[std::string(n->view())] = std::move(value); return Ok();
      case Kind::Instance: return setInstanceAttr(obj, obj.as<Instance>(), n, std::move(value));
      case Kind::Property:
        if (n.get() == names::doc()) return Ok();
        return NoAttributeError("property", n->view());
      case Kind::Class: {
        auto* c = obj.as<Class>();
        // The class keeps its annotations twice, in annots and among its attributes. annots has to
        // be set first because the next line moves the value away; a value that is not a dict
        // leaves annots as None.
        if (n.get() == names::annotations()) c->annots = value.Is(Kind::Dict) ? value : Value();
        c->attrs.Set(n, std::move(value));
        return Ok();
      }
      case Kind::Function: {
        auto* fn = obj.as<Function>();
        // These two names change the defaults the function uses when it is called, so each goes to
        // its own setter, whose error, if there is one, becomes the result of the write.
        if (n->view() == "__kwdefaults__") return SetKwDefaults(*fn, value);
        if (n->view() == "__defaults__") return SetPosDefaults(*fn, value);
        if (n.get() == names::dict()) return Ok();
        fn->SetAttrLocal(n->view(), std::move(value));
        return Ok();
      }
      case Kind::File:
        // A file's name is a path or, for a file opened on a descriptor, the
        // descriptor's number (tempfile.TemporaryFile names its file so).
        if (n->view() == "name" && (value.Is(Kind::Str) || value.IsSmallInt())) {
          obj.as<File>()->set_name(std::move(value));
          return Ok();
        }
        return Err("AttributeError", "'" + std::string(TypeName(obj)) + "' object attribute '" +
                                         std::string(n->view()) + "' is read-only");
      default: break;
    }
  }
  return NoAttributeError(TypeName(obj), n->view());
}

// ---- deletes ------------------------------------------------------------------

namespace {

// Offers the delete to the class's __delattr__, then to a property's deleter, then to a
// descriptor's __delete__, and removes a field only when none of them exists. Without an
// interpreter none of the three can run and only the field is tried.
Status delInstanceAttr(const Value& obj, Instance* inst, const Ref<Str>& name) {
  Class* cls = inst->cls();
  auto& h = hooks();
  if (h.call) {
    if (const Value* da = classLookup(cls, names::delattr())) {
      Value fn = *da;
      Value args[2] = {obj, Value(NewStr(name->view()))};
      auto r = h.call(fn, Args(args, 2));
      if (r.is_error()) return r.take_error();
      return Ok();
    }
    if (const Value* v = classLookup(cls, name.get())) {
      if (auto* p = v->dyn<Property>()) {
        // As with writes, a property that lacks the accessor is an error here and does not fall
        // through to the fields.
        if (!Property::Usable(p->deleter))
          return Err("AttributeError", "can't delete attribute '" + std::string(name->view()) + "'");
        Value deleter = p->deleter;
        auto r = h.call(deleter, Args(&obj, 1));
        if (r.is_error()) return r.take_error();
        return Ok();
      }
      if (auto* d = v->dyn<Instance>()) {
        if (const Value* del = classLookup(d->cls(), names::delete_())) {
          Value fn = *del;
          Value args[2] = {*v, obj};
          auto r = h.call(fn, Args(args, 2));
          if (r.is_error()) return r.take_error();
          return Ok();
        }
      }
    }
  }
  // Only the instance's own field can go. A name that reads find on the class is still an error
  // here, because deleting through an instance must not change what other instances see.
  if (!inst->DeleteField(name.get())) return NoAttributeError(cls->name, name->view());
  return Ok();
}

}  // namespace

Status DelAttr(const Value& obj, const Str* name) {
  Ref<Str> n = Intern(name);
  if (auto* inst = obj.dyn<Instance>()) return delInstanceAttr(obj, inst, n);
  if (auto* c = obj.dyn<Class>()) {
    if (!c->attrs.Delete(n.get()))
      return Err("AttributeError", "class '" + c->name + "' has no attribute '" + std::string(n->view()) + "'");
    // Clears the second copy that rawSetAttr keeps, so that annots does not outlive the deleted
    // attribute.
    if (n.get() == names::annotations()) c->annots = Value();
    return Ok();
  }
  return NoAttributeError(TypeName(obj), n->view());
}

// ---- error tests ----------------------------------------------------------------

namespace {

bool excIsOrDerives(const Value& exc, Class* target) {
  auto* inst = exc.dyn<Instance>();
  // A null target means the exception class could not be found; nothing derives from it, so the
  // answer is no.
  if (inst == nullptr || target == nullptr) return false;
  Class* c = inst->cls();
  if (c == target) return true;
  for (const Ref<Class>& b : c->bases)
    if (IsSubclass(b.get(), target)) return true;
  return false;
}

}  // namespace

bool isAttributeErr(const Error& err) {
  // A text error names its class in its prefix; no instance is needed.
  if (!err.is_raised()) {
    std::string_view t = err.text();
    // The colon and space belong to the prefix, so a class whose name merely begins with
    // AttributeError does not match.
    if (t.starts_with("AttributeError: ") || t == "AttributeError") return true;
  }
  // For a raised exception, or a text that names another class, the class decides. This is how a
  // script's own subclass of AttributeError is recognised too.
  return excIsOrDerives(AsException(err), FindExceptionClass("AttributeError"));
}

bool isModuleNotFound(const Error& err) {
  if (Class* mnf = FindExceptionClass("ModuleNotFoundError"))
    if (excIsOrDerives(AsException(err), mnf)) return true;
  // When the class test has not settled it, either phrase anywhere in the text is enough, so an
  // error of another class with the message "No module named ..." also counts as a missing module.
  std::string_view t = err.text();
  return t.find("No module named") != std::string_view::npos || t.find("ModuleNotFoundError") != std::string_view::npos;
}

}  // namespace object

// Attribute reads of instances, classes, modules, properties and super
// objects: the rules each of these kinds answers completely by itself.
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
  // The class is searched again at call time, since the bound method may be kept and called after
  // the class has changed.
  if (r == nullptr || !hooks().call) return Err("TypeError", "cannot reduce object");
  Value stored = *r;
  Value bound = TRY(bindAttr(stored, recv, inst->cls(), reduce.get()));
  return hooks().call(bound, {});
}

// The default reduction: (copyreg._reconstructor, (cls, object, None), state).
Result<Value> defaultReduce(const Value& recv, Args) {
  auto* inst = recv.as<Instance>();
  if (!hooks().import) return Err("TypeError", "cannot reduce object");
  // Handed to both imports so that output written to their sink is dropped: asking for a reduction
  // prints nothing.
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
  // The call goes through the ordinary method lookup with the instance as receiver, so a script
  // error in __getstate__ ends the reduction here.
  Value state = TRY(CallMethod(recv, getstate.get(), {}));
  Value cls(static_cast<Obj*>(c));
  // For a plain class C this is (C, object, None). For a class derived from dict it is (C, dict,
  // payload), so the contents travel with the type that can rebuild them.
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
  // The outer optional says whether there was a __getattr__ to call, the inner lookup what it
  // gave. That way an error raised by __getattr__ is told apart from its absence, and the caller
  // can return the inner lookup as it stands.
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

// Searches the fields, the class and its bases, the built-in payload, the pickling and exception
// names, the root class's methods and finally __getattr__. The first step that has the name ends
// the search, so moving a step changes which definition wins. The name must be interned, since
// several steps compare it by address.
AttrLookup readInstanceAttr(const Value& obj, Instance* inst, const Str* name) {
  if (const Value* f = inst->FindField(name)) return hitAttr(*f);
  Class* cls = inst->cls();
  if (name == names::dict()) {
    // The same test makes setInstanceAttr refuse new attributes: an instance that cannot take any
    // has no dictionary to show.
    if (classFullySlotted(cls)) return std::optional<Value>();
    return hitAttr(inst->Dict());
  }
  // The class's annotations are passed over here, so they are not read through an instance as if
  // they were an ordinary class attribute.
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
    // Without a __getattr__ the descriptor's own error is kept, which says more than a general "no
    // attribute" message would.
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
    // A miss in the payload, or an error while reading it, does not end the search; the steps
    // below still get their turn.
    if (r.ok() && r.value()) return r.take_value();
  }
  if ((nameIs(name, "__reduce_ex__") || nameIs(name, "__reduce__")) && hooks().import) {
    static const Ref<Str> reduce = Intern("__reduce__");
    // Pickling asks for __reduce_ex__ first, so a __reduce__ defined by the class has to be
    // honoured through it. A read of __reduce__ itself does not get this far in such a class,
    // because the class lookup above has already returned it.
    if (nameIs(name, "__reduce_ex__") && hooks().call && classLookup(cls, reduce.get()))
      return hitAttr(Value(New<BuiltinMethod>(obj, &reduceViaClass, "__reduce_ex__")));
    return hitAttr(Value(New<BuiltinMethod>(obj, &defaultReduce, std::string(name->view()))));
  }
  // Defaults for an exception on which these names were never set; a value stored on the instance
  // was found as a field at the top.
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
  // For "a.b.C" the last dot is at index 3, so the result is "C"; a text without a dot comes back
  // whole. The result is a view into the argument and must not outlive it.
  size_t dot = s.rfind('.');
  return dot == std::string_view::npos ? s : s.substr(dot + 1);
}

}  // namespace

// The class's own chain comes first, then the names a class answers by itself, its metaclass, the
// methods of an inherited built-in type and last those of the root class. The built-in names are
// therefore only defaults: a class that defines __doc__ or __init__ is answered by the chain
// lookup.
AttrLookup readClassAttr(Class* cls, const Str* name) {
  if (name == names::annotations()) return hitAttr(TRY(classAnnotations(cls)));
  if (const Value* v = classLookup(cls, name)) {
    // Unbound takes the place of the instance in the next line because the attribute is read
    // through the class. The copy keeps the value alive if binding runs script code that changes
    // the class.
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
  // Reached when no class in the chain defines the constructor. C.__new__(C) then gives a bare
  // instance, and C.__init__(x) with an instance x does nothing and gives None.
  if (n == "__new__" || n == "__init__")
    return hitAttr(Value(New<BuiltinMethod>(Value(), &fallbackNew, std::string(n))));
  if (n == "__dict__") {
    // The root class's methods are served apart from its (empty) namespace;
    // its __dict__ shows them, since library code looks for special methods
    // in the __dict__ of each class along an order.
    if (cls == ObjectClass()) return hitAttr(Value(RootClassDict(self)));
    // The dictionary is built anew for each read, so changing it does not change the class.
    Ref<Dict> d = NewDict();
    // So does the class standing for a built-in type: the type's namespace.
    if (IsValueTypeBaseClass(cls)) {
      auto r = GetAttrOpt(BuiltinValue(cls->builtin_base), name);
      if (r.ok() && r.value())
        if (auto* typeDict = r.value()->dyn<Dict>()) d = typeDict->Copy();
    }
    // The class's own attributes go in after those of the built-in type and so replace entries
    // with the same key. Inherited attributes are left out: each class shows only what it defines
    // itself.
    for (const auto& e : cls->attrs.entries()) MUST(d->Set(Value(e.key), e.value));
    return hitAttr(Value(d));
  }
  if (n == "__name__" || n == "__qualname__") return hitAttr(Value(NewStr(afterLastDot(cls->name))));
  if (n == "__bases__") {
    std::vector<Value> items;
    for (const Ref<Class>& b : cls->bases) items.push_back(Value(b));
    // A class that records no bases still derives from the root class, so it shows (object,). Only
    // the root class itself shows an empty tuple.
    if (items.empty() && cls != ObjectClass()) items.push_back(Value(static_cast<Obj*>(ObjectClass())));
    return hitAttr(Value(NewTuple(std::move(items))));
  }
  if (n == "__module__") return hitAttr(Value(NewStr(cls->module.empty() ? std::string("builtins") : cls->module)));
  if (n == "__class__") return hitAttr(cls->meta.Is(Kind::Class) ? cls->meta : BuiltinValue("type"));
  if (auto* meta = cls->meta.dyn<Class>()) {
    // The metaclass sees the class as its instance, so a method found there is bound to the class.
    // Coming after the chain lookup, it cannot hide an attribute that the class or one of its
    // bases defines.
    if (const Value* v = classLookup(meta, name)) {
      Value stored = *v;
      return hitAttr(TRY(bindAttr(stored, self, meta, name)));
    }
  }
  // Calling the class is what its __call__ does, so the class itself is the answer. The metaclass
  // is asked before this, which lets a __call__ defined there win.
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
    // A new dictionary filled from the namespace at the moment of the read; later changes to one
    // do not show in the other.
    for (const auto& [k, v] : ns) MUST(d->Set(Value(NewStr(k)), v));
    return hitAttr(Value(d));
  }
  if (n == "__name__") return hitAttr(Value(NewStr(m->name)));
  // A name missing from a package may be a submodule not yet loaded: reading sub on package pkg
  // imports "pkg.sub". The module is then stored in the namespace, so the next read finds it there
  // without an import.
  if (m->isPkg && hooks().import) {
    std::string full = m->name + "." + std::string(n);
    auto r = hooks().import(full, nullptr);
    if (r.ok()) {
      // Stored before the result is handed over, because take_value gives the module away.
      m->Ns()[std::string(n)] = r.value();
      return hitAttr(r.take_value());
    }
    // Only an absent submodule counts as a miss. One that exists but fails while loading reports
    // its own error; otherwise a fault inside it would look like a misspelt attribute.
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
  // The accessor is replaced in a copy, so a property that a subclass takes from its base and
  // extends with a new setter stays as it was in the base.
  Ref<Property> copy = New<Property>();
  copy->getter = p->getter;
  copy->setter = p->setter;
  copy->deleter = p->deleter;
  copy->doc = p->doc;
  copy->doc_from_getter = p->doc_from_getter;
  (which == 0 ? copy->getter : which == 1 ? copy->setter : copy->deleter) = args[0];
  // Matters when the getter is the part replaced: a docstring taken from the old getter gives way
  // to the new one's, while a docstring given explicitly is kept.
  if (copy->doc_from_getter) copy->doc = getterDoc(copy->getter);
  return Value(copy);
}
Result<Value> propGetter(const Value& r, Args a) { return propConfig(r, a, 0); }
Result<Value> propSetter(const Value& r, Args a) { return propConfig(r, a, 1); }
Result<Value> propDeleter(const Value& r, Args a) { return propConfig(r, a, 2); }

// Unbound marks an accessor that is not set; script code must not see that marker and gets None
// instead.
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
  // Uses rawSetAttr, not SetAttr. A class's __setattr__ commonly ends in super().__setattr__(name,
  // value), and going through SetAttr would call that same method again without end.
  Status st = rawSetAttr(s->self, args[0].as<Str>(), args[1]);
  if (st.is_error()) return st.take_error();
  return Value();
}

Result<Value> superDelattr(const Value& recv, Args args) {
  auto* s = recv.as<Super>();
  auto* inst = s->self.dyn<Instance>();
  if (args.empty() || !args[0].Is(Kind::Str) || inst == nullptr) return Err("TypeError", "__delattr__ requires a name");
  Ref<Str> n = Intern(args[0].as<Str>());
  // Removes the field directly for the same reason: DelAttr would start the class's __delattr__
  // over again when that method calls super().
  if (!inst->DeleteField(n.get())) return NoAttributeError(inst->TypeName(), n->view());
  return Value();
}

Result<Value> superCallKw(const Value& recv, Args args, Kwargs kwargs) {
  auto* s = recv.as<Super>();
  auto* c = s->self.dyn<Class>();
  // This serves a metaclass whose __call__ passes on to super(): the object behind super is then
  // the class being called, and the result is a new instance of it. With an instance behind super
  // there is nothing to construct.
  if (c == nullptr) return Err("TypeError", "super().__call__ requires a class");
  return NewInstanceRaw(c, args, kwargs);
}

Result<Value> doNothing(const Value&, Args) { return Value(); }

}  // namespace

// Searches the classes after the start class and binds what it finds to the object behind super,
// not to the super object. If none of them has the name, the instance's built-in payload is asked,
// then the root class's methods.
AttrLookup readSuperAttr(Super* s, const Str* name) {
  Value recv(static_cast<Obj*>(s));
  if (const Value* found = superAttr(s->start.get(), s->self, name)) {
    Value v = *found;
    // __new__ is left unbound because its caller passes the class explicitly, as in
    // super().__new__(cls); binding would put an extra argument in front.
    if (name == names::new_()) return hitAttr(v);
    // A stored native method (an exception class's __init__, say) is bound
    // like a function: calling it passes the receiver first.
    if (v.Is(Kind::BuiltinMethod)) return hitAttr(Value(NewBoundMethod(s->self.IsUnbound() ? Value() : s->self, v)));
    if (auto* p = v.dyn<Property>()) {
      if (!Property::Usable(p->getter)) return Err("AttributeError", "unreadable attribute '" + std::string(name->view()) + "'");
      if (!hooks().call) return Err("RuntimeError", "no interpreter to evaluate property getter");
      Value getter = p->getter;
      // The getter runs on the real instance, so it sees that instance's fields and overridden
      // methods.
      Value self = s->self;
      return hitAttr(TRY(hooks().call(getter, Args(&self, 1))));
    }
    if (auto* cm = v.dyn<ClassMethod>()) {
      // A class method must receive the class of the actual object, not the class where the search
      // found it. If a method of B calls super().make() on an instance of its subclass C, cls is
      // C. The start class is used only when self is neither an instance nor a class.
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
    // In a class derived from dict, super().update(...) ends here and works on the dictionary
    // inside the instance, so overrides in the subclass are not called again.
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


namespace object {

namespace {

// Stages 1 to 8: the data attributes of numbers, named tuples, memory
// views, ranges and slices.
std::optional<Value> dataAttr(const Value& v, std::string_view n) {
  if (v.IsSmallInt() || v.Is(Kind::BigInt)) {
    if (n == "real" || n == "numerator") return v;
    if (n == "imag") return MakeInt(0);
    if (n == "denominator") return MakeInt(1);
    return std::nullopt;
  }
  if (v.IsBool()) {
    // The parts of a bool are integers: True.real is 1, not True. This is why bools do not share
    // the integer branch, which returns the value itself.
    if (n == "real" || n == "numerator") return MakeInt(v.AsBool() ? 1 : 0);
    if (n == "imag") return MakeInt(0);
    if (n == "denominator") return MakeInt(1);
    return std::nullopt;
  }
  if (v.IsFloat()) {
    if (n == "real") return v;
    if (n == "imag") return Value::Float(0.0);
    return std::nullopt;
  }
  if (!v.IsHeap()) return std::nullopt;
  switch (v.obj()->kind()) {
    case Kind::Complex: {
      auto* c = v.as<Complex>();
      if (n == "real") return Value::Float(c->re);
      if (n == "imag") return Value::Float(c->im);
      return std::nullopt;
    }
    case Kind::Tuple:
      return v.as<Tuple>()->Field(n);
    case Kind::MemoryView: {
      auto* m = v.as<MemoryView>();
      // The elements are single bytes, so length and byte count are the same number: a view of 10
      // bytes has shape (10,), strides (1,) and nbytes 10.
      const int64_t len = static_cast<int64_t>(m->data().size());
      if (n == "ndim" || n == "itemsize") return MakeInt(1);
      if (n == "shape") return Value(NewTuple({MakeInt(len)}));
      if (n == "strides") return Value(NewTuple({MakeInt(1)}));
      if (n == "format") return Value(NewStr("B"));
      if (n == "nbytes") return MakeInt(len);
      if (n == "readonly") return Value::Bool(m->read_only());
      if (n == "contiguous" || n == "c_contiguous" || n == "f_contiguous") return Value::Bool(true);
      return std::nullopt;
    }
    case Kind::Range: {
      auto* r = v.as<Range>();
      if (n == "start") return MakeInt(r->start);
      if (n == "stop") return MakeInt(r->stop);
      if (n == "step") return MakeInt(r->step);
      return std::nullopt;
    }
    case Kind::Slice: {
      auto* s = v.as<Slice>();
      if (n == "start") return s->start;
      if (n == "stop") return s->stop;
      if (n == "step") return s->step;
      if (n == "indices") return Value(New<BuiltinMethod>(v, SliceIndicesMethod, "indices"));
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

// The kinds whose __call__ reads as the value itself. Instances are not among them, since
// readInstanceAttr handles them and finds __call__ through their class.
bool isCallableKind(const Value& v) {
  if (!v.IsHeap()) return false;
  switch (v.obj()->kind()) {
    case Kind::Function: case Kind::Builtin: case Kind::BuiltinMethod: case Kind::BoundMethod:
    case Kind::Class: case Kind::StaticMethod: case Kind::ClassMethod:
      return true;
    default:
      return false;
  }
}

// Attributes of built-in type objects that are themselves builtin records
// (`object.__new__`, `dict.fromkeys`): process-wide and immortal, and the
// same for a (type, name) pair as long as no method table changes, so a
// read keeps the answer by the interned name's address.
struct TypeAttrMemo {
  // An empty entry has a null type and so cannot match, because a lookup compares it with the
  // address of an existing object.
  const Obj* type = nullptr;
  const Str* name = nullptr;
  Obj* found = nullptr;
  // The state of the method tables when the entry was filled; once the current generation differs,
  // the entry no longer matches.
  uint64_t generation = 0;
};

TypeAttrMemo& typeAttrMemo(const Obj* type, const Str* name) {
  static TypeAttrMemo table[64];
  // The low bits of an address vary little because of alignment, so they are shifted out before
  // mixing. With type 0x1000 and name 0x2040, h is 0x100 ^ 0x408 = 0x508; folding in h >> 7 = 0xA
  // gives 0x502, whose low six bits choose slot 2. Different pairs can share a slot, and the later
  // one then overwrites the earlier.
  uintptr_t h = (reinterpret_cast<uintptr_t>(type) >> 4) ^ (reinterpret_cast<uintptr_t>(name) >> 3);
  return table[(h ^ (h >> 7)) & 63];
}

}  // namespace

// Tries the sources from the most specific to the most general: data attributes, __class__, the
// special methods of numbers and other values, the method registries, the hooks and last the root
// class's methods. An earlier source hides a later one with the same name.
Result<std::optional<Value>> BuiltinValueAttr(const Value& v, const Str* name) {
  const std::string_view n = name->view();
  const bool builtin_object = v.Is(Kind::Builtin);
  // The memo tells names apart by address alone, so only a pinned name may be a key; the address
  // of any other string could later belong to a different name.
  TypeAttrMemo* memo = builtin_object && name->pinned() ? &typeAttrMemo(v.obj(), name) : nullptr;
  // Type and name are both compared because the slot may hold another pair, and the generation
  // because a changed method table can change the answer.
  if (memo && memo->type == v.obj() && memo->name == name && memo->generation == BuiltinMethodsGeneration())
    return std::optional<Value>(Value(memo->found));
  if (auto a = dataAttr(v, n)) return a;
  const Hooks& h = hooks();
  if (n == "__class__" && h.type_object) return std::optional<Value>(h.type_object(v));
  const bool numeric = v.IsSmallInt() || v.IsBool() || v.IsFloat() || v.Is(Kind::BigInt) || v.Is(Kind::Complex);
  if (numeric)
    if (auto a = numericDunder(v, n)) return a;
  // Type objects are kept out: a special method read from a type must be the type's own method,
  // still waiting for a receiver, not one bound to the type object as if it were the value.
  if (n.size() > 4 && n.substr(0, 2) == "__" && !builtin_object)
    if (auto a = BuiltinDunder(v, n)) return a;
  if (auto a = BindRegistryMethod(v, name)) return a;
  if (builtin_object) {
    // With this hook installed, it alone decides for type objects, and UnboundMethod is not asked
    // even when the hook finds nothing.
    if (h.builtin_object_attr) {
      if (auto a = h.builtin_object_attr(v, n)) {
        // The memo holds a plain pointer and no reference, so only immortal builtin records may
        // enter it; another kind of value could be freed while its entry still matched.
        if (memo && a->Is(Kind::Builtin)) *memo = {v.obj(), name, a->obj(), BuiltinMethodsGeneration()};
        return a;
      }
    } else if (auto a = UnboundMethod(v.as<Builtin>()->name, n)) {
      return a;
    }
  }
  if (h.builtin_attr)
    if (auto a = h.builtin_attr(TypeName(v), n)) return a;
  // Comes after the registries and hooks, so a __call__ served by one of them is preferred to the
  // value itself.
  if (n == "__call__" && isCallableKind(v)) return std::optional<Value>(v);
  if (!builtin_object)
    if (auto a = ValueRootMethodOf(v, name)) return a;
  return std::optional<Value>();
}

}  // namespace object
