// Statements of compiled function bodies (compiled.h): each handler runs
// the statement prologue and then what the tree walker's case for its
// statement does (exec.cpp, subscript.cpp); other statements go to the
// tree walker whole, prologue included.
#include <optional>

#include "eval/compiled.h"
#include "eval/compile_cond.h"
#include "eval/trystmt.h"
#include "eval/fieldsite.h"
#include "eval/float_expr.h"
#include "eval/forloop.h"
#include "eval/namesite.h"
#include "eval/raise.h"
#include "object/operators/binary.h"
#include "object/operators/equality.h"
#include "object/operators/inplace.h"
#include "object/iteration/iter.h"
#include "object/containers/subscript.h"
#include "object/operators/truth.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/functions/builtin.h"
#include "object/text/str.h"

namespace eval {

using namespace object;
using token::Type;

namespace {

// ---- assignment targets ----

// Binds a value; false with the error parked.
struct CTarget;
using TargetFn = bool (*)(const CTarget*, Interp&, Frame&, Value);
struct CTarget {
  TargetFn run;
  const ast::Expr* node;
};

struct TSlot : CTarget {
  int32_t slot;
};
struct TAttr : CTarget {
  const CExpr* obj;
};
struct TIndex : CTarget {
  const CExpr* obj;
  const CExpr* key;
};
struct TUnpack : CTarget {
  const CTarget* const* items;
  uint32_t n;
};
// Targets that are all plain locals: the slots, left to right.
struct TUnpackSlots : CTarget {
  const int32_t* slots;
  uint32_t n;
};

bool parked(Interp& in, Error e) {
  Park(in, std::move(e));
  return false;
}

bool bindSlot(const CTarget* t, Interp&, Frame& f, Value v) {
  f.slots[static_cast<const TSlot*>(t)->slot] = std::move(v);
  return true;
}

// A name of a cell namespace, this call's (a captured local) or an
// enclosing call's (nonlocal): its cell cache answers inline, as storeName
// would try first; storeName does everything else.
bool bindCellName(const CTarget* t, Interp& in, Frame& f, Value v) {
  auto* n = static_cast<const ast::Name*>(t->node);
  if (f.code != nullptr) {
    if (Value* p = CachedCell(n, n->Res == scope::kCell ? f.env : f.closure)) {
      *p = std::move(v);
      return true;
    }
  }
  Status s = in.storeName(n, n->Id, std::move(v), f);
  return s.ok() || parked(in, s.take_error());
}

bool bindWalk(const CTarget* t, Interp& in, Frame& f, Value v) {
  Status s = in.assign(t->node, std::move(v), f);
  return s.ok() || parked(in, s.take_error());
}

bool bindAttr(const CTarget* t, Interp& in, Frame& f, Value v) {
  auto obj = RunExpr(static_cast<const TAttr*>(t)->obj, in, f);
  if (obj.is_error()) return parked(in, obj.take_error());
  if (CachedFieldWrite(static_cast<const ast::Attribute*>(t->node), obj.value(), v)) return true;
  Status s = in.writeAttribute(static_cast<const ast::Attribute*>(t->node), obj.value(), std::move(v));
  return s.ok() || parked(in, s.take_error());
}

// `name.attr = v` of a local: the slot's value is used where it is (a
// cached field store runs no script code that could rebind it); the full
// store takes a copy.
bool bindSlotAttr(const CTarget* t, Interp& in, Frame& f, Value v) {
  auto* at = static_cast<const ast::Attribute*>(t->node);
  auto* on = static_cast<const ast::Name*>(at->Value);
  if (on->Line > 0) in.curLine = on->Line;
  const Value& obj = f.slots[on->Res];
  if (CachedFieldWrite(at, obj, v)) return true;
  if (obj.IsUnbound()) [[unlikely]]
    return parked(in, in.unboundLocal(on->Id));
  Value held = obj;
  Status s = in.writeAttribute(at, held, std::move(v));
  return s.ok() || parked(in, s.take_error());
}

// An exact dict or a list at an int position in range takes v moved in;
// null for anything else (the caller takes SetItem). The dict's store may
// run a key's __hash__ or __eq__, which cannot rebind the caller's locals:
// obj and key may be slots read in place.
std::optional<Status> storeExact(const Value& obj, const Value& key, Value& v) {
  if (auto* d = obj.dyn<object::Dict>()) return d->SetKeptKey(key, std::move(v));
  if (auto* l = obj.dyn<object::List>(); l && key.IsSmallInt()) {
    int64_t i = key.AsSmallInt();
    const int64_t n = int64_t(l->items.size());
    if (i < 0) i += n;
    if (i >= 0 && i < n) {
      l->items[size_t(i)] = std::move(v);
      return Ok();
    }
  }
  return std::nullopt;
}

bool bindIndex(const CTarget* t, Interp& in, Frame& f, Value v) {
  auto* x = static_cast<const TIndex*>(t);
  auto obj = RunExpr(x->obj, in, f);
  if (obj.is_error()) return parked(in, obj.take_error());
  auto key = RunExpr(x->key, in, f);
  if (key.is_error()) return parked(in, key.take_error());
  std::optional<Status> done = storeExact(obj.value(), key.value(), v);
  Status s = done ? std::move(*done) : SetItem(obj.value(), key.value(), v);
  return s.ok() || parked(in, s.take_error());
}

// `a[i] = v` of a local `a` and a local `i` (the node's names give the
// slots): both read where they are, an exact dict or a list at an int
// position in range takes the value in place, anything else goes to
// SetItem with copies.
bool bindIndexSlots(const CTarget* t, Interp& in, Frame& f, Value v) {
  auto* ix = static_cast<const ast::Index*>(t->node);
  auto* on = static_cast<const ast::Name*>(ix->Value);
  auto* kn = static_cast<const ast::Name*>(ix->Index);
  if (on->Line > 0) in.curLine = on->Line;
  const Value& obj = f.slots[on->Res];
  if (obj.IsUnbound()) [[unlikely]]
    return parked(in, in.unboundLocal(on->Id));
  if (kn->Line > 0) in.curLine = kn->Line;
  const Value& key = f.slots[kn->Res];
  if (key.IsUnbound()) [[unlikely]]
    return parked(in, in.unboundLocal(kn->Id));
  if (std::optional<Status> done = storeExact(obj, key, v)) return done->ok() || parked(in, done->take_error());
  Value held = obj, heldKey = key;
  Status s = SetItem(held, heldKey, v);
  return s.ok() || parked(in, s.take_error());
}

// A plain local of the running call (a slot), as compileTarget binds one.
bool isSlotName(const ast::Expr* e) {
  auto* n = ast::Dyn<const ast::Name>(e);
  return n != nullptr && n->Temp == 0 && n->Res >= 0;
}

// Targets without a starred one: a tuple of the right length unpacks
// without a copy (it cannot change while its items are assigned).
constexpr uint32_t kInlineUnpack = 8;

bool bindUnpack(const CTarget* t, Interp& in, Frame& f, Value v) {
  auto* x = static_cast<const TUnpack*>(t);
  if (auto* tu = v.dyn<Tuple>(); tu != nullptr && tu->items().size() == x->n) {
    for (uint32_t i = 0; i < x->n; i++)
      if (!x->items[i]->run(x->items[i], in, f, tu->items()[i])) return false;
    return true;
  }
  // A list of the right length, as `a, b, c = line.split(",")` makes: its
  // items are taken before any is bound, since a binding may change it.
  if (auto* l = v.dyn<object::List>(); l != nullptr && l->items.size() == x->n && x->n <= kInlineUnpack) {
    Value held[kInlineUnpack];
    for (uint32_t i = 0; i < x->n; i++) held[i] = l->items[i];
    for (uint32_t i = 0; i < x->n; i++)
      if (!x->items[i]->run(x->items[i], in, f, std::move(held[i]))) return false;
    return true;
  }
  auto vals = Unpack(v, int64_t(x->n));
  if (vals.is_error()) return parked(in, vals.take_error());
  for (uint32_t i = 0; i < x->n; i++)
    if (!x->items[i]->run(x->items[i], in, f, std::move(vals.value()[i]))) return false;
  return true;
}

// All targets locals: a tuple or list of the right length goes straight
// into the slots, one copy an item. A slot store runs no script code
// (dropping the old value only frees it), so the list cannot change during
// the pass, and v keeps it alive when a target is the name it came from.
bool bindUnpackSlots(const CTarget* t, Interp& in, Frame& f, Value v) {
  auto* x = static_cast<const TUnpackSlots*>(t);
  const Value* items = nullptr;
  if (auto* tu = v.dyn<Tuple>(); tu != nullptr && tu->size() == x->n)
    items = tu->items().data();
  else if (auto* l = v.dyn<object::List>(); l != nullptr && l->items.size() == x->n)
    items = l->items.data();
  if (items != nullptr) {
    for (uint32_t i = 0; i < x->n; i++) f.slots[x->slots[i]] = items[i];
    return true;
  }
  auto vals = Unpack(v, int64_t(x->n));
  if (vals.is_error()) return parked(in, vals.take_error());
  for (uint32_t i = 0; i < x->n; i++) f.slots[x->slots[i]] = std::move(vals.value()[i]);
  return true;
}

template <class T>
T* makeTarget(ast::Arena& a, TargetFn fn, const ast::Expr* node) {
  T* t = a.New<T>();
  t->run = fn;
  t->node = node;
  return t;
}

const CTarget* compileTarget(ast::Arena& a, const ast::Expr* e) {
  switch (e->kind) {
    case ast::ExprKind::Name: {
      auto* n = static_cast<const ast::Name*>(e);
      if (n->Temp == 0 && n->Res >= 0) {
        auto* t = makeTarget<TSlot>(a, bindSlot, e);
        t->slot = n->Res;
        return t;
      }
      if (n->Temp == 0 && (n->Res == scope::kCell || scope::FuncScope::Resolve(n) == scope::kFree))
        return makeTarget<CTarget>(a, bindCellName, e);
      break;
    }
    case ast::ExprKind::Attribute: {
      if (isSlotName(static_cast<const ast::Attribute*>(e)->Value) && !e->pauses)
        return makeTarget<CTarget>(a, bindSlotAttr, e);
      auto* t = makeTarget<TAttr>(a, bindAttr, e);
      t->obj = CompileExpr(a, static_cast<const ast::Attribute*>(e)->Value);
      return t;
    }
    case ast::ExprKind::Index: {
      auto* ix = static_cast<const ast::Index*>(e);
      if (isSlotName(ix->Value) && isSlotName(ix->Index) && !e->pauses) return makeTarget<CTarget>(a, bindIndexSlots, e);
      auto* t = makeTarget<TIndex>(a, bindIndex, e);
      t->obj = CompileExpr(a, ix->Value);
      t->key = CompileExpr(a, ix->Index);
      return t;
    }
    case ast::ExprKind::TupleLit:
    case ast::ExprKind::ListLit: {
      const ast::Exprs& elts = e->kind == ast::ExprKind::TupleLit ? static_cast<const ast::TupleLit*>(e)->Elts
                                                                   : static_cast<const ast::ListLit*>(e)->Elts;
      for (const ast::Expr* el : elts)
        if (ast::Is<ast::Starred>(el)) return makeTarget<CTarget>(a, bindWalk, e);
      bool allSlots = elts.size > 0;
      for (const ast::Expr* el : elts) allSlots = allSlots && isSlotName(el);
      if (allSlots) {
        auto* t = makeTarget<TUnpackSlots>(a, bindUnpackSlots, e);
        auto* slots = static_cast<int32_t*>(a.Allocate(sizeof(int32_t) * elts.size, alignof(int32_t)));
        for (uint32_t i = 0; i < elts.size; i++) slots[i] = static_cast<const ast::Name*>(elts[i])->Res;
        t->slots = slots;
        t->n = elts.size;
        return t;
      }
      auto* t = makeTarget<TUnpack>(a, bindUnpack, e);
      auto** items = static_cast<const CTarget**>(a.Allocate(sizeof(CTarget*) * (elts.size ? elts.size : 1), alignof(CTarget*)));
      for (uint32_t i = 0; i < elts.size; i++) items[i] = compileTarget(a, elts[i]);
      t->items = items;
      t->n = elts.size;
      return t;
    }
    default: break;
  }
  return makeTarget<CTarget>(a, bindWalk, e);
}

// ---- statements ----

struct SExpr : CStmt {
  const CExpr* x;
};
struct SAssign : CStmt {
  const CExpr* value;
  const CTarget* target;
};
// `x = value` into a local slot.
struct SAssignSlot : CStmt {
  const CExpr* value;
  int32_t slot;
};
// `x = arithmetic` into a local, the value with a float form.
struct SAssignFloat : CStmt {
  const FloatExpr* fx;
  const CExpr* general;
  int32_t slot;
};
// `a, b = x, y` (and `a[i], a[j] = a[j], a[i]`): a display of as many
// items as the unpacking has targets, with no starred item on either side.
struct SAssignParallel : CStmt {
  const CExpr* const* values;
  const CTarget* const* targets;
  uint32_t n;
};
inline constexpr uint32_t kMaxParallel = 8;
// `a = b = value`: the value, then each target left to right; `marks`
// holds the lowering's statements (the value's first, then one a target)
// for the lines and positions an error reports.
struct SAssignChain : CStmt {
  const CExpr* value;
  const CTarget* const* targets;
  const ast::Stmt* const* marks;
  uint32_t n;
};
struct SAugSlot : CStmt {
  const CExpr* value;
  int32_t slot;
  int32_t line;  // the target name's line
  int64_t op;
};
// `n += k` or `n -= k` of a local and an int literal: the signed step.
struct SAugSlotInt : SAugSlot {
  int64_t step;
};
struct SAugName : CStmt {
  const CExpr* name;
  const CTarget* target;
  const CExpr* value;
  int64_t op;
};
struct SAugAttr : CStmt {
  const CExpr* obj;
  const CExpr* value;
  int64_t op;
  const FloatExpr* fast;  // the float form, when the object is a local
};
struct SAugIndex : CStmt {
  const CExpr* obj;
  const CExpr* key;
  const CExpr* value;
  int64_t op;
};
struct SRaise : CStmt {
  const CExpr* exc;    // null for a bare raise
  const CExpr* cause;  // null without `from`
};
struct SIf : CStmt {
  const CExpr* cond;
  const CCond* test;  // cond as a branch (if and while)
  CBlock body, orelse;
};
// `if x is None:` or `if x is not None:` of a local slot.
struct SIfNone : SIf {
  int32_t slot, line;
  bool negated;
};
struct SFor : CStmt {
  const CExpr* iter;
  const CTarget* target;
  const CTarget* first;  // a target of two plain names: each of them
  const CTarget* second;
  CBlock body, orelse;
  // An iterable `NAME(a[, b[, c]])` (runForCall): the callee and arguments.
  const CExpr* callee = nullptr;
  const CExpr* const* args = nullptr;
  uint32_t n = 0;
};
inline constexpr uint32_t kMaxRangeArgs = 3;
struct SBlock : CStmt {
  CBlock body;
};
struct STry : CStmt {
  CBlock body, orelse, final;
  const CExpr* const* types;  // per handler; null for a bare except
  const CBlock* handlers;
  // Per handler, the slot its name binds (found at its first binding), or
  // kNoSlot when the name lives in a namespace.
  int32_t* bindSlots;
};
constexpr int32_t kNoSlot = -1, kUnresolved = -2;

// The statement prologue: one tick of the run bound, whose slow path runs
// the weak-reference callbacks due and enforces the step limit and the
// bound, then the line records (the frame's position is the node, read
// when a traceback needs it). The slow path marks the statement itself, so
// a handler's fast path keeps nothing across its call.
[[gnu::noinline, gnu::cold]] bool statementStop(const CStmt* s, Interp& in) {
  auto st = Interp::StatementCheck();
  if (st.is_error()) {
    Park(in, st.take_error());
    return false;
  }
  in.markStatement(s->node);
  return true;
}

[[gnu::always_inline]] inline bool enter(const CStmt* s, Interp& in) {
  if (--object::gBound.countdown < 0) [[unlikely]]
    return statementStop(s, in);
  in.markStatement(s->node);
  return true;
}

inline Flow truth(Interp& in, Result<Value> c, bool& t) {
  if (c.is_error()) return Park(in, c.take_error());
  const Value& v = c.value();
  if (v.IsBool()) {
    t = v.AsBool();
    return Flow::Normal;
  }
  auto r = TruthyErr(v);
  if (r.is_error()) return Park(in, r.take_error());
  t = r.value();
  return Flow::Normal;
}

Flow runWalk(const CStmt* s, Interp& in, Frame& f) {
  auto r = in.exec(s->node, f);
  if (r.is_error()) return Park(in, r.take_error());
  return Flow(uint8_t(r.value()));
}

// A compiled block's outcome as the try statement's rules take it.
Result<Ctl> blockOutcome(const CBlock& b, Interp& in, Frame& f) {
  Flow r = RunBlock(b, in, f);
  if (r == Flow::Error) return TakeParked(in);
  return Ctl(uint8_t(r));
}

struct CompiledTry {
  Interp& in;
  Frame& f;
  const STry* x;

