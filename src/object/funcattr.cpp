// Attributes of functions, bound methods, the staticmethod/classmethod
// wrappers and native method values.
//
// Values computed from a function (__name__, __doc__, __module__) are
// interned on the function, so two reads give the same object for its life.
#include "object/attr.h"
#include "object/attrkinds.h"
#include "object/builtinmethod.h"
#include "object/descriptor.h"
#include "object/dict.h"
#include "object/function.h"
#include "object/intern.h"
#include "object/tuple.h"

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

// The introspection names a function answers itself. The full set (code
// objects, annotations, signature facts) belongs to function introspection;
// these are the ones the method machinery needs.
std::optional<Value> funcIntrospect(Function* fn, std::string_view name) {
  if (name == "__module__") {
    return internedFuncAttr(fn, name, [&] {
      Env* root = fn->env ? fn->env->Root() : nullptr;
      const Value* n = root ? root->Get("__name__") : nullptr;
      return n && !n->IsUnbound() ? *n : Value();
    });
  }
  if (name == "__defaults__") {
    size_t npos = fn->params.size() - static_cast<size_t>(fn->kwOnly);
    std::vector<Value> items;
    for (size_t i = 0; i < npos; ++i)
      if (fn->HasDefault(i)) items.push_back(fn->defaults[i]);
    if (items.empty()) return Value();
    return Value(NewTuple(std::move(items)));
  }
  if (name == "__kwdefaults__") {
    Ref<Dict> d = NewDict();
    for (size_t i = fn->params.size() - static_cast<size_t>(fn->kwOnly); i < fn->params.size(); ++i)
      if (fn->HasDefault(i)) MUST(d->Set(Value(NewStr(fn->params[i])), fn->defaults[i]));
    if (d->size() == 0) return Value();
    return Value(d);
  }
  if (name == "__globals__") return std::nullopt;
  return std::nullopt;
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
    if (auto r = funcIntrospect(fn, n)) return funcFound(*r);
  }
  if (boundFn)
    if (auto r = funcIntrospect(boundFn, n)) return funcFound(*r);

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
