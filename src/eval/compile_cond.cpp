// Conditions compiled as branches (compile_cond.h).
#include "eval/compile_cond.h"

#include "eval/namesite.h"

#include "object/containers/dict.h"
#include "object/containers/list.h"
#include "object/containers/membership.h"
#include "object/containers/set.h"
#include "object/containers/tuple.h"
#include "object/functions/builtin.h"
#include "object/operators/binary.h"
#include "object/operators/equality.h"
#include "object/operators/truth.h"
#include "object/text/str.h"

namespace eval {

using namespace object;
using token::Type;

namespace {

struct CondValue : CCond {
  const CExpr* x;
};
struct CondPair : CCond {
  const CExpr* l;
  const CExpr* r;
};
struct CondIntRight : CCond {
  const CExpr* l;
  int64_t r;
};
struct CondLogic : CCond {
  const CCond* l;
  const CCond* r;
};

Truth condError(Interp& in, Error e) {
  Park(in, std::move(e));
  return Truth::Error;
}

// The inline kinds' truth is read here, and the commonest records' (a
// text, a list, a dict, a tuple, a set: `if errors:`) from their size; any other
// record's is asked of TruthyErr.
[[gnu::always_inline]] inline Truth truthOf(Interp& in, const Value& v) {
  if (v.IsBool()) return Truth(uint8_t(v.AsBool()));
  if (v.IsNone()) return Truth::False;
  if (v.IsSmallInt()) return Truth(uint8_t(v.AsSmallInt() != 0));
  if (v.IsHeap()) {
    switch (v.obj()->kind()) {
      case Kind::Str: return Truth(uint8_t(v.as<Str>()->ByteLen() != 0));
      case Kind::List: return Truth(uint8_t(!v.as<object::List>()->items.empty()));
      case Kind::Dict: return Truth(uint8_t(v.as<Dict>()->size() != 0));
      case Kind::Tuple: return Truth(uint8_t(v.as<Tuple>()->size() != 0));
      case Kind::Set: return Truth(uint8_t(v.as<Set>()->size() != 0));
      default: break;
    }
  }
  auto r = TruthyErr(v);
  if (r.is_error()) return condError(in, r.take_error());
  return Truth(uint8_t(r.value()));
}

Truth condValue(const CCond* c, Interp& in, Frame& f) {
  auto v = RunExpr(static_cast<const CondValue*>(c)->x, in, f);
  if (v.is_error()) return condError(in, v.take_error());
  return truthOf(in, v.value());
}

// A local's truth, the local read where it stands.
Truth condSlot(const CCond* c, Interp& in, Frame& f) {
  auto* x = static_cast<const XSlot*>(static_cast<const CondValue*>(c)->x);
  const Value& v = f.slots[x->slot];
  if (v.IsUnbound()) [[unlikely]]
    return condValue(c, in, f);
  if (x->line > 0) in.curLine = x->line;
  return truthOf(in, v);
}

// A bound local read where it stands (its line marked, as its handler
// marks it); anything else evaluated into `hold`. Null: the error parked.
[[gnu::always_inline]] inline const Value* condOperand(const CExpr* e, Interp& in, Frame& f, Value& hold) {
  if (e->run == kSlotHandler) {
    auto* x = static_cast<const XSlot*>(e);
    const Value& v = f.slots[x->slot];
    if (!v.IsUnbound()) [[likely]] {
      if (x->line > 0) in.curLine = x->line;
      return &v;
    }
  }
  auto r = RunExpr(e, in, f);
  if (r.is_error()) {
    Park(in, r.take_error());
    return nullptr;
  }
  hold = r.take_value();
  return &hold;
}

// A name of the defining namespaces whose site cache answers (`c is int`,
// `k is _BLANK`): where it is bound, or its builtin record in `hold`; null
// when the cache does not answer. Such a read runs no code.
[[gnu::always_inline]] inline const Value* cachedNameOperand(const CExpr* e, Interp& in, Frame& f, Value& hold) {
  const ast::Name* n;
  int32_t line;
  if (!FreeNameRead(e, n, line)) return nullptr;
  CachedName hit = CachedFreeName(n, f.closure);
  if (hit.place == nullptr && hit.builtin == nullptr) return nullptr;
  if (line > 0) in.curLine = line;
  if (hit.place != nullptr) return hit.place;
  hold = Value(hit.builtin);
  return &hold;
}

// Both operands of a pair. The left one stays in its slot only when the
// right one is a local too, or (for a test that runs no code, `is`, which
// therefore cannot rebind the name) a name its cache answers, read where
// it is bound: anything else evaluated after it could rebind it.
template <bool RunsNoCode = false>
[[gnu::always_inline]] inline bool condOperands(const CondPair* x, Interp& in, Frame& f, Value& hl, Value& hr,
                                                const Value*& l, const Value*& r) {
  l = condOperand(x->l, in, f, hl);
  if (l == nullptr) return false;
  if constexpr (RunsNoCode) {
    if ((r = cachedNameOperand(x->r, in, f, hr)) != nullptr) return true;
  }
  if (x->r->run != kSlotHandler && l != &hl) {
    hl = *l;
    l = &hl;
  }
  r = condOperand(x->r, in, f, hr);
  return r != nullptr;
}

// `is` never fails nor runs code; distinct inline values are never identical.
[[gnu::always_inline]] inline bool identical(const Value& a, const Value& b) {
  return a.Identical(b) || (a.IsHeap() && b.IsHeap() && Identity(a, b));
}

template <bool Negated>
Truth condIs(const CCond* c, Interp& in, Frame& f) {
  Value hl, hr;
  const Value *l, *r;
  if (!condOperands<true>(static_cast<const CondPair*>(c), in, f, hl, hr, l, r)) return Truth::Error;
  return Truth(uint8_t(identical(*l, *r) != Negated));
}

// `x is T` of a local x and a builtin T its cache answers (`c is int`):
// the record compared where it stands, no value made for it while the
// records are one; any other operands take the general test.
template <bool Negated>
Truth condIsBuiltin(const CCond* c, Interp& in, Frame& f) {
  auto* x = static_cast<const CondPair*>(c);
  auto* local = static_cast<const XSlot*>(x->l);
  const Value& v = f.slots[local->slot];
  const ast::Name* n = nullptr;
  int32_t line = 0;
  FreeNameRead(x->r, n, line);
  CachedName hit = CachedFreeName(n, f.closure);
  if (v.IsUnbound() || hit.builtin == nullptr) return condIs<Negated>(c, in, f);
  if (local->line > 0) in.curLine = local->line;
  if (line > 0) in.curLine = line;
  bool same = v.IsHeap() && (v.obj() == hit.builtin || Identity(v, Value(hit.builtin)));
  return Truth(uint8_t(same != Negated));
}

// `x.__class__ is T` of a local x of a plain built-in kind: x's type
// record compared with T where it stands, no type value made and dropped
// (the record lives for the process, so T's code cannot free it); any
// other x takes the general test.
template <bool Negated>
Truth condClassIs(const CCond* c, Interp& in, Frame& f) {
  auto* x = static_cast<const CondPair*>(c);
  const XSlot* local = LocalClassRead(x->l);
  const Value& v = f.slots[local->slot];
  if (!PlainClassOf(v)) return condIs<Negated>(c, in, f);
  if (local->line > 0) in.curLine = local->line;
  Obj* type = KindTypeRecord(v);
  Value hr;
  const Value* r = cachedNameOperand(x->r, in, f, hr);
  if (r == nullptr && (r = condOperand(x->r, in, f, hr)) == nullptr) return Truth::Error;
  bool same = r->IsHeap() && (r->obj() == type || Identity(Value(type), *r));
  return Truth(uint8_t(same != Negated));
}

// `x in c` and `x not in c` (Negated): the container's own rule, as the
// expression's handler asks it, with no bool made and read back. The test's
// code (an __eq__, a __contains__) cannot rebind the caller's locals, so
// two locals are read where they stand.
template <bool Negated>
Truth condIn(const CCond* c, Interp& in, Frame& f) {
  Value hl, hr;
  const Value *l, *r;
  if (!condOperands(static_cast<const CondPair*>(c), in, f, hl, hr, l, r)) return Truth::Error;
  Dict* d = r->dyn<Dict>();
  Result<bool> has = d != nullptr ? d->Contains(*l) : Contains(*r, *l);
  if (has.is_error()) return condError(in, has.take_error());
  return Truth(uint8_t(has.value() != Negated));
}

// `x is None` and `x is not None`: one operand read.
template <bool Negated>
Truth condIsNone(const CCond* c, Interp& in, Frame& f) {
  Value h;
  const Value* l = condOperand(static_cast<const CondPair*>(c)->l, in, f, h);
  if (l == nullptr) return Truth::Error;
  return Truth(uint8_t(l->IsNone() != Negated));
}

template <Type Op, class T>
[[gnu::always_inline]] inline bool ordered(T a, T b) {
  if constexpr (Op == Type::Less) return a < b;
  if constexpr (Op == Type::LessEq) return a <= b;
  if constexpr (Op == Type::Greater) return a > b;
  if constexpr (Op == Type::GreaterEq) return a >= b;
  if constexpr (Op == Type::Eq) return a == b;
  if constexpr (Op == Type::NotEq) return a != b;
}

// An int64 within 2**53 of zero converts to a double exactly, so it
// compares with a float as that double (NaN included).
inline bool exactDouble(int64_t i) { return i >= -(int64_t(1) << 53) && i <= (int64_t(1) << 53); }

// Two int64 ints, two floats, or a float and an int64 that converts
// exactly compare here; any other pair goes through the operator protocol,
// whose result's truth is then taken.
template <Type Op>
[[gnu::always_inline]] inline Truth compared(Interp& in, const Value& l, const Value& r) {
  if (l.IsSmallInt() && r.IsSmallInt()) return Truth(uint8_t(ordered<Op>(l.AsSmallInt(), r.AsSmallInt())));
  if (l.IsFloat()) {
    if (r.IsFloat()) return Truth(uint8_t(ordered<Op>(l.AsFloat(), r.AsFloat())));
    if (r.IsSmallInt() && exactDouble(r.AsSmallInt()))
      return Truth(uint8_t(ordered<Op>(l.AsFloat(), double(r.AsSmallInt()))));
  } else if (r.IsFloat() && l.IsSmallInt() && exactDouble(l.AsSmallInt())) {
    return Truth(uint8_t(ordered<Op>(double(l.AsSmallInt()), r.AsFloat())));
  }
  if constexpr (Op == Type::Eq || Op == Type::NotEq) {
    // Two str values (never a subclass's instance) are equal by their text.
    if (l.Is(Kind::Str) && r.Is(Kind::Str))
      return Truth(uint8_t(StrEqual(l.as<Str>(), r.as<Str>()) == (Op == Type::Eq)));
  }
  auto v = BinarySlow(int64_t(Op), l, r);
  if (v.is_error()) return condError(in, v.take_error());
  return truthOf(in, v.value());
}

template <Type Op>
Truth condCompare(const CCond* c, Interp& in, Frame& f) {
  Value hl, hr;
  const Value *l, *r;
  if (!condOperands(static_cast<const CondPair*>(c), in, f, hl, hr, l, r)) return Truth::Error;
  return compared<Op>(in, *l, *r);
}

// Both operands locals (i < n, lo <= v): read where they stand, their lines
// marked in order, with no value held; an unbound one takes the general
// handler, which reports it.
[[gnu::always_inline]] inline bool boundPair(const CCond* c, Interp& in, Frame& f, const Value*& l, const Value*& r) {
  auto* a = static_cast<const XSlot*>(static_cast<const CondPair*>(c)->l);
  auto* b = static_cast<const XSlot*>(static_cast<const CondPair*>(c)->r);
  l = &f.slots[a->slot];
  r = &f.slots[b->slot];
  if (l->IsUnbound() || r->IsUnbound()) [[unlikely]]
    return false;
  if (a->line > 0) in.curLine = a->line;
  if (b->line > 0) in.curLine = b->line;
  return true;
}

template <Type Op>
Truth condCompareSlots(const CCond* c, Interp& in, Frame& f) {
  const Value *l, *r;
  if (!boundPair(c, in, f, l, r)) [[unlikely]]
    return condCompare<Op>(c, in, f);
  return compared<Op>(in, *l, *r);
}

template <bool Negated>
Truth condIsSlots(const CCond* c, Interp& in, Frame& f) {
  const Value *l, *r;
  if (!boundPair(c, in, f, l, r)) [[unlikely]]
    return condIs<Negated>(c, in, f);
  return Truth(uint8_t(identical(*l, *r) != Negated));
}

// A comparison with an int literal on the right (i < 10, n == 0).
template <Type Op>
Truth condCompareInt(const CCond* c, Interp& in, Frame& f) {
  auto* x = static_cast<const CondIntRight*>(c);
  Value h;
  const Value* l = condOperand(x->l, in, f, h);
  if (l == nullptr) return Truth::Error;
  if (l->IsSmallInt()) return Truth(uint8_t(ordered<Op>(l->AsSmallInt(), x->r)));
  return compared<Op>(in, *l, Value::Int(x->r));
}

Truth condAnd(const CCond* c, Interp& in, Frame& f) {
  auto* x = static_cast<const CondLogic*>(c);
  Truth t = RunCond(x->l, in, f);
  if (t != Truth::True) return t;
  return RunCond(x->r, in, f);
}

Truth condOr(const CCond* c, Interp& in, Frame& f) {
  auto* x = static_cast<const CondLogic*>(c);
  Truth t = RunCond(x->l, in, f);
  if (t != Truth::False) return t;
  return RunCond(x->r, in, f);
}

Truth condNot(const CCond* c, Interp& in, Frame& f) {
  Truth t = RunCond(static_cast<const CondLogic*>(c)->l, in, f);
  if (t == Truth::Error) return t;
  return t == Truth::True ? Truth::False : Truth::True;
}

template <class T>
T* makeCond(ast::Arena& a, CondFn fn) {
  auto* c = new (a.Allocate(sizeof(T), alignof(T))) T{};
  c->run = fn;
  return c;
}

// The forms of a compiled comparison: any operands, an int literal on the
// right, two locals.
enum class CmpForm : uint8_t { Pair, IntRight, Slots };

template <Type Op>
CondFn compareForm(CmpForm k) {
  return k == CmpForm::IntRight ? condCompareInt<Op> : k == CmpForm::Slots ? condCompareSlots<Op> : condCompare<Op>;
}

// The comparison handlers by operator; null for an operator without one.
CondFn compareCond(Type op, CmpForm k) {
  switch (op) {
    case Type::Less: return compareForm<Type::Less>(k);
    case Type::LessEq: return compareForm<Type::LessEq>(k);
    case Type::Greater: return compareForm<Type::Greater>(k);
    case Type::GreaterEq: return compareForm<Type::GreaterEq>(k);
    case Type::Eq: return compareForm<Type::Eq>(k);
    case Type::NotEq: return compareForm<Type::NotEq>(k);
    default: return nullptr;
  }
}

// A pair's test: fn, or slots when both operands are locals.
CondPair* condPair(ast::Arena& a, CondFn fn, CondFn slots, const ast::Expr* l, const ast::Expr* r) {
  auto* c = makeCond<CondPair>(a, fn);
  c->l = CompileExpr(a, l);
  c->r = CompileExpr(a, r);
  if (c->l->run == kSlotHandler && c->r->run == kSlotHandler) c->run = slots;
  return c;
}

// An identity test, `is not` when Negated.
template <bool Negated>
const CCond* identityPair(ast::Arena& a, const ast::BinOp* b) {
  if (ast::Is<ast::NoneLit>(b->R)) return condPair(a, condIsNone<Negated>, condIsNone<Negated>, b->L, b->R);
  CondPair* c = condPair(a, condIs<Negated>, condIsSlots<Negated>, b->L, b->R);
  const ast::Name* n = nullptr;
  int32_t line = 0;
  if (c->l->run == kSlotHandler && FreeNameRead(c->r, n, line)) c->run = condIsBuiltin<Negated>;
  if (LocalClassRead(c->l) != nullptr) c->run = condClassIs<Negated>;
  return c;
}

// A tuple display operand keeps the expression form, which tests without
// making the tuple.
bool tupleOperand(const ast::BinOp* b) { return ast::Is<ast::TupleLit>(b->L) || ast::Is<ast::TupleLit>(b->R); }

// The test of an identity, a comparison, a membership, `not` or
// `and`/`or`; null for any other expression.
const CCond* compileBranchCond(ast::Arena& a, const ast::Expr* e) {
  if (e->pauses) return nullptr;
  if (auto* b = ast::Dyn<const ast::BoolOp>(e)) {
    auto* c = makeCond<CondLogic>(a, b->Op == Type::And ? condAnd : condOr);
    c->l = CompileCond(a, b->L);
    c->r = CompileCond(a, b->R);
    return c;
  }
  if (auto* u = ast::Dyn<const ast::UnaryOp>(e); u && u->Op == Type::Not) {
    if (auto* b = ast::Dyn<const ast::BinOp>(u->X); b && b->Op == Type::Is) return identityPair<true>(a, b);
    if (auto* b = ast::Dyn<const ast::BinOp>(u->X); b && b->Op == Type::In && !tupleOperand(b))
      return condPair(a, condIn<true>, condIn<true>, b->L, b->R);
    auto* c = makeCond<CondLogic>(a, condNot);
    c->l = CompileCond(a, u->X);
    return c;
  }
  auto* b = ast::Dyn<const ast::BinOp>(e);
  if (b == nullptr) return nullptr;
  if (b->Op == Type::Is) return identityPair<false>(a, b);
  if (tupleOperand(b)) return nullptr;
  if (b->Op == Type::In) return condPair(a, condIn<false>, condIn<false>, b->L, b->R);
  if (auto* lit = ast::Dyn<const ast::IntLit>(b->R)) {
    if (CondFn fn = compareCond(b->Op, CmpForm::IntRight)) {
      auto* c = makeCond<CondIntRight>(a, fn);
      c->l = CompileExpr(a, b->L);
      c->r = lit->Value;
      return c;
    }
  }
  if (CondFn fn = compareCond(b->Op, CmpForm::Pair)) return condPair(a, fn, compareCond(b->Op, CmpForm::Slots), b->L, b->R);
  return nullptr;
}

}  // namespace

const CCond* CompileCond(ast::Arena& a, const ast::Expr* e) {
  if (const CCond* c = compileBranchCond(a, e)) return c;
  auto* c = makeCond<CondValue>(a, condValue);
  c->x = CompileExpr(a, e);
  if (c->x->run == kSlotHandler) c->run = condSlot;
  return c;
}

}  // namespace eval