  Result<Ctl> Body() { return blockOutcome(x->body, in, f); }
  Result<Ctl> Orelse() { return blockOutcome(x->orelse, in, f); }
  Result<Ctl> Final() { return blockOutcome(x->final, in, f); }
  Result<Ctl> Handler(size_t i) { return blockOutcome(x->handlers[i], in, f); }
  Result<Value> HandlerType(size_t i) { return RunExpr(x->types[i], in, f); }
  // As Interp::bindLocal, with the name's slot looked up once per handler.
  void Bind(size_t i, const Value& exc) {
    std::string_view name = static_cast<const ast::Try*>(x->node)->Handlers[i].Name;
    int32_t& slot = x->bindSlots[i];
    if (slot == kUnresolved) {
      slot = kNoSlot;
      if (f.code != nullptr && ast::TempNumber(name) <= 0) {
        const scope::FuncScope& sc = f.code->Scope();
        if (!(sc.hasCells && sc.cells.count(name))) slot = sc.SlotOf(name);
      }
    }
    if (slot >= 0) f.slots[slot] = exc;
    else in.bindLocal(name, exc, f);
  }
};

// A body that raises nothing, in a statement without a finally block, ends
// it here: its outcome, or the else block's after a normal end, as
// FinishTry would give them. Everything else is FinishTry's.
[[gnu::noinline]] Flow finishTry(const STry* x, Interp& in, Frame& f, Result<Ctl> pending) {
  CompiledTry blocks{in, f, x};
  auto r = FinishTry(in, f, static_cast<const ast::Try*>(x->node), blocks, std::move(pending));
  if (r.is_error()) return Park(in, r.take_error());
  return Flow(uint8_t(r.value()));
}

// The body raised: the handlers' part, out of line.
[[gnu::noinline]] Flow tryRaised(const STry* x, Interp& in, Frame& f) { return finishTry(x, in, f, TakeParked(in)); }

Flow runTryFinally(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const STry*>(s);
  return finishTry(x, in, f, CatchingAllocFailure(in, [&] { return blockOutcome(x->body, in, f); }));
}

// No finally block (chosen when compiled, as whether there is an else
// block): the common outcome, a normal end, is decided here.
template <bool HasElse>
Flow runTry(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const STry*>(s);
  Flow r = CatchingAllocFailure(in, [&] { return RunBlock(x->body, in, f); });
  if (r == Flow::Normal) [[likely]] {
    if constexpr (HasElse) return RunBlock(x->orelse, in, f);
    return r;
  }
  if (r == Flow::Error) return tryRaised(x, in, f);
  return r;
}

Flow runExpr(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto v = RunExpr(static_cast<const SExpr*>(s)->x, in, f);
  if (v.is_error()) return Park(in, v.take_error());
  // The value is dropped here, as the language drops it: only a run's
  // top-level statements report theirs (Interp::Run).
  return Flow::Normal;
}

Flow runAssign(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SAssign*>(s);
  auto v = RunExpr(x->value, in, f);
  if (v.is_error()) return Park(in, v.take_error());
  return x->target->run(x->target, in, f, v.take_value()) ? Flow::Normal : Flow::Error;
}

// The commonest statement: the value stored where bindSlot stores it,
// with no call through the target.
Flow runAssignSlot(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SAssignSlot*>(s);
  auto v = RunExpr(x->value, in, f);
  if (v.is_error()) return Park(in, v.take_error());
  f.slots[x->slot] = v.take_value();
  return Flow::Normal;
}

// The store of runAssignSlotAttr once its value is made.
[[gnu::always_inline]] inline Flow storeSlotAttr(const SAssign* x, Interp& in, Frame& f, Value& v) {
  auto* at = static_cast<const ast::Attribute*>(x->target->node);
  auto* on = static_cast<const ast::Name*>(at->Value);
  if (on->Line > 0) in.curLine = on->Line;
  if (CachedFieldWrite(at, f.slots[on->Res], v)) return Flow::Normal;
  return bindSlotAttr(x->target, in, f, std::move(v)) ? Flow::Normal : Flow::Error;
}

// `name.attr = value` of a local whose site cache answers: the field
// stored here, with no call through the target; a miss takes the target's
// full store (bindSlotAttr). A bound local value (`st.at = i`) is copied
// from its slot with no call.
Flow runAssignSlotAttr(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SAssign*>(s);
  if (x->value->run == kSlotHandler) {
    auto* vx = static_cast<const XSlot*>(x->value);
    if (!f.slots[vx->slot].IsUnbound()) [[likely]] {
      if (vx->line > 0) in.curLine = vx->line;
      Value v = f.slots[vx->slot];
      return storeSlotAttr(x, in, f, v);
    }
  }
  auto v = RunExpr(x->value, in, f);
  if (v.is_error()) return Park(in, v.take_error());
  return storeSlotAttr(x, in, f, v.value());
}

// `a[k] = value` of locals `a` and `k`, `a` an exact dict or a list at an
// int position in range: the store made here, with no call through the
// target; anything else takes the target's (bindIndexSlots), which reads
// both names again.
Flow runAssignItemSlots(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SAssign*>(s);
  auto v = RunExpr(x->value, in, f);
  if (v.is_error()) return Park(in, v.take_error());
  auto* ix = static_cast<const ast::Index*>(x->target->node);
  auto* on = static_cast<const ast::Name*>(ix->Value);
  auto* kn = static_cast<const ast::Name*>(ix->Index);
  const Value& obj = f.slots[on->Res];
  const Value& key = f.slots[kn->Res];
  if (!obj.IsHeap() || key.IsUnbound()) [[unlikely]]
    return bindIndexSlots(x->target, in, f, v.take_value()) ? Flow::Normal : Flow::Error;
  if (on->Line > 0) in.curLine = on->Line;
  if (kn->Line > 0) in.curLine = kn->Line;
  if (auto* d = obj.dyn<object::Dict>()) {
    Status st = d->SetKeptKey(key, std::move(v.value()));
    return st.ok() ? Flow::Normal : Park(in, st.take_error());
  }
  if (auto* l = obj.dyn<object::List>(); l && key.IsSmallInt()) {
    int64_t i = key.AsSmallInt();
    const int64_t n = int64_t(l->items.size());
    if (i < 0) i += n;
    if (i >= 0 && i < n) {
      l->items[size_t(i)] = std::move(v.value());
      return Flow::Normal;
    }
  }
  return bindIndexSlots(x->target, in, f, v.take_value()) ? Flow::Normal : Flow::Error;
}

// The double goes straight into the slot; a miss runs the ordinary handler.
Flow runAssignFloat(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SAssignFloat*>(s);
  double d;
  if (RunFloatExpr(x->fx, in, f, d)) {
    f.slots[x->slot] = Value::Float(d);
    return Flow::Normal;
  }
  auto v = RunExpr(x->general, in, f);
  if (v.is_error()) return Park(in, v.take_error());
  f.slots[x->slot] = v.take_value();
  return Flow::Normal;
}

// Every value is evaluated before the first target is bound, left to right
// on both sides, as through the tuple; the tuple itself is never made.
Flow runAssignParallel(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SAssignParallel*>(s);
  // Only the values made are constructed and destroyed.
  struct Made {
    Value* vals;
    uint32_t n = 0;
    ~Made() {
      for (uint32_t i = 0; i < n; i++) vals[i].~Value();
    }
  };
  alignas(Value) unsigned char room[sizeof(Value) * kMaxParallel];
  Made made{reinterpret_cast<Value*>(room)};
  for (uint32_t i = 0; i < x->n; i++) {
    auto v = RunExpr(x->values[i], in, f);
    if (v.is_error()) return Park(in, v.take_error());
    new (&made.vals[made.n++]) Value(v.take_value());
  }
  for (uint32_t i = 0; i < x->n; i++)
    if (!x->targets[i]->run(x->targets[i], in, f, std::move(made.vals[i]))) return Flow::Error;
  return Flow::Normal;
}

// The value is held here, not in a frame temporary: no statement between
// its evaluation and the last binding can pause (compileChain).
Flow runAssignChain(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SAssignChain*>(s);
  in.markStatement(x->marks[0]);
  auto v = RunExpr(x->value, in, f);
  if (v.is_error()) return Park(in, v.take_error());
  for (uint32_t i = 0; i < x->n; i++) {
    in.markStatement(x->marks[i + 1]);
    if (!x->targets[i]->run(x->targets[i], in, f, i + 1 == x->n ? v.take_value() : v.value())) return Flow::Error;
  }
  return Flow::Normal;
}

// x += v on a local slot: inline values combine by the plain operator.
Flow augSlot(const SAugSlot* x, Interp& in, Frame& f) {
  const CStmt* s = x;
  if (x->line > 0) in.curLine = x->line;
  Value& place = f.slots[x->slot];
  if (place.IsUnbound()) [[unlikely]]
    return Park(in, in.unboundLocal(static_cast<const ast::Name*>(static_cast<const ast::AugAssign*>(s->node)->Target)->Id));
  Value cur = place;
  auto rhs = RunExpr(x->value, in, f);
  if (rhs.is_error()) return Park(in, rhs.take_error());
  if (!cur.IsHeap()) {
    auto r = Binary(x->op, cur, rhs.value());
    if (r.is_error()) return Park(in, r.take_error());
    f.slots[x->slot] = r.take_value();
    return Flow::Normal;
  }
  // The slot lets go of the value while it is combined, so a text held
  // nowhere else can grow in place; a failure puts it back. (The right side
  // may have rebound the name: then the slot keeps its new value.)
  Value& slot = f.slots[x->slot];
  const bool released = slot.Identical(cur);
  if (released) slot = Value::Unbound();
  auto r = InplaceBinary(x->op, cur, rhs.value());
  if (r.is_error()) {
    if (released) slot = std::move(cur);
    return Park(in, r.take_error());
  }
  f.slots[x->slot] = r.take_value();
  return Flow::Normal;
}

Flow runAugSlot(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  return augSlot(static_cast<const SAugSlot*>(s), in, f);
}

// A counter's step (`n += 1`): an int64 that stays one is stepped where it
// stands; any other value (an overflow, a float, a str) takes augSlot.
Flow runAugSlotInt(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SAugSlotInt*>(s);
  Value& place = f.slots[x->slot];
  int64_t r;
  if (place.IsSmallInt() && !__builtin_add_overflow(place.AsSmallInt(), x->step, &r)) {
    if (x->line > 0) in.curLine = x->line;
    place = Value::Int(r);
    return Flow::Normal;
  }
  return augSlot(x, in, f);
}

// Inline values have no in-place forms: the plain operator combines them.
Result<Value> combineAugmented(int64_t op, const Value& cur, const Value& rhs) {
  return cur.IsHeap() ? InplaceBinary(op, cur, rhs) : Binary(op, cur, rhs);
}

// x += v on any other name: read, combine, store back through the
// name's own binding rules.
Flow runAugName(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SAugName*>(s);
  auto cur = RunExpr(x->name, in, f);
  if (cur.is_error()) return Park(in, cur.take_error());
  auto rhs = RunExpr(x->value, in, f);
  if (rhs.is_error()) return Park(in, rhs.take_error());
  auto r = combineAugmented(x->op, cur.value(), rhs.value());
  if (r.is_error()) return Park(in, r.take_error());
  return x->target->run(x->target, in, f, r.take_value()) ? Flow::Normal : Flow::Error;
}

// The general read, combine and store, out of line: the float form's hit
// then pays no frame for it.
[[gnu::noinline]] Flow augAttrGeneral(const SAugAttr* x, const CStmt* s, Interp& in, Frame& f) {
  auto* at = static_cast<const ast::Attribute*>(static_cast<const ast::AugAssign*>(s->node)->Target);
  auto obj = RunExpr(x->obj, in, f);
  if (obj.is_error()) return Park(in, obj.take_error());
  const Value* field = CachedFieldRead(at, obj.value());
  auto cur = field ? Result<Value>(*field) : in.readAttribute(at, obj.value());
  if (cur.is_error()) return Park(in, cur.take_error());
  auto rhs = RunExpr(x->value, in, f);
  if (rhs.is_error()) return Park(in, rhs.take_error());
  auto r = combineAugmented(x->op, cur.value(), rhs.value());
  if (r.is_error()) return Park(in, r.take_error());
  if (CachedFieldWrite(at, obj.value(), r.value())) return Flow::Normal;
  Status st = in.writeAttribute(at, obj.value(), r.take_value());
  if (st.is_error()) return Park(in, st.take_error());
  return Flow::Normal;
}

Flow runAugAttr(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SAugAttr*>(s);
  if (x->fast != nullptr && RunFloatAug(x->fast, in, f)) return Flow::Normal;
  return augAttrGeneral(x, s, in, f);
}

// x[k] += v: the object and the key are evaluated once, the item read,
// combined and stored back under the same key.
Flow runAugIndex(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SAugIndex*>(s);
  auto obj = RunExpr(x->obj, in, f);
  if (obj.is_error()) return Park(in, obj.take_error());
  auto key = RunExpr(x->key, in, f);
  if (key.is_error()) return Park(in, key.take_error());
  auto cur = object::Index(obj.value(), key.value());
  if (cur.is_error()) return Park(in, cur.take_error());
  auto rhs = RunExpr(x->value, in, f);
  if (rhs.is_error()) return Park(in, rhs.take_error());
  auto r = combineAugmented(x->op, cur.value(), rhs.value());
  if (r.is_error()) return Park(in, r.take_error());
  Status st = SetItem(obj.value(), key.value(), r.value());
  if (st.is_error()) return Park(in, st.take_error());
  return Flow::Normal;
}

Flow runRaise(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SRaise*>(s);
  Value cause;
  if (x->cause != nullptr) {
    auto c = RunExpr(x->cause, in, f);
    if (c.is_error()) return Park(in, c.take_error());
    auto checked = RaiseCause(c.value());
    if (checked.is_error()) return Park(in, checked.take_error());
    cause = checked.take_value();
  }
  if (x->exc == nullptr) {
    if (in.curExc.IsNone()) return Park(in, Err("RuntimeError", "No active exception to re-raise"));
    return Park(in, object::Raise(in.curExc));
  }
  auto exc = RunExpr(x->exc, in, f);
  if (exc.is_error()) return Park(in, exc.take_error());
  return Park(in, RaiseEvaluated(in, exc.take_value(), x->cause != nullptr, std::move(cause)));
}

Flow runReturn(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  if (const CExpr* x = static_cast<const SExpr*>(s)->x) {
    // Most functions end returning a local: read in place.
    auto v = RunArgument(x, in, f);
    if (v.is_error()) return Park(in, v.take_error());
    f.ret = v.take_value();
  } else {
    f.ret = Value();
  }
  return Flow::Return;
}

Flow runIf(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SIf*>(s);
  Truth t = RunCond(x->test, in, f);
  if (t == Truth::Error) return Flow::Error;
  return RunBlock(t == Truth::True ? x->body : x->orelse, in, f);
}

// The local's tag is tested where it stands; an unbound local takes the
// condition's own read, which reports it.
Flow runIfNone(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SIfNone*>(s);
  const Value& v = f.slots[x->slot];
  bool t = false;
  if (v.IsUnbound()) [[unlikely]] {
    if (truth(in, RunExpr(x->cond, in, f), t) == Flow::Error) return Flow::Error;
  } else {
    if (x->line > 0) in.curLine = x->line;
    t = v.IsNone() != x->negated;
  }
  return RunBlock(t ? x->body : x->orelse, in, f);
}

Flow runWhile(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SIf*>(s);
  for (;;) {
    Truth t = RunCond(x->test, in, f);
    if (t == Truth::Error) return Flow::Error;
    if (t == Truth::False) break;
    Flow c = RunLoopBody(x->body, in, f);
    if (c == Flow::Return || c == Flow::Error) return c;
    if (c == Flow::Break) return Flow::Normal;
    in.markStatement(s->node);
  }
  return RunBlock(x->orelse, in, f);
}

// The compiled for statement's body, for ForEach.
struct CompiledFor {
  Interp& in;
  Frame& f;
  const SFor* x;

