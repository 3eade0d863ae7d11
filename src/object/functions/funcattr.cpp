// Attributes of functions, bound methods, the staticmethod/classmethod
// wrappers and native method values.
//
// Values computed from a function (__name__, __doc__, __module__) are
// interned on the function, so two reads give the same object for its life.
#include "object/classes/attr.h"
#include "object/classes/class.h"
#include "object/classes/instance.h"
#include "object/functions/methodobj.h"
#include "object/namespaces/module.h"
#include "object/functions/builtinmethod.h"
#include "object/classes/descriptor.h"
#include "object/containers/dict.h"
#include "object/functions/function.h"
#include "object/namespaces/intern.h"
#include "object/functions/funcintrospect.h"
#include "object/containers/tuple.h"

namespace object {

namespace {

std::optional<Value> funcFound(Value v) { return std::optional<Value>(std::move(v)); }

// The stored value under name, else make() stored and returned.
template <class Make>
Value internedFuncAttr(Function* fn, std::string_view name, Make make) {
  if (const Value* v = fn->InternedAttr(name)) return *v;
  Value v = make();
  fn->SetInternedAttr(name, v);
  return v;
}

// The introspection names (introspect.h); __module__ and __annotations__
// are computed once per function and kept.
AttrLookup funcIntrospect(Function* fn, std::string_view name) {
  bool interned = name == "__module__" || name == "__annotations__";
  if (interned)
    if (const Value* v = fn->InternedAttr(name)) return funcFound(*v);
  std::optional<Value> r = TRY(funcIntrospectAttr(*fn, name));
  if (r && interned) fn->SetInternedAttr(name, *r);
  return r;
}

}  // namespace

AttrLookup readCallableAttr(const Value& v, const Str* name) {
  std::string_view n = name->view();
  auto* fn = v.dyn<Function>();
  auto* bm = v.dyn<BoundMethod>();
  auto* native = v.dyn<BuiltinMethod>();
  Function* boundFn = bm ? bm->fn.dyn<Function>() : nullptr;

  // Own attribute dictionary first: set attributes win over everything.
  if (fn) {
    if (name == names::dict()) return funcFound(fn->AttrDict());
    if (const Value* a = fn->GetAttrLocal(n)) return funcFound(*a);
    if (auto r = TRY(funcIntrospect(fn, n))) return funcFound(*r);
  }
  if (boundFn)
    if (auto r = TRY(funcIntrospectAttr(*boundFn, n))) return funcFound(*r);
  if (auto* code = v.dyn<CodeObject>())
    if (auto r = getCodeAttr(*code, n)) return funcFound(*r);

  if (n == "__name__" || n == "__qualname__") {
    if (fn) return funcFound(internedFuncAttr(fn, n, [&] { return Value(NewStr(fn->name)); }));
    if (native) return funcFound(Value(NewStr(native->name)));
    if (boundFn) return funcFound(Value(NewStr(boundFn->name)));
  }
  if (bm) {
    if (n == "__func__") return funcFound(bm->fn);
    if (n == "__self__") return funcFound(bm->self);
  }
  if (v.Is(Kind::ClassMethod) || v.Is(Kind::StaticMethod)) {
    const Value& wrapped = v.Is(Kind::ClassMethod) ? v.as<ClassMethod>()->fn : v.as<StaticMethod>()->fn;
    if (n == "__func__" || n == "__wrapped__") return funcFound(wrapped.IsUnbound() ? Value() : wrapped);
    if (n == "__doc__" || n == "__name__" || n == "__module__" || n == "__qualname__" || n == "__annotations__") {
      if (wrapped.IsUnbound()) return std::optional<Value>();
      return funcFound(TRY(GetAttr(wrapped, name)));
    }
  }
  if (native && n == "__self__" && !native->recv.IsNone()) return funcFound(native->recv);
  if (boundFn)
    if (const Value* a = boundFn->GetAttrLocal(n)) return funcFound(*a);
  if (n == "__doc__") {
    if (fn && !fn->doc.empty()) return funcFound(internedFuncAttr(fn, n, [&] { return Value(NewStr(fn->doc)); }));
    if (boundFn && !boundFn->doc.empty()) return funcFound(Value(NewStr(boundFn->doc)));
    if (fn || bm || native) return funcFound(Value());
  }
  return std::optional<Value>();
}

}  // namespace object
