// Entry points of the attribute protocol: the read with its instance hooks,
// the dispatch on the receiver's kind, writes, deletes and method lookup.
#include "object/classes/attr.h"

#include <string>

#include "object/classes/attrkinds.h"
#include "object/classes/builtinattr.h"
#include "object/classes/create.h"
#include "object/classes/descriptor.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/text/file.h"
#include "object/functions/function.h"
#include "object/functions/funcintrospect.h"
#include "object/classes/genericalias.h"
#include "object/core/hooks.h"
#include "object/namespaces/intern.h"
#include "object/functions/methodobj.h"
#include "object/containers/tuple.h"

namespace object {

Error NoAttributeError(std::string_view type_name, std::string_view name) {
  std::string t = "AttributeError: '";
  t.append(type_name).append("' object has no attribute '").append(name).append("'");
  return Error::Text(std::move(t));
}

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
  if (auto* inst = obj.dyn<Instance>(); inst && hooks().call) {
    if (const Value* ga = classLookup(inst->cls(), names::getattribute())) {
      Value stored = *ga;
      Value bound = TRY(bindAttr(stored, obj, inst->cls(), names::getattribute()));
      Value arg(NewStr(name->view()));
      auto r = hooks().call(bound, Args(&arg, 1));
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
  Ref<Str> n = Intern(name);
  std::optional<Value> r = TRY(readAttr(obj, n.get()));
  if (!r) return attrMissError(obj, n.get());
  return std::move(*r);
}

Result<std::optional<Value>> GetAttrOpt(const Value& obj, const Str* name) {
  Ref<Str> n = Intern(name);
  auto r = readAttr(obj, n.get());
  if (r.is_error() && isAttributeErr(r.error())) return std::optional<Value>();
  return r;
}

Result<Value> rawGetAttr(const Value& obj, const Str* name) {
  Ref<Str> n = Intern(name);
  std::optional<Value> r = TRY(rawRead(obj, n.get()));
  if (!r) return attrMissError(obj, n.get());
  return std::move(*r);
}

// ---- special methods and method calls --------------------------------------------

Result<std::optional<Value>> LookupSpecial(const Value& obj, const Str* name) {
  Ref<Str> n = Intern(name);
  if (auto* inst = obj.dyn<Instance>()) {
    const Value* v = classLookup(inst->cls(), n.get());
    if (v == nullptr) return std::optional<Value>();
    Value stored = *v;
    return gotAttr(TRY(bindAttr(stored, obj, inst->cls(), n.get())));
  }
  if (auto* c = obj.dyn<Class>()) {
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
  return MethodRef{TRY(GetAttr(obj, n.get())), false};
}

Result<Value> CallMethod(const Value& recv, const Str* name, Args args, Kwargs kwargs) {
  MethodRef m = TRY(LookupMethod(recv, name));
  auto& h = hooks();
  if (!h.call_kw) return Err("RuntimeError", "no interpreter to call methods");
  if (!m.self_first) return h.call_kw(m.callable, args, kwargs);
  // The receiver in front of the arguments, on the stack for short calls.
  constexpr size_t kInline = 8;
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

Status setInstanceAttr(const Value& obj, Instance* inst, const Ref<Str>& name, Value value) {
  Class* cls = inst->cls();
  if (instanceHasSlot(cls, name.get())) {
    inst->SetField(name, std::move(value));
    return Ok();
  }
  if (const Value* v = classLookup(cls, name.get())) {
    if (auto* p = v->dyn<Property>()) {
      if (!Property::Usable(p->setter)) return Err("AttributeError", "can't set attribute '" + std::string(name->view()) + "'");
      if (!hooks().call) return Err("RuntimeError", "no interpreter to evaluate property setter");
      Value setter = p->setter;
      Value args[2] = {obj, std::move(value)};
      auto r = hooks().call(setter, Args(args, 2));
      if (r.is_error()) return r.take_error();
      return Ok();
    }
    if (auto* d = v->dyn<Instance>(); d && hooks().call) {
      if (const Value* set = classLookup(d->cls(), names::set())) {
        Value fn = *set;
        Value args[3] = {*v, obj, std::move(value)};
        auto r = hooks().call(fn, Args(args, 3));
        if (r.is_error()) return r.take_error();
        return Ok();
      }
    }
  }
  if (classFullySlotted(cls)) {
    // Native classes word it as the language's own built-in types do.
    return Err("AttributeError", "'" + cls->name + "' object has no attribute '" + std::string(name->view()) + "'" +
                                     (cls->native_new ? "" : " and no __dict__ for setting new attributes"));
  }
  inst->SetField(name, std::move(value));
  return Ok();
}

}  // namespace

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
        if (n.get() == names::annotations()) c->annots = value.Is(Kind::Dict) ? value : Value();
        c->attrs.Set(n, std::move(value));
        return Ok();
      }
      case Kind::Function: {
        auto* fn = obj.as<Function>();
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
    if (n.get() == names::annotations()) c->annots = Value();
    return Ok();
  }
  return NoAttributeError(TypeName(obj), n->view());
}

// ---- error tests ----------------------------------------------------------------

namespace {

bool excIsOrDerives(const Value& exc, Class* target) {
  auto* inst = exc.dyn<Instance>();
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
    if (t.starts_with("AttributeError: ") || t == "AttributeError") return true;
  }
  return excIsOrDerives(AsException(err), FindExceptionClass("AttributeError"));
}

bool isModuleNotFound(const Error& err) {
  if (Class* mnf = FindExceptionClass("ModuleNotFoundError"))
    if (excIsOrDerives(AsException(err), mnf)) return true;
  std::string_view t = err.text();
  return t.find("No module named") != std::string_view::npos || t.find("ModuleNotFoundError") != std::string_view::npos;
}

}  // namespace object
