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
#include <new>
#include <span>

#include "eval/compiled.h"
#include "object/containers/dict.h"
#include "object/containers/list.h"
#include "object/containers/set.h"
#include "object/containers/subscript.h"
#include "object/containers/tuple.h"
#include "object/operators/hash.h"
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

// `d.get((a, b))` and `d.get((a, b), dflt)`: a key display of ints and
// strs is hashed and compared by its items, as the tuple would be, with no
// tuple made; the tuple is made only when a stored key or an item needs
// the general comparison. Its items are evaluated in order, before the
// default, as the tuple display's would be.
constexpr uint32_t kMaxKeyItems = 8;

Result<Value> runDictGetTupleKey(const CExpr* e, Interp& in, Frame& f) {
  auto* c = static_cast<const ast::Call*>(e->node);
  auto* a = static_cast<const ast::Attribute*>(c->Func);
  const CompiledArgs& p = static_cast<const XMethodCall*>(e)->parts;
  Value obj = TRY(RunReceiver(p, in, f));
  const ast::NativeMethodCache& mc = a->Method;
  const CExpr* const* parts = nullptr;
  uint32_t k = 0;
  if (mc.generation != BuiltinMethodsGeneration() || mc.fn != g_direct[kDictGet] || !obj.Is(Kind::Dict) ||
      !TupleDisplayItems(p.args[0], parts, k) || k > kMaxKeyItems) [[unlikely]]
    return in.methodCallRest(c, a, f, &p, std::move(obj));
  // Only the k items made are ever destroyed: no constructor and
  // destructor per unused place.
  alignas(Value) unsigned char room[sizeof(Value) * kMaxKeyItems];
  auto* items = reinterpret_cast<Value*>(room);
  struct Made {
    Value* items;
    uint32_t n = 0;
    ~Made() {
      for (uint32_t i = 0; i < n; i++) items[i].~Value();
    }
  } made{items};
  for (uint32_t i = 0; i < k; i++) {
    new (&items[i]) Value(TRY(RunArgument(parts[i], in, f)));
    made.n = i + 1;
  }
  Value dflt;
  if (c->Args.size > 1) dflt = TRY(RunArgument(p.args[1], in, f));
  const std::span<Value> key(items, k);
  Dict* d = obj.as<Dict>();
  if (auto hash = HashLeafItems(key)) {
    if (auto slot = d->LookupLeafItems(*hash, key)) return *slot != nullptr ? **slot : dflt;
  }
  Value tuple(Tuple::CreateMoved(key));
  const Value* slot = TRY(d->Lookup(tuple));
  return slot != nullptr ? *slot : dflt;
}

// `d.get(k)` and `d.get(k, dflt)` of a local dict and a local key, the
// default a local or a literal: the dict and the key are read where they
// stand, nothing held for them (no argument runs code that could rebind
// them, and a key's __eq__ cannot rebind its caller's locals). Anything
// else takes runDirect's road from the start, which reads nothing twice.
Result<Value> runDictGetLocals(const CExpr* e, Interp& in, Frame& f) {
  auto* c = static_cast<const ast::Call*>(e->node);
  auto* a = static_cast<const ast::Attribute*>(c->Func);
  const CompiledArgs& p = static_cast<const XMethodCall*>(e)->parts;
  const Value& obj = f.slots[p.recvSlot];
  auto* k = static_cast<const XSlot*>(p.args[0]);
  const Value& key = f.slots[k->slot];
  const ast::NativeMethodCache& mc = a->Method;
  if (obj.IsUnbound() || key.IsUnbound() || mc.generation != BuiltinMethodsGeneration() ||
      mc.fn != g_direct[kDictGet] || !obj.Is(Kind::Dict)) [[unlikely]]
    return runDirect<kDictGet>(e, in, f);
  if (p.recvLine > 0) in.curLine = p.recvLine;
  if (k->line > 0) in.curLine = k->line;
  Value dflt;
  if (c->Args.size > 1) dflt = TRY(RunArgument(p.args[1], in, f));
  const Value* slot = TRY(obj.as<Dict>()->Lookup(key));
  return slot != nullptr ? *slot : dflt;
}

// `lst.append(x)` of a local list and a local item: both read where they
// stand (reading a local runs no code, so nothing can rebind them between
// the two reads) and the item copied straight into the list, with no
// handle held on the receiver and none made for the call's value. An
// unbound local or a receiver that fails the test takes runDirect's road
// from the start, which reads nothing twice.
Result<Value> runListAppendLocals(const CExpr* e, Interp& in, Frame& f) {
  auto* a = static_cast<const ast::Attribute*>(static_cast<const ast::Call*>(e->node)->Func);
  const CompiledArgs& p = static_cast<const XMethodCall*>(e)->parts;
  const Value& obj = f.slots[p.recvSlot];
  auto* k = static_cast<const XSlot*>(p.args[0]);
  const Value& item = f.slots[k->slot];
  const ast::NativeMethodCache& mc = a->Method;
  if (item.IsUnbound() || !obj.Is(Kind::List) || mc.generation != BuiltinMethodsGeneration() ||
      mc.fn != g_direct[kListAppend]) [[unlikely]]
    return runDirect<kListAppend>(e, in, f);
  if (p.recvLine > 0) in.curLine = p.recvLine;
  if (k->line > 0) in.curLine = k->line;
  obj.as<List>()->items.push_back(item);
  return Value();
}

}  // namespace

ExprFn DirectMethodHandler(const ast::NativeMethodCache& mc, uint32_t nargs, const CompiledArgs& p) {
  const CExpr* first = nargs > 0 ? p.args[0] : nullptr;
  if (mc.keyword || mc.generation != BuiltinMethodsGeneration()) return nullptr;
  auto fn = [](const char* type, const char* name) {
    return reinterpret_cast<void (*)()>(FindBuiltinMethod(type, name));
  };
  g_direct[kListAppend] = fn("list", "append");
  g_direct[kSetAdd] = fn("set", "add");
  g_direct[kDictGet] = fn("dict", "get");
  g_direct[kDictPop] = fn("dict", "pop");
  if (mc.fn == nullptr) return nullptr;
  if (mc.fn == g_direct[kListAppend] && nargs == 1)
    return p.recvSlot >= 0 && first->run == kSlotHandler ? runListAppendLocals : runDirect<kListAppend>;
  if (mc.fn == g_direct[kSetAdd] && nargs == 1) return runDirect<kSetAdd>;
  if (mc.fn == g_direct[kDictGet] && (nargs == 1 || nargs == 2)) {
    const CExpr* const* items;
    uint32_t k;
    if (TupleDisplayItems(first, items, k) && k <= kMaxKeyItems) return runDictGetTupleKey;
    if (p.recvSlot >= 0 && first->run == kSlotHandler && (nargs == 1 || InertExpr(p.args[1]))) return runDictGetLocals;
    return runDirect<kDictGet>;
  }
  if (mc.fn == g_direct[kDictPop] && (nargs == 1 || nargs == 2)) return runDirect<kDictPop>;
  return nullptr;
}

}  // namespace eval