  Flow body() {
    Flow c = RunLoopBody(x->body, in, f);
    if (c == Flow::Continue || c == Flow::Normal) {
      in.markStatement(x->node);
      return Flow::Normal;
    }
    return c;
  }
  // A local target is stored here, as bindSlot stores it. The values come
  // by reference from the loop's own, so each goes into its slot with no
  // copy between.
  bool bind(const CTarget* t, Value&& v) {
    if (t->run == bindSlot) {
      f.slots[static_cast<const TSlot*>(t)->slot] = std::move(v);
      return true;
    }
    return t->run(t, in, f, std::move(v));
  }
  Flow Item(Value&& v) {
    if (!bind(x->target, std::move(v))) return Flow::Error;
    return body();
  }
  bool Pair() const { return x->first != nullptr; }
  Flow Items(Value&& k, Value&& v) {
    if (!bind(x->first, std::move(k))) return Flow::Error;
    if (!bind(x->second, std::move(v))) return Flow::Error;
    return body();
  }
};

// The loop over an iterable already evaluated, then its else block.
Flow forOver(const SFor* x, Interp& in, Frame& f, Value it) {
  FiberGenerator::StackRoot keepIt(f.gen, &it);
  CompiledFor body{in, f, x};
  Flow r = ForEach(in, f, it, body);
  if (r == Flow::Break) return Flow::Normal;
  if (r != Flow::Normal) return r;
  return RunBlock(x->orelse, in, f);
}

Flow runFor(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SFor*>(s);
  auto itr = RunExpr(x->iter, in, f);
  if (itr.is_error()) return Park(in, itr.take_error());
  return forOver(x, in, f, itr.take_value());
}

// `for v in range(...)`: when the callee is the builtin range and the
// arguments are int64 ints with a step other than 0, the loop counts
// without making the range; anything else is called as usual (range
// itself reports bad arguments) and its result iterated.
Flow runForCall(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* x = static_cast<const SFor*>(s);
  static const Obj* const range = BuiltinValue("range").obj();
  Value it;
  {
    auto fn = RunExpr(x->callee, in, f);
    if (fn.is_error()) return Park(in, fn.take_error());
    Value args[kMaxRangeArgs];
    bool ints = true;
    for (uint32_t i = 0; i < x->n; i++) {
      auto v = RunExpr(x->args[i], in, f);
      if (v.is_error()) return Park(in, v.take_error());
      args[i] = v.take_value();
      ints = ints && args[i].IsSmallInt();
    }
    if (ints && fn.value().IsHeap() && fn.value().obj() == range) {
      int64_t start = 0, stop, step = 1;
      if (x->n == 1) {
        stop = args[0].AsSmallInt();
      } else {
        start = args[0].AsSmallInt();
        stop = args[1].AsSmallInt();
        if (x->n == 3) step = args[2].AsSmallInt();
      }
      if (step != 0) {
        CompiledFor body{in, f, x};
        Flow r = ForRange(start, Range::CountOf(start, stop, step), step, body);
        if (r == Flow::Break) return Flow::Normal;
        if (r != Flow::Normal) return r;
        return RunBlock(x->orelse, in, f);
      }
    }
    auto made = in.Call(fn.value(), Args(args, x->n), {});
    if (made.is_error()) return Park(in, made.take_error());
    it = made.take_value();
  }  // the callee and arguments are let go before the body can pause
  return forOver(x, in, f, std::move(it));
}

Flow runBreak(const CStmt* s, Interp& in, Frame&) { return enter(s, in) ? Flow::Break : Flow::Error; }
Flow runContinue(const CStmt* s, Interp& in, Frame&) { return enter(s, in) ? Flow::Continue : Flow::Error; }
Flow runPass(const CStmt* s, Interp& in, Frame&) { return enter(s, in) ? Flow::Normal : Flow::Error; }

// A def (its decorators are lowered around it): a new function of the
// node's code record, bound to its name.
Flow runFuncDef(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  auto* d = static_cast<const ast::FuncDef*>(s->node);
  auto fn = in.makeFunction(Interp::codeFor(d), f);
  if (fn.is_error()) return Park(in, fn.take_error());
  in.bindLocal(d->BindName(), fn.take_value(), f);
  return Flow::Normal;
}

// A lowering's block: its temporaries go when it is left in any way.
Flow runBlockStmt(const CStmt* s, Interp& in, Frame& f) {
  if (!enter(s, in)) return Flow::Error;
  Flow r = RunBlock(static_cast<const SBlock*>(s)->body, in, f);
  for (int32_t t : static_cast<const ast::Block*>(s->node)->Temps)
    if (size_t(t) < f.temps.size()) f.temps[t] = Value();
  return r;
}

// ---- the compiler ----

template <class T>
T* makeStmt(ast::Arena& a, StmtFn fn, const ast::Stmt* node) {
  T* s = a.New<T>();
  s->run = fn;
  s->node = node;
  return s;
}

const CStmt* compileAug(ast::Arena& a, const ast::AugAssign* s) {
  const int64_t op = int64_t(token::PlainOperator(s->Op));
  if (auto* n = ast::Dyn<const ast::Name>(s->Target); n && n->Temp == 0 && n->Res >= 0) {
    auto* lit = ast::Dyn<const ast::IntLit>(s->Value);
    const bool step = lit != nullptr && (op == int64_t(Type::Plus) || op == int64_t(Type::Minus));
    SAugSlot* x;
    if (step) {
      auto* xi = makeStmt<SAugSlotInt>(a, runAugSlotInt, s);
      xi->step = op == int64_t(Type::Plus) ? lit->Value : -lit->Value;
      x = xi;
    } else {
      x = makeStmt<SAugSlot>(a, runAugSlot, s);
    }
    x->value = CompileExpr(a, s->Value);
    x->slot = n->Res;
    x->line = n->Line;
    x->op = op;
    return x;
  }
  if (ast::Is<ast::Name>(s->Target)) {
    auto* x = makeStmt<SAugName>(a, runAugName, s);
    x->name = CompileExpr(a, s->Target);
    x->target = compileTarget(a, s->Target);
    x->value = CompileExpr(a, s->Value);
    x->op = op;
    return x;
  }
  if (auto* at = ast::Dyn<const ast::Attribute>(s->Target)) {
    auto* x = makeStmt<SAugAttr>(a, runAugAttr, s);
    x->obj = CompileExpr(a, at->Value);
    x->value = CompileExpr(a, s->Value);
    x->op = op;
    x->fast = CompileFloatAug(a, at, token::PlainOperator(s->Op), s->Value);
    return x;
  }
  if (auto* ix = ast::Dyn<const ast::Index>(s->Target)) {
    auto* x = makeStmt<SAugIndex>(a, runAugIndex, s);
    x->obj = CompileExpr(a, ix->Value);
    x->key = CompileExpr(a, ix->Index);
    x->value = CompileExpr(a, s->Value);
    x->op = op;
    return x;
  }
  return makeStmt<CStmt>(a, runWalk, s);
}

// Whether a statement that can pause a fiber-run body holds nothing on
// the C++ stack across the yield once its pausing expressions are walked
// whole: the loops and the try statement register what they hold with the
// generator, and the rest evaluate the pausing expression first.
bool compilesPaused(const ast::Stmt* s) {
  using ast::StmtKind;
  switch (s->kind) {
    case StmtKind::ExprStmt:
    case StmtKind::Return:
    case StmtKind::If:
    case StmtKind::While:
    case StmtKind::Block: return true;
    case StmtKind::Assign: return !static_cast<const ast::Assign*>(s)->Target->pauses;
    case StmtKind::For: return !static_cast<const ast::For*>(s)->Target->pauses;
    case StmtKind::Try: {
      auto* t = static_cast<const ast::Try*>(s);
      for (const ast::ExceptHandler& h : t->Handlers)
        if (h.Type != nullptr && h.Type->pauses) return false;
      return true;
    }
    default: return false;
  }
}

// A call that reads like range(...): a plain name with one to three
// positional arguments (whether it is range is seen when it runs).
bool rangeShaped(const ast::Call* c) {
  auto* n = ast::Dyn<const ast::Name>(c->Func);
  if (n == nullptr || n->Id != "range" || c->Keywords.size != 0) return false;
  if (c->Args.size == 0 || c->Args.size > kMaxRangeArgs) return false;
  for (const ast::Expr* e : c->Args)
    if (ast::Is<ast::Starred>(e)) return false;
  return true;
}

// The elements of a tuple or list display with no starred item, or null.
const ast::Exprs* plainDisplay(const ast::Expr* e) {
  const ast::Exprs* elts = nullptr;
  if (auto* t = ast::Dyn<const ast::TupleLit>(e)) elts = &t->Elts;
  else if (auto* l = ast::Dyn<const ast::ListLit>(e)) elts = &l->Elts;
  if (elts == nullptr) return nullptr;
  for (const ast::Expr* el : *elts)
    if (ast::Is<ast::Starred>(el)) return nullptr;
  return elts;
}

// A display assigned to an unpacking of its length. Not when the value can
// pause: its items would wait in this handler's locals, unseen by the
// collector, across the yield.
const CStmt* compileParallel(ast::Arena& a, const ast::Assign* as) {
  const ast::Exprs* targets = plainDisplay(as->Target);
  const ast::Exprs* values = plainDisplay(as->Value);
  if (targets == nullptr || values == nullptr || as->Value->pauses) return nullptr;
  if (targets->size != values->size || values->size == 0 || values->size > kMaxParallel) return nullptr;
  auto* x = makeStmt<SAssignParallel>(a, runAssignParallel, as);
  auto** vs = static_cast<const CExpr**>(a.Allocate(sizeof(CExpr*) * values->size, alignof(CExpr*)));
  auto** ts = static_cast<const CTarget**>(a.Allocate(sizeof(CTarget*) * values->size, alignof(CTarget*)));
  for (uint32_t i = 0; i < values->size; i++) {
    vs[i] = CompileExpr(a, (*values)[i]);
    ts[i] = compileTarget(a, (*targets)[i]);
  }
  x->values = vs;
  x->targets = ts;
  x->n = values->size;
  return x;
}

// The block a chained assignment is lowered to (its temporary set from the
// value, then each target set from the temporary), when nothing in it can
// pause; null for every other block.
const CStmt* compileChain(ast::Arena& a, const ast::Block* b) {
  if (b->pauses || b->Temps.size != 1 || b->Body.size < 3) return nullptr;
  const int32_t t = b->Temps[0];
  auto isTemp = [t](const ast::Expr* e) {
    auto* n = ast::Dyn<const ast::Name>(e);
    return n != nullptr && n->Temp == t;
  };
  auto* first = ast::Dyn<const ast::Assign>(b->Body[0]);
  if (first == nullptr || !isTemp(first->Target)) return nullptr;
  const uint32_t n = b->Body.size - 1;
  for (uint32_t i = 1; i <= n; i++) {
    auto* as = ast::Dyn<const ast::Assign>(b->Body[i]);
    if (as == nullptr || !isTemp(as->Value)) return nullptr;
  }
  auto* x = makeStmt<SAssignChain>(a, runAssignChain, b);
  auto** ts = static_cast<const CTarget**>(a.Allocate(sizeof(CTarget*) * n, alignof(CTarget*)));
  for (uint32_t i = 0; i < n; i++) ts[i] = compileTarget(a, static_cast<const ast::Assign*>(b->Body[i + 1])->Target);
  x->value = CompileExpr(a, first->Value);
  x->targets = ts;
  x->marks = b->Body.data;
  x->n = n;
  return x;
}

const CStmt* compileStmt(ast::Arena& a, const ast::Stmt* s) {
  using ast::StmtKind;
  if (s->pauses && !compilesPaused(s)) return makeStmt<CStmt>(a, runWalk, s);
  switch (s->kind) {
    case StmtKind::ExprStmt: {
      auto* x = makeStmt<SExpr>(a, runExpr, s);
      x->x = CompileExpr(a, static_cast<const ast::ExprStmt*>(s)->X);
      return x;
    }
    case StmtKind::Assign: {
      auto* as = static_cast<const ast::Assign*>(s);
      if (const CStmt* p = compileParallel(a, as)) return p;
      const CExpr* value = CompileExpr(a, as->Value);
      const CTarget* target = compileTarget(a, as->Target);
      const FloatExpr* fx;
      const CExpr* general;
      if (target->run == bindSlot && FloatFormOf(value, fx, general)) {
        auto* x = makeStmt<SAssignFloat>(a, runAssignFloat, s);
        x->fx = fx;
        x->general = general;
        x->slot = static_cast<const TSlot*>(target)->slot;
        return x;
      }
      if (target->run == bindSlot) {
        auto* x = makeStmt<SAssignSlot>(a, runAssignSlot, s);
        x->value = value;
        x->slot = static_cast<const TSlot*>(target)->slot;
        return x;
      }
      StmtFn run = target->run == bindSlotAttr     ? runAssignSlotAttr
                   : target->run == bindIndexSlots ? runAssignItemSlots
                                                   : runAssign;
      auto* x = makeStmt<SAssign>(a, run, s);
      x->value = value;
      x->target = target;
      return x;
    }
    case StmtKind::AugAssign: return compileAug(a, static_cast<const ast::AugAssign*>(s));
    case StmtKind::Return: {
      auto* r = static_cast<const ast::Return*>(s);
      auto* x = makeStmt<SExpr>(a, runReturn, s);
      x->x = r->Value ? CompileExpr(a, r->Value) : nullptr;
      return x;
    }
    case StmtKind::If: {
      auto* i = static_cast<const ast::If*>(s);
      const CExpr* cond = CompileExpr(a, i->Cond);
      int32_t slot = 0, line = 0;
      bool negated = false;
      SIf* x;
      if (LocalNoneTest(cond, slot, line, negated)) {
        auto* n = makeStmt<SIfNone>(a, runIfNone, s);
        n->slot = slot;
        n->line = line;
        n->negated = negated;
        x = n;
      } else {
        x = makeStmt<SIf>(a, runIf, s);
        x->test = CompileCond(a, i->Cond);
      }
      x->cond = cond;
      x->body = CompileBlock(a, i->Body);
      x->orelse = CompileBlock(a, i->Else);
      return x;
    }
    case StmtKind::While: {
      auto* w = static_cast<const ast::While*>(s);
      auto* x = makeStmt<SIf>(a, runWhile, s);
      x->test = CompileCond(a, w->Cond);
      x->body = CompileBlock(a, w->Body);
      x->orelse = CompileBlock(a, w->Else);
      return x;
    }
    case StmtKind::For: {
      auto* fo = static_cast<const ast::For*>(s);
      auto* x = makeStmt<SFor>(a, runFor, s);
      x->iter = CompileExpr(a, fo->Iter);
      if (auto* c = ast::Dyn<const ast::Call>(fo->Iter); c && !fo->Iter->pauses && rangeShaped(c)) {
        x->run = runForCall;
        x->callee = CompileExpr(a, c->Func);
        auto** args = static_cast<const CExpr**>(a.Allocate(sizeof(CExpr*) * c->Args.size, alignof(CExpr*)));
        for (uint32_t i = 0; i < c->Args.size; i++) args[i] = CompileExpr(a, c->Args[i]);
        x->args = args;
        x->n = c->Args.size;
      }
      x->target = compileTarget(a, fo->Target);
      if (auto* p = ast::Dyn<const ast::TupleLit>(fo->Target);
          p && p->Elts.size == 2 && !ast::Is<ast::Starred>(p->Elts[0]) && !ast::Is<ast::Starred>(p->Elts[1])) {
        x->first = compileTarget(a, p->Elts[0]);
        x->second = compileTarget(a, p->Elts[1]);
      }
      x->body = CompileBlock(a, fo->Body);
      x->orelse = CompileBlock(a, fo->Else);
      return x;
    }
    case StmtKind::Raise: {
      auto* r = static_cast<const ast::Raise*>(s);
      auto* x = makeStmt<SRaise>(a, runRaise, s);
      x->exc = r->Exc ? CompileExpr(a, r->Exc) : nullptr;
      x->cause = r->Cause ? CompileExpr(a, r->Cause) : nullptr;
      return x;
    }
    case StmtKind::Break: return makeStmt<CStmt>(a, runBreak, s);
    case StmtKind::Continue: return makeStmt<CStmt>(a, runContinue, s);
    case StmtKind::Pass:
    // A function's declarations were taken by scope analysis; at run time
    // they are statements that do nothing.
    case StmtKind::Global:
    case StmtKind::Nonlocal: return makeStmt<CStmt>(a, runPass, s);
    case StmtKind::FuncDef: return makeStmt<CStmt>(a, runFuncDef, s);
    case StmtKind::Block: {
      if (const CStmt* c = compileChain(a, static_cast<const ast::Block*>(s))) return c;
      auto* x = makeStmt<SBlock>(a, runBlockStmt, s);
      x->body = CompileBlock(a, static_cast<const ast::Block*>(s)->Body);
      return x;
    }
    case StmtKind::Try: {
      auto* t = static_cast<const ast::Try*>(s);
      StmtFn run = t->Final.size != 0 ? runTryFinally : t->Orelse.size != 0 ? runTry<true> : runTry<false>;
      auto* x = makeStmt<STry>(a, run, s);
      x->body = CompileBlock(a, t->Body);
      x->orelse = CompileBlock(a, t->Orelse);
      x->final = CompileBlock(a, t->Final);
      const size_t n = t->Handlers.size;
      auto** types = static_cast<const CExpr**>(a.Allocate(sizeof(CExpr*) * (n ? n : 1), alignof(CExpr*)));
      auto* handlers = static_cast<CBlock*>(a.Allocate(sizeof(CBlock) * (n ? n : 1), alignof(CBlock)));
      for (size_t i = 0; i < n; i++) {
        const ast::ExceptHandler& h = t->Handlers[i];
        types[i] = h.Type ? CompileExpr(a, h.Type) : nullptr;
        new (&handlers[i]) CBlock(CompileBlock(a, h.Body));
      }
      auto* slots = static_cast<int32_t*>(a.Allocate(sizeof(int32_t) * (n ? n : 1), alignof(int32_t)));
      for (size_t i = 0; i < n; i++) slots[i] = kUnresolved;
      x->types = types;
      x->handlers = handlers;
      x->bindSlots = slots;
      return x;
    }
    default: return makeStmt<CStmt>(a, runWalk, s);
  }
}

}  // namespace

Flow RunBlockOutOfLine(const CBlock& b, Interp& in, Frame& f) { return RunBlock(b, in, f); }

namespace {

// A statement compiled at its first run. Many of a function's statements
// (error paths, other cases, the rest after an early return) never run in
// a session: compiling every one at the function's first call spent about
// a quarter of a fresh server's compile work on them. The block's item is
// then the compiled record itself; one taken out of its block (a walked
// generator's step) keeps it here.
struct SLazy : CStmt {
  ast::Arena* arena;
  const CStmt** place;  // the block's item holding this record
  const CStmt* done;
};

Flow runLazy(const CStmt* s, Interp& in, Frame& f) {
  auto* x = const_cast<SLazy*>(static_cast<const SLazy*>(s));
  const CStmt* c = x->done;
  if (c == nullptr) {
    c = x->done = compileStmt(*x->arena, x->node);
    *x->place = c;
  }
  return c->run(c, in, f);
}

// Statements whose record is no larger than the stand-in are made at once.
bool compilesAtOnce(const ast::Stmt* s) {
  switch (s->kind) {
    case ast::StmtKind::Pass: case ast::StmtKind::Break: case ast::StmtKind::Continue:
    case ast::StmtKind::Global: case ast::StmtKind::Nonlocal: case ast::StmtKind::FuncDef:
      return true;
    default:
      return false;
  }
}

}  // namespace

CBlock CompileBlock(ast::Arena& a, const ast::Stmts& body) {
  CBlock b;
  if (body.size == 0) return b;
  auto** items = static_cast<const CStmt**>(a.Allocate(sizeof(CStmt*) * body.size, alignof(CStmt*)));
  for (uint32_t i = 0; i < body.size; i++) {
    const ast::Stmt* s = body[i];
    if (compilesAtOnce(s)) {
      items[i] = compileStmt(a, s);
      continue;
    }
    auto* x = makeStmt<SLazy>(a, runLazy, s);
    x->arena = &a;
    x->place = &items[i];
    x->done = nullptr;
    items[i] = x;
  }
  b.items = items;
  b.n = body.size;
  return b;
}

std::unique_ptr<CompiledBody> CompileBody(const Code& code) {
  auto out = std::make_unique<CompiledBody>();
  // The records go in the tree's own arena, which keeps the code record and
  // so lives exactly as long as it: a body's records then cost no blocks of
  // their own (a few mallocs at every function's first call).
  if (code.lambda != nullptr) out->lambda = CompileExpr(*code.lambda->arena, code.lambda->Body);
  else out->body = CompileBlock(*code.def->arena, code.def->Body);
  return out;
}

}  // namespace eval
