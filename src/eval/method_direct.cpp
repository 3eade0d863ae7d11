// Native method sites that do the method's work themselves.
//
// The commonest per-item calls of built-in containers (list.append,
// set.add, dict.get, dict.pop) pay for a call through the site's cached
// method pointer and its argument checks at every call, though their work
// is one table operation. A site whose cached method is one of them, with
// an argument count the method accepts, takes a handler of its own: the
// receiver's kind and the cached pointer prove the method (a registry that
// changed, a site cache refilled for another type, a frozenset at a set
// site fail the test), the arity was checked once when the handler was
// chosen, and the handler calls the container's operation directly. Any
// receiver that fails the test takes the general road, which gives the
// same results and errors.
#include <cstdint>

#include "eval/compiled.h"
#include "object/containers/dict.h"
#include "object/containers/list.h"
#include "object/containers/set.h"
#include "object/containers/subscript.h"
#include "object/functions/methodregistry.h"

namespace eval {

using namespace object;

namespace {

enum Direct { kListAppend, kSetAdd, kDictGet, kDictPop, kDirectCount };

// The registered native functions of the methods above, read again each
// time a site takes a handler (so after any change of the registries).
void (*g_direct[kDirectCount])() = {};

template <Direct M>
bool receiverFits(const Value& obj) {
  if constexpr (M == kListAppend) return obj.Is(Kind::List);
  if constexpr (M == kSetAdd) return obj.Is(Kind::Set) && !obj.as<Set>()->frozen();
  return obj.Is(Kind::Dict);
}

template <Direct M>
Result<Value> runDirect(const CExpr* e, Interp& in, Frame& f) {
  auto* c = static_cast<const ast::Call*>(e->node);
  auto* a = static_cast<const ast::Attribute*>(c->Func);
  const CompiledArgs& p = static_cast<const XMethodCall*>(e)->parts;
  Value obj = TRY(RunReceiver(p, in, f));
  const ast::NativeMethodCache& mc = a->Method;
  if (mc.generation != BuiltinMethodsGeneration() || mc.fn != g_direct[M] || !receiverFits<M>(obj)) [[unlikely]]
    return in.methodCallRest(c, a, f, &p, std::move(obj));
  const uint32_t n = c->Args.size;
  Value v0 = TRY(RunArgument(p.args[0], in, f));
  if constexpr (M == kListAppend) {
    obj.as<List>()->items.push_back(std::move(v0));
    return Value();
  } else if constexpr (M == kSetAdd) {
    TRY(obj.as<Set>()->Add(std::move(v0)));
    return Value();
  } else {
    Value v1;
    if (n > 1) v1 = TRY(RunArgument(p.args[1], in, f));
    Dict* d = obj.as<Dict>();
    if constexpr (M == kDictGet) {
      const Value* slot = TRY(d->Lookup(v0));
      return slot != nullptr ? *slot : v1;
    } else {
      auto popped = TRY(d->Pop(v0));
      if (popped) return std::move(*popped);
      if (n > 1) return v1;
      return KeyErrorFor(v0);
    }
  }
}

}  // namespace

ExprFn DirectMethodHandler(const ast::NativeMethodCache& mc, uint32_t nargs) {
  if (mc.keyword || mc.generation != BuiltinMethodsGeneration()) return nullptr;
  auto fn = [](const char* type, const char* name) {
    return reinterpret_cast<void (*)()>(FindBuiltinMethod(type, name));
  };
  g_direct[kListAppend] = fn("list", "append");
  g_direct[kSetAdd] = fn("set", "add");
  g_direct[kDictGet] = fn("dict", "get");
  g_direct[kDictPop] = fn("dict", "pop");
  if (mc.fn == nullptr) return nullptr;
  if (mc.fn == g_direct[kListAppend] && nargs == 1) return runDirect<kListAppend>;
  if (mc.fn == g_direct[kSetAdd] && nargs == 1) return runDirect<kSetAdd>;
  if (mc.fn == g_direct[kDictGet] && (nargs == 1 || nargs == 2)) return runDirect<kDictGet>;
  if (mc.fn == g_direct[kDictPop] && (nargs == 1 || nargs == 2)) return runDirect<kDictPop>;
  return nullptr;
}

}  // namespace eval
