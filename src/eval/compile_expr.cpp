// Expressions of compiled function bodies: the handler records and the
// compiler that picks one per node shape (compiled.h). Each handler does
// exactly what the tree walker's case for its node does (expr.cpp,
// names.cpp, call.cpp, attribute.cpp, subscript.cpp), with the node's
// facts decided at compile time; every other node is handed to the tree
// walker whole.
#include <alloca.h>

#include <charconv>
#include <memory>
#include <optional>
#include <vector>

#include "builtins/functions.h"
#include "eval/callargs.h"
#include "eval/compile_cond.h"
#include "eval/compiled.h"
#include "eval/comprehension.h"
#include "eval/concat.h"
#include "eval/fieldsite.h"
#include "eval/float_expr.h"
#include "eval/generator.h"
#include "eval/namesite.h"
#include "eval/run_function.h"
#include "object/numbers/floatrepr.h"
#include "object/operators/binary.h"
#include "object/operators/equality.h"
#include "object/classes/create.h"
#include "object/containers/dict.h"
#include "object/functions/builtin.h"
#include "object/containers/list.h"
#include "object/containers/membership.h"
#include "object/functions/methodobj.h"
#include "object/containers/set.h"
#include "object/namespaces/intern.h"
#include "object/containers/slicing.h"
#include "object/text/format.h"
#include "object/text/str.h"
#include "object/text/str_concat.h"
#include "object/containers/subscript.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"
#include "object/operators/unary.h"

namespace eval {

using namespace object;
using token::Type;

namespace {

// ---- records ----

struct XFree : CExpr {
  int32_t line;
};
struct XInt : CExpr {
  int64_t v;
};
struct XFloat : CExpr {
  double v;
};
struct XUnary : CExpr {
  const CExpr* x;
};
struct XPair : CExpr {
  const CExpr* l;
  const CExpr* r;
};
// A value made at compile time, kept by the body's arena.
struct XConst : CExpr {
  Obj* obj;
};
struct XIntRight : CExpr {
  const CExpr* l;
  int64_t r;
};
struct XIfExp : CExpr {
  const CCond* cond;
  const CExpr* then;
  const CExpr* orelse;
};
struct XList : CExpr {
  const CExpr* const* items;
  uint32_t n;
};
struct XCall : CExpr {
  const CExpr* fn;
  const CExpr* const* args;
  uint32_t n;
  // Every argument a local read or a constant: evaluating them runs no
  // code, so what the callee was found to take still holds after them.
  bool inert = false;
};
// `getattr(x, "name"[, d])` and `hasattr(x, "name")`: the name interned
// once, when the site was compiled (interned names live for the process),
// and an attribute node of that name whose caches serve the site's reads.
struct XGetattrCall : XCall {
  const Str* name;
  const ast::Attribute* attr;
};
struct XKwCall : CExpr {
  const CExpr* fn;
  const CExpr* const* args;    // positional, then the keywords' values
  const ast::Keyword* keywords;
  uint32_t n, nk;
};
struct XSpreadCall : CExpr {
  const CExpr* fn;
  const CExpr* const* parts;  // per argument (a starred one's operand), then per keyword
  uint32_t n;                 // positional arguments as written
  bool tailStar;              // f(a, b, *t): plain positionals, one starred last, no keywords
};
struct XDict : CExpr {
  const CExpr* const* keys;  // null where the item is a **mapping
  const CExpr* const* vals;
  uint32_t n;
};
// Arithmetic with a float form (float_expr.h) and its ordinary handler.
struct XFloatArith : CExpr {
  const FloatExpr* fx;
  const CExpr* general;
};
struct XConcat : CExpr {
  const CExpr* const* leaves;  // left to right
  uint32_t n;
};
struct XBuiltinRef : CExpr {
  std::string_view name;
};
// `(name := value)`: slot is the local it binds, or -1 for a store
// through the name's own resolution (a cell, a global, a comprehension's host).
struct XNamed : CExpr {
  const CExpr* value;
  int32_t slot;
};
struct XSlice : CExpr {
  const CExpr* obj;
  const CExpr* lo;  // null where a bound is not written
  const CExpr* hi;
  const CExpr* step;
};
struct XInStrs : CExpr {
  const CExpr* x;
  const ast::StrLit* const* items;
  uint32_t n;
};
struct XComp : CExpr {
  const CExpr* const* iters;         // per clause
  const CCond* const* const* conds;  // per clause, its conditions
  const CExpr* elt;                  // a dict's key
  const CExpr* val;                  // a dict's value
};

// ---- names and constants ----

// A local slot's place, its line marked; null when the local is unbound
// (unboundSlot makes the error).
[[gnu::always_inline]] inline const Value* slotPlace(const XSlot* x, Interp& in, Frame& f) {
  if (x->line > 0) in.curLine = x->line;
  const Value& v = f.slots[x->slot];
  return v.IsUnbound() ? nullptr : &v;
}
object::Error unboundSlot(const XSlot* x, Interp& in) {
  return in.unboundLocal(static_cast<const ast::Name*>(x->node)->Id);
}

[[gnu::always_inline]] inline Result<Value> runSlot(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XSlot*>(e);
  const Value* v = slotPlace(x, in, f);
  if (v == nullptr) [[unlikely]]
    return unboundSlot(x, in);
  return *v;
}

}  // namespace

const ExprFn kSlotHandler = runSlot;

namespace {

// An operand of an operator, subscript or display: a local slot is read
// here (most operands are locals), anything else through its handler.
// Inline: every call site's arguments come through here.
[[gnu::always_inline]] inline Result<Value> operand(const CExpr* e, Interp& in, Frame& f) {
  if (e->run == runSlot) return runSlot(e, in, f);
  return RunExpr(e, in, f);
}

// A name looked up along the namespaces from `start`, then the builtins,
// the site's cache tried first.
[[gnu::always_inline]] inline Result<Value> loadFrom(const CExpr* e, Interp& in, Frame& f, Env* start) {
  auto* x = static_cast<const XFree*>(e);
  if (x->line > 0) in.curLine = x->line;
  auto* n = static_cast<const ast::Name*>(e->node);
  CachedName hit = CachedFreeName(n, start);
  if (hit.place != nullptr) return *hit.place;
  if (hit.builtin != nullptr) return Value(hit.builtin);
  return in.lookupFree(n, start, f);
}

// A name of the defining namespaces.
Result<Value> runFree(const CExpr* e, Interp& in, Frame& f) { return loadFrom(e, in, f, f.closure); }

Result<Value> runGlobal(const CExpr* e, Interp& in, Frame& f) { return loadFrom(e, in, f, in.globalsOf(f)); }

// A captured local of the running call: in its cell namespace.
Result<Value> runCell(const CExpr* e, Interp& in, Frame& f) { return loadFrom(e, in, f, f.env); }

// A comprehension's own variable: in the running comprehension's scope.
Result<Value> runCompVar(const CExpr* e, Interp& in, Frame& f) { return loadFrom(e, in, f, f.comp); }

Result<Value> runName(const CExpr* e, Interp& in, Frame& f) {
  return in.loadName(static_cast<const ast::Name*>(e->node), f);
}

Result<Value> runInt(const CExpr* e, Interp&, Frame&) { return Value::Int(static_cast<const XInt*>(e)->v); }
Result<Value> runFloat(const CExpr* e, Interp&, Frame&) { return Value::Float(static_cast<const XFloat*>(e)->v); }
Result<Value> runNone(const CExpr*, Interp&, Frame&) { return Value(); }
Result<Value> runTrue(const CExpr*, Interp&, Frame&) { return Value::Bool(true); }
Result<Value> runFalse(const CExpr*, Interp&, Frame&) { return Value::Bool(false); }
Result<Value> runConst(const CExpr* e, Interp&, Frame&) { return Value(static_cast<const XConst*>(e)->obj); }

// A lambda: a new function of the node's code record.
Result<Value> runLambda(const CExpr* e, Interp& in, Frame& f) {
  return in.makeFunction(Interp::codeFor(static_cast<const ast::Lambda*>(e->node)), f);
}

// Any node: the tree walker.
Result<Value> runWalk(const CExpr* e, Interp& in, Frame& f) { return in.evalNode(e->node, f); }

// ---- comprehensions ----

struct CompiledParts {
  Interp& in;
  Frame& f;
  const XComp* x;
  Result<Value> iter(size_t i) const { return RunExpr(x->iters[i], in, f); }
  Result<bool> test(size_t i, size_t j) const {
    Truth t = RunCond(x->conds[i][j], in, f);
    if (t == Truth::Error) [[unlikely]]
      return TakeParked(in);
    return t == Truth::True;
  }
  Result<Value> elt() const { return RunExpr(x->elt, in, f); }
  Result<Value> key() const { return RunExpr(x->elt, in, f); }
  Result<Value> val() const { return RunExpr(x->val, in, f); }
};

Result<Value> runComp(const CExpr* e, Interp& in, Frame& f) {
  return RunComprehension(in, f, e->node, CompiledParts{in, f, static_cast<const XComp*>(e)});
}

// ---- operators ----

template <Type Op>
Result<Value> runBin(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XPair*>(e);
  Value l = TRY(operand(x->l, in, f));
  Value r = TRY(operand(x->r, in, f));
  if constexpr (Op == Type::Eq || Op == Type::NotEq) {
    // Two str values (never a subclass's instance) are equal by their text.
    if (l.Is(Kind::Str) && r.Is(Kind::Str)) return Value::Bool(StrEqual(l.as<Str>(), r.as<Str>()) == (Op == Type::Eq));
  }
  if constexpr (Op == Type::Plus) {
    // A list the left operand has just made and nothing else holds
    // (`list(cells) + tail`, a row a cell) takes the right one's items
    // itself: no second list and no second copy of its own items.
    if (l.Is(Kind::List) && r.Is(Kind::List) && l.obj()->refcount() == 1 && !l.obj()->weakly_referenced()) {
      auto& items = l.as<object::List>()->items;
      const auto& more = r.as<object::List>()->items;
      items.insert(items.end(), more.begin(), more.end());
      return l;
    }
    // Two str values (a key put together, `sheet + "!" + key`): joined at
    // once, without the general protocol's steps before the strings' own.
    if (l.Is(Kind::Str) && r.Is(Kind::Str)) return Value(object::ConcatStr(*l.as<Str>(), *r.as<Str>()));
  }
  return BinaryInline(int64_t(Op), l, r);
}

// `a + b` of two locals: both read where they stand (a read runs no code,
// and an operator's own code cannot rebind its caller's locals), so two
// strs are joined with no handle taken on either. A list is never taken
// over in place here: its local still holds it.
Result<Value> runPlusSlots(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XPair*>(e);
  auto* lx = static_cast<const XSlot*>(x->l);
  auto* rx = static_cast<const XSlot*>(x->r);
  const Value* l = slotPlace(lx, in, f);
  if (l == nullptr) [[unlikely]]
    return unboundSlot(lx, in);
  const Value* r = slotPlace(rx, in, f);
  if (r == nullptr) [[unlikely]]
    return unboundSlot(rx, in);
  if (l->Is(Kind::Str) && r->Is(Kind::Str)) return Value(object::ConcatStr(*l->as<Str>(), *r->as<Str>()));
  return BinaryInline(int64_t(Type::Plus), *l, *r);
}

Result<Value> runFloatArith(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XFloatArith*>(e);
  double d;
  if (RunFloatExpr(x->fx, in, f, d)) return Value::Float(d);
  return RunExpr(x->general, in, f);
}

// An operator whose right operand is an int literal (n - 1, i < n + 2).
template <Type Op>
Result<Value> runBinInt(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XIntRight*>(e);
  Value l = TRY(operand(x->l, in, f));
  return BinaryInline(int64_t(Op), l, Value::Int(x->r));
}

Result<Value> runBinAny(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XPair*>(e);
  Value l = TRY(operand(x->l, in, f));
  Value r = TRY(operand(x->r, in, f));
  return Binary(int64_t(static_cast<const ast::BinOp*>(e->node)->Op), l, r);
}

// `x in c` and `x not in c` (Negate): the container's own rule
// (membership.h) with no operator dispatch; an exact dict goes straight to
// its table.
template <bool Negate>
Result<Value> member(const Value& l, const Value& r) {
  Dict* d = r.dyn<Dict>();
  const bool has = d != nullptr ? TRY(d->Contains(l)) : TRY(Contains(r, l));
  return Value::Bool(has != Negate);
}

// A local container (`k in seen`) is read where it stands, and so is a
// local item beside it: reading a slot runs nothing, and the test's own
// code (an item's __eq__, a __contains__) cannot rebind the caller's locals,
// so neither value needs holding.
template <bool Negate>
Result<Value> runIn(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XPair*>(e);
  if (x->r->run == runSlot) {
    auto* rx = static_cast<const XSlot*>(x->r);
    Value held;
    const Value* l = &held;
    if (x->l->run == runSlot) {
      auto* lx = static_cast<const XSlot*>(x->l);
      l = slotPlace(lx, in, f);
      if (l == nullptr) [[unlikely]]
        return unboundSlot(lx, in);
    } else {
      held = TRY(RunExpr(x->l, in, f));
    }
    const Value* r = slotPlace(rx, in, f);
    if (r == nullptr) [[unlikely]]
      return unboundSlot(rx, in);
    return member<Negate>(*l, *r);
  }
  Value l = TRY(operand(x->l, in, f));
  Value r = TRY(RunExpr(x->r, in, f));
  return member<Negate>(l, r);
}

// Identity runs no script code: answered here, not by the protocol.
Result<Value> runIs(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XPair*>(e);
  Value l = TRY(operand(x->l, in, f));
  Value r = TRY(operand(x->r, in, f));
  return Value::Bool(Identity(l, r));
}

Result<Value> runIsNot(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XPair*>(e);
  Value l = TRY(operand(x->l, in, f));
  Value r = TRY(operand(x->r, in, f));
  return Value::Bool(!Identity(l, r));
}

// `x is None` and `x is not None`: one operand, no second read.
Result<Value> runIsNone(const CExpr* e, Interp& in, Frame& f) {
  Value l = TRY(operand(static_cast<const XPair*>(e)->l, in, f));
  return Value::Bool(l.IsNone());
}

Result<Value> runIsNotNone(const CExpr* e, Interp& in, Frame& f) {
  Value l = TRY(operand(static_cast<const XPair*>(e)->l, in, f));
  return Value::Bool(!l.IsNone());
}

Result<Value> runAnd(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XPair*>(e);
  Value l = TRY(operand(x->l, in, f));
  bool t = l.IsBool() ? l.AsBool() : TRY(TruthyErr(l));
  if (!t) return l;
  return operand(x->r, in, f);
}

Result<Value> runOr(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XPair*>(e);
  Value l = TRY(operand(x->l, in, f));
  bool t = l.IsBool() ? l.AsBool() : TRY(TruthyErr(l));
  if (t) return l;
  return operand(x->r, in, f);
}

Result<Value> runNot(const CExpr* e, Interp& in, Frame& f) {
  Value v = TRY(operand(static_cast<const XUnary*>(e)->x, in, f));
  if (v.IsBool()) return Value::Bool(!v.AsBool());
  return Value::Bool(!TRY(TruthyErr(v)));
}

Result<Value> runUnary(const CExpr* e, Interp& in, Frame& f) {
  Value v = TRY(operand(static_cast<const XUnary*>(e)->x, in, f));
  return Unary(int64_t(static_cast<const ast::UnaryOp*>(e->node)->Op), v);
}

Result<Value> runIfExp(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XIfExp*>(e);
  Truth t = RunCond(x->cond, in, f);
  if (t == Truth::Error) [[unlikely]]
    return TakeParked(in);
  return RunExpr(t == Truth::True ? x->then : x->orelse, in, f);
}

// ---- assignment expressions ----

Result<Value> runNamedSlot(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XNamed*>(e);
  Value v = TRY(operand(x->value, in, f));
  f.slots[x->slot] = v;
  return v;
}

Result<Value> runNamed(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XNamed*>(e);
  auto* n = static_cast<const ast::NamedExpr*>(e->node);
  Value v = TRY(operand(x->value, in, f));
  if (n->Temp > 0) {
    if (f.temps.size() <= size_t(n->Temp)) f.temps.resize(n->Temp + 1);
    f.temps[n->Temp] = v;
  } else {
    TRY(in.storeName(n, n->Name, v, f));
  }
  return v;
}

// ---- displays ----

// Not flattened: under the profile the expression handlers' indirect calls
// become direct ones, and flatten then inlines every handler into this one
// function recursively (minutes of compile, a body far past the I-cache).
Status evalItems(const XList* x, Interp& in, Frame& f, std::vector<Value>& items) {
  items.reserve(x->n);
  for (uint32_t i = 0; i < x->n; i++) items.push_back(TRY(operand(x->items[i], in, f)));
  return Ok();
}

// The items go straight into the tuple's block: the tuple is the only
// block made.
Result<Value> runTuple(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XList*>(e);
  Tuple::Builder b(x->n);
  for (uint32_t i = 0; i < x->n; i++) b.Put(TRY(operand(x->items[i], in, f)));
  return Value(b.Finish());
}

Result<Value> runList(const CExpr* e, Interp& in, Frame& f) {
  std::vector<Value> items;
  TRY(evalItems(static_cast<const XList*>(e), in, f, items));
  return Value(NewList(std::move(items)));
}

// Every item first, then the adds in order (the first of equal items
// stays), as the tree walker does.
Result<Value> runSetLit(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XList*>(e);
  // A small display's items wait on the C++ stack, not in a block of their own.
  constexpr uint32_t kOnStack = 8;
  if (x->n <= kOnStack) {
    Value items[kOnStack];
    for (uint32_t i = 0; i < x->n; i++) items[i] = TRY(operand(x->items[i], in, f));
    Ref<Set> s = NewSet();
    for (uint32_t i = 0; i < x->n; i++) TRY(s->Add(std::move(items[i])));
    return Value(s);
  }
  std::vector<Value> items;
  TRY(evalItems(x, in, f, items));
  Ref<Set> s = NewSet();
  for (Value& v : items) TRY(s->Add(std::move(v)));
  return Value(s);
}

// ---- attributes, subscripts, calls ----

Result<Value> runAttr(const CExpr* e, Interp& in, Frame& f) {
  Value obj = TRY(operand(static_cast<const XUnary*>(e)->x, in, f));
  auto* a = static_cast<const ast::Attribute*>(e->node);
  if (const Value* v = CachedFieldRead(a, obj)) return *v;
  return in.readAttribute(a, obj);
}

// `name.attr` of a local: the slot's value is read where it is (nothing
// runs between the load and the field read that could rebind the slot).
Result<Value> runSlotAttr(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XSlot*>(static_cast<const XUnary*>(e)->x);
  if (x->line > 0) in.curLine = x->line;
  const Value& obj = f.slots[x->slot];
  auto* a = static_cast<const ast::Attribute*>(e->node);
  if (const Value* v = CachedFieldRead(a, obj)) return *v;
  if (obj.IsUnbound()) [[unlikely]]
    return in.unboundLocal(static_cast<const ast::Name*>(x->node)->Id);
  Value held = obj;
  return in.readAttribute(a, held);
}

// Of a local: the slot read in place; an instance (or an unbound slot)
// goes straight to the general read of a local.
Result<Value> runSlotClassAttr(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XSlot*>(static_cast<const XUnary*>(e)->x);
  const Value& v = f.slots[x->slot];
  if (!PlainClassOf(v)) return runSlotAttr(e, in, f);
  if (x->line > 0) in.curLine = x->line;
  // Its kind's type record, what TypeObject ends in for such a value.
  return Value(KindTypeRecord(v));
}

Result<Value> runClassAttr(const CExpr* e, Interp& in, Frame& f) {
  const CExpr* o = static_cast<const XUnary*>(e)->x;
  Value obj = TRY(RunExpr(o, in, f));
  if (PlainClassOf(obj)) return Value(KindTypeRecord(obj));
  auto* a = static_cast<const ast::Attribute*>(e->node);
  if (const Value* v = CachedFieldRead(a, obj)) return *v;
  return in.readAttribute(a, obj);
}

// The item of a list or tuple at an int position in range, or null: read
// in place, so the caller's one copy is the result's.
[[gnu::always_inline]] inline const Value* seqItem(const Value& obj, int64_t i) {
  if (!obj.IsHeap()) return nullptr;
  if (auto* l = obj.dyn<object::List>()) {
    const int64_t n = int64_t(l->items.size());
    if (i < 0) i += n;
    return i >= 0 && i < n ? &l->items[size_t(i)] : nullptr;
  }
  if (auto* t = obj.dyn<Tuple>()) {
    const int64_t n = int64_t(t->size());
    if (i < 0) i += n;
    return i >= 0 && i < n ? &(*t)[size_t(i)] : nullptr;
  }
  return nullptr;
}

// The one-character str of a str at an int position in range; false for
// anything else.
inline bool strChar(const Value& obj, int64_t i, Value& out) {
  auto* s = obj.dyn<Str>();
  if (s == nullptr) return false;
  const int64_t n = s->RuneLen();
  if (i < 0) i += n;
  if (i < 0 || i >= n) return false;
  out = Value(s->CharAt(i));
  return true;
}

// The item of a plain dict under an int or str key, whose hashing and
// comparing run no code; null for any other object or key and for a
// missing key (the protocol then reports it).
const Value* dictItem(const Value& obj, const Value& key) {
  if (!obj.Is(Kind::Dict) || !(key.IsSmallInt() || key.Is(Kind::Str))) return nullptr;
  auto got = obj.as<Dict>()->Lookup(key);
  return got.is_error() ? nullptr : got.value();
}

// A list, tuple or str read by an int in range is its item, a dict's by
// an int or str it holds; anything else, and every error, is the
// protocol's.
Result<Value> runIndex(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XPair*>(e);
  Value obj = TRY(operand(x->l, in, f));
  Value key = TRY(operand(x->r, in, f));
  if (key.IsSmallInt()) {
    if (const Value* v = seqItem(obj, key.AsSmallInt())) return *v;
    if (Value c; strChar(obj, key.AsSmallInt(), c)) return c;
  }
  if (const Value* v = dictItem(obj, key)) return *v;
  return object::Index(obj, key);
}

// `a[i]` and `a[1]` of a local `a` and a local or literal key: both read
// where they are, with nothing held (no code runs between the reads and
// the item's), the protocol given copies.
// Two locals, seq[i]: every case but a bound list or tuple item at an int
// position in range, outlined as the literal position's rest below is.
[[gnu::noinline]] Result<Value> indexSlotSlotRest(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XPair*>(e);
  auto* o = static_cast<const XSlot*>(x->l);
  auto* k = static_cast<const XSlot*>(x->r);
  const Value* objPlace = slotPlace(o, in, f);
  if (objPlace == nullptr) [[unlikely]]
    return unboundSlot(o, in);
  const Value* keyPlace = slotPlace(k, in, f);
  if (keyPlace == nullptr) [[unlikely]]
    return unboundSlot(k, in);
  const Value &obj = *objPlace, &key = *keyPlace;
  if (key.IsSmallInt()) {
    if (const Value* v = seqItem(obj, key.AsSmallInt())) return *v;
    if (Value c; strChar(obj, key.AsSmallInt(), c)) return c;
  }
  if (const Value* v = dictItem(obj, key)) return *v;
  Value held = obj, heldKey = key;
  return object::Index(held, heldKey);
}

Result<Value> runIndexSlotSlot(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XPair*>(e);
  auto* o = static_cast<const XSlot*>(x->l);
  auto* k = static_cast<const XSlot*>(x->r);
  const Value& key = f.slots[k->slot];
  if (key.IsSmallInt()) {
    // An unbound object is no list or tuple: the rest reports it.
    if (const Value* v = seqItem(f.slots[o->slot], key.AsSmallInt())) {
      if (o->line > 0) in.curLine = o->line;
      if (k->line > 0) in.curLine = k->line;
      return *v;
    }
  }
  return indexSlotSlotRest(e, in, f);
}

// A literal position: the item of a list or tuple in range is answered
// here, every other case by an outlined rest, so the common read saves
// and restores no registers.
[[gnu::noinline]] Result<Value> indexSlotIntRest(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XPair*>(e);
  auto* o = static_cast<const XSlot*>(x->l);
  const Value* objPlace = slotPlace(o, in, f);
  if (objPlace == nullptr) [[unlikely]]
    return unboundSlot(o, in);
  const Value& obj = *objPlace;
  const int64_t i = static_cast<const XInt*>(x->r)->v;
  if (Value c; strChar(obj, i, c)) return c;
  Value held = obj;
  return object::Index(held, Value::Int(i));
}

Result<Value> runIndexSlotInt(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XPair*>(e);
  auto* o = static_cast<const XSlot*>(x->l);
  if (const Value* v = seqItem(f.slots[o->slot], static_cast<const XInt*>(x->r)->v)) {
    if (o->line > 0) in.curLine = o->line;
    return *v;
  }
  return indexSlotIntRest(e, in, f);
}

// A dict display: key then value, left to right, a **mapping spread in
// its place.
Result<Value> runDict(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XDict*>(e);
  Ref<Dict> out = NewDict();
  for (uint32_t i = 0; i < x->n; i++) {
    if (x->keys[i] == nullptr) {
      TRY(SpreadMapping(*out, TRY(RunExpr(x->vals[i], in, f))));
      continue;
    }
    Value k = TRY(RunExpr(x->keys[i], in, f));
    Value v = TRY(RunExpr(x->vals[i], in, f));
    TRY(out->Set(std::move(k), std::move(v)));
  }
  return Value(out);
}

Result<Value> runSlice(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XSlice*>(e);
  Value obj = TRY(RunExpr(x->obj, in, f));
  Value lo, hi, step;
  if (x->lo) lo = TRY(RunExpr(x->lo, in, f));
  if (x->hi) hi = TRY(RunExpr(x->hi, in, f));
  if (x->step) step = TRY(RunExpr(x->step, in, f));
  return SliceOf(obj, lo, hi, step);
}

// `(x, y) in c`, `d[x, y]` and `(x, y) == t`: the display's items are
// evaluated onto the stack and looked up (or compared) without the tuple
// when the other operand is an exact dict or set (or tuple, for `in` and
// `==`) and the items are ints and strs; anything else makes the tuple from
// them and takes the protocol.
struct XTupleKey : CExpr {
  const CExpr* const* items;
  const CExpr* container;
  uint32_t n;
};
constexpr uint32_t kMaxTupleKey = 4;

Result<Value> tupleKeyFallback(const CExpr* e, std::span<Value> items, const Value& container) {
  Value key(Tuple::CreateMoved(items));
  if (e->node->kind == ExprKind::Index) return object::Index(container, key);
  return Binary(int64_t(static_cast<const ast::BinOp*>(e->node)->Op), key, container);
}

Result<Value> runTupleKey(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XTupleKey*>(e);
  const bool index = e->node->kind == ExprKind::Index;
  Value items[kMaxTupleKey], container;
  // The order of the tree walker: the subscripted value first, the key's
  // items before the container of `in`.
  if (index) container = TRY(operand(x->container, in, f));
  for (uint32_t i = 0; i < x->n; i++) items[i] = TRY(operand(x->items[i], in, f));
  if (!index) container = TRY(operand(x->container, in, f));
  const std::span<Value> key(items, x->n);
  if (index) {
    if (const Value* v = DictItemOfLeafItems(container, key)) return *v;
  } else if (static_cast<const ast::BinOp*>(e->node)->Op == Type::Eq) {
    if (const Tuple* t = container.dyn<Tuple>()) {
      if (t->size() != key.size()) return Value::Bool(false);
      const int64_t settled = LeafPrefixEqual(t->items(), key);
      if (settled < 0 || static_cast<size_t>(settled) == key.size()) return Value::Bool(settled >= 0);
    }
  } else if (auto has = ContainsLeafItems(container, key)) {
    return Value::Bool(*has);
  }
  return tupleKeyFallback(e, key, container);
}

// A tuple display of 2 to kMaxTupleKey plain items used as a key, or null.
const ast::TupleLit* tupleKeyDisplay(const ast::Expr* k) {
  auto* t = ast::Dyn<const ast::TupleLit>(k);
  if (t == nullptr || t->Elts.size < 2 || t->Elts.size > kMaxTupleKey) return nullptr;
  bool literals = true;
  for (const ast::Expr* el : t->Elts) {
    if (ast::Is<ast::Starred>(el)) return nullptr;
    literals = literals && (ast::Is<ast::IntLit>(el) || ast::Is<ast::StrLit>(el));
  }
  return literals ? nullptr : t;  // a display of literals is made once, at compile time
}

// `s in ("a", "b")`: a str is in a tuple of str literals when its text
// equals one of them (a str's equality is its text's); any other value
// meets the tuple through the protocol.
Result<Value> runInStrs(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XInStrs*>(e);
  Value v = TRY(RunExpr(x->x, in, f));
  if (const Str* s = v.dyn<Str>()) {
    for (uint32_t i = 0; i < x->n; i++)
      if (StrEqual(s, Interp::strLiteral(x->items[i]).as<Str>())) return Value::Bool(true);
    return Value::Bool(false);
  }
  Value tuple = TRY(in.evalNode(static_cast<const ast::BinOp*>(e->node)->R, f));
  return Binary(int64_t(Type::In), v, tuple);
}

// Calls a destructor over the made part of an array on the C++ stack.
template <class T>
struct StackGuard {
  T* items;
  size_t n = 0;
  [[gnu::always_inline]] ~StackGuard() {
    for (size_t i = 0; i < n; i++) items[i].~T();
  }
};
using ArgGuard = StackGuard<Value>;

// Evaluates n argument expressions in order onto the guard's array (a
// local read in place, as most arguments are; None, which fills the
// unused parameters of the formulas' calls, too).
// Inline: as a call of its own it cost about 30 instructions a call site.
[[gnu::always_inline]] inline Status evalArgs(const CExpr* const* xs, uint32_t n, ArgGuard& guard, Interp& in, Frame& f) {
  for (uint32_t i = 0; i < n; i++) {
    const CExpr* e = xs[i];
    if (e->run != runSlot && e->run == runNone) {
      new (&guard.items[guard.n++]) Value();
      continue;
    }
    auto v = e->run == runSlot ? runSlot(e, in, f) : RunExpr(e, in, f);
    if (v.is_error()) return v.take_error();
    new (&guard.items[guard.n++]) Value(v.take_value());
  }
  return Ok();
}

// Whether fn takes exactly its parameters, na positionals, straight into
// its slots: then no default matters, and the parameters and the code are
// fixed, so the answer stands however the arguments' code runs.
inline bool exactSlots(const Function& fn, size_t na) {
  return fn.params.size() == na && static_cast<const Code*>(fn.body.get())->slotCall;
}

// A call of plain positional arguments, evaluated onto the C++ stack
// (sites of more arguments are the tree walker's).
Result<Value> runCall(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XCall*>(e);
  // The usual callee, a name of the defining namespaces (a module's
  // function) or a local (a function passed in or kept in a default), is
  // read here rather than through its handler.
  Value fn = TRY(x->fn->run == runFree ? loadFrom(x->fn, in, f, f.closure) : operand(x->fn, in, f));
  // A plain function's arguments are evaluated straight into its slots; so
  // are a bound script method's and a class's whose __init__ is all it
  // runs, after slot 0: the receiver, or the new instance (made once the
  // arguments are).
  auto* fun = fn.dyn<Function>();
  if (fun == nullptr && fn.IsHeap()) {
    auto* cls = fn.dyn<Class>();
    auto* m = cls == nullptr ? fn.dyn<BoundMethod>() : nullptr;
    Function* lead = cls != nullptr ? PlainInit(cls) : m != nullptr ? m->fn.dyn<Function>() : nullptr;
    if (lead != nullptr && TakesSlots(*lead, x->n + 1) && SlotCount(*lead) <= kStackValues) {
      const size_t n = SlotCount(*lead);
      Value* slots = static_cast<Value*>(alloca(sizeof(Value) * n));
      ArgGuard guard{slots + 1};
      TRY(evalArgs(x->args, x->n, guard, in, f));
      // The arguments' code may have changed the class or the defaults.
      if (!x->inert &&
          ((cls != nullptr && PlainInit(cls) != lead) || (!exactSlots(*lead, x->n + 1) && !TakesSlots(*lead, x->n + 1))))
        return in.Call(fn, Args(slots + 1, x->n), {});
      guard.items = slots;
      guard.n = 0;
      if (cls != nullptr) {
        Result<Value> r = in.RunInit(cls, lead, slots, x->n + 1);
        guard.n = n;
        return r;
      }
      new (&slots[0]) Value(m->self);
      FillSlots(*lead, slots, x->n + 1, n);
      guard.n = n;
      return in.RunFunction(lead, slots, x->n + 1);
    }
  }
  const bool exact = fun != nullptr && exactSlots(*fun, x->n);
  const bool intoSlots = fun != nullptr && (exact || TakesSlots(*fun, x->n)) && SlotCount(*fun) <= kStackValues;
  const size_t n = intoSlots ? SlotCount(*fun) : x->n;
  // The usual few slots in a fixed buffer: cheaper than sizing the stack.
  constexpr size_t kFewSlots = 8;
  alignas(Value) unsigned char few[sizeof(Value) * kFewSlots];
  Value* args = n <= kFewSlots ? reinterpret_cast<Value*>(few) : static_cast<Value*>(alloca(sizeof(Value) * n));
  ArgGuard guard{args};
  TRY(evalArgs(x->args, x->n, guard, in, f));
  if (fun == nullptr) {
    // A native method kept in a name (`get = d.get`): called straight.
    if (auto* bm = fn.dyn<BuiltinMethod>(); bm != nullptr && bm->Plain()) return bm->CallPlain(Args(args, x->n));
    return in.Call(fn, Args(args, x->n), {});
  }
  // The arguments' code may have given the function other defaults (which
  // matter only when some parameter is not passed).
  if (!intoSlots || (!exact && !x->inert && !TakesSlots(*fun, x->n))) return in.callFunction(fun, Args(args, x->n), {});
  FillSlots(*fun, args, x->n, n);
  guard.n = n;
  return in.runFunctionBody(fun, args, x->n);
}

// A call of positional and named arguments (no * or **), both evaluated
// onto the C++ stack in source order.
Result<Value> runKwCall(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XKwCall*>(e);
  Value fn = TRY(RunExpr(x->fn, in, f));
  Value* args = static_cast<Value*>(alloca(sizeof(Value) * (x->n ? x->n : 1)));
  Kwarg* kw = static_cast<Kwarg*>(alloca(sizeof(Kwarg) * x->nk));
  ArgGuard guard{args};
  StackGuard<Kwarg> kguard{kw};
  TRY(evalArgs(x->args, x->n, guard, in, f));
  for (uint32_t i = 0; i < x->nk; i++) {
    auto v = RunExpr(x->args[x->n + i], in, f);
    if (v.is_error()) return v.take_error();
    ast::InternedName& cache = x->keywords[i].Interned;
    if (cache.str == nullptr) [[unlikely]]
      cache.str = Intern(x->keywords[i].Name).get();  // interned names live for the process
    new (&kw[kguard.n++]) Kwarg{Ref<Str>(static_cast<Str*>(cache.str)), v.take_value()};
  }
  if (auto* fun = fn.dyn<Function>()) return in.callFunction(fun, Args(args, x->n), Kwargs(kw, x->nk));
  return in.Call(fn, Args(args, x->n), Kwargs(kw, x->nk));
}

// `f(a, b, *t)` of an exact tuple or list of a few items: every argument
// on the C++ stack, no vector grown for them (the formulas' calls pass
// their references so). A longer or other iterable joins the leading
// arguments as CollectCallArgs would have gathered them.
constexpr uint32_t kTailStarFew = 16;  // arguments on the stack, the leading ones at most one fewer

Result<Value> tailStarCall(const XSpreadCall* x, Value fn, Interp& in, Frame& f) {
  constexpr size_t kFew = kTailStarFew;
  alignas(Value) unsigned char few[sizeof(Value) * kFew];
  auto* args = reinterpret_cast<Value*>(few);
  ArgGuard guard{args};
  const uint32_t lead = x->n - 1;
  TRY(evalArgs(x->parts, lead, guard, in, f));
  Value tail = TRY(RunExpr(x->parts[lead], in, f));
  std::span<const Value> items;
  bool exact = true;
  if (auto* t = tail.dyn<Tuple>()) items = t->items();
  else if (auto* l = tail.dyn<object::List>()) items = l->items;
  else exact = false;
  if (exact && lead + items.size() <= kFew) {
    for (const Value& v : items) new (&args[guard.n++]) Value(v);
    if (auto* fun = fn.dyn<Function>()) return in.callFunction(fun, Args(args, guard.n), {});
    return in.Call(fn, Args(args, guard.n), {});
  }
  std::vector<Value> all(args, args + lead);
  TRY(AppendStarred(tail, all));
  if (auto* fun = fn.dyn<Function>()) return in.callFunction(fun, all, {});
  return in.Call(fn, all, {});
}

// A call with *iterable or **mapping arguments (not a method call, whose
// receiver the tree walker keeps): the values through compiled children.
Result<Value> runSpreadCall(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XSpreadCall*>(e);
  Value fn = TRY(RunExpr(x->fn, in, f));
  // `f(*t)` of a tuple: its items are the arguments as they stand (a
  // tuple cannot change while the call binds them).
  const auto* c = static_cast<const ast::Call*>(e->node);
  if (x->tailStar) return tailStarCall(x, std::move(fn), in, f);
  Value first;
  const bool lone = c->Args.size == 1 && c->Keywords.size == 0;
  if (lone) {
    first = TRY(RunExpr(x->parts[0], in, f));
    if (first.Is(Kind::Tuple)) {
      Args items(first.as<Tuple>()->items());
      if (auto* fun = fn.dyn<Function>()) return in.callFunction(fun, items, {});
      return in.Call(fn, items, {});
    }
  }
  std::vector<Value> args;
  args.reserve(x->n);
  std::vector<Kwarg> kwargs;
  TRY(CollectCallArgs(
      c,
      [&](const ast::Expr*, uint32_t i) -> Result<Value> { return lone && i == 0 ? first : RunExpr(x->parts[i], in, f); },
      args, kwargs));
  if (auto* fun = fn.dyn<Function>()) return in.callFunction(fun, args, kwargs);
  return in.Call(fn, args, kwargs);
}

Result<Value> runFormatField(const CExpr* e, Interp& in, Frame& f);
Status appendFormatField(const CExpr* e, std::string& buf, Interp& in, Frame& f);
Result<Value> runStrCall(const CExpr* e, Interp& in, Frame& f);
Result<Value> appendStrCall(const CExpr* e, std::string& buf, Interp& in, Frame& f);

Result<Value> runConcat(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XConcat*>(e);
  return ConcatChain(
      x->n, [&](size_t i) { return RunExpr(x->leaves[i], in, f); },
      [&](size_t i) { return x->leaves[i]->run == runFormatField || x->leaves[i]->run == runStrCall; },
      [&](size_t i, std::string& buf) -> Result<Value> {
        if (x->leaves[i]->run == runStrCall) return appendStrCall(x->leaves[i], buf, in, f);
        TRY(appendFormatField(x->leaves[i], buf, in, f));
        return Value::Unbound();
      });
}

// A chain whose every operand is a local or a str literal (`sheet + "!" +
// key`): while each is a str, their texts are joined straight from the
// slots and the literals, without holding each operand (no operand can run
// code, nor rebind another). Anything else (an unbound local, another
// type) goes through the general chain, which reads them again.
Result<Value> runConcatPlain(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XConcat*>(e);
  std::string_view texts[kMaxConcatLeaves];
  size_t bytes = 0;
  bool ascii = true;
  int line = 0;
  for (uint32_t i = 0; i < x->n; i++) {
    const CExpr* l = x->leaves[i];
    const Str* s;
    if (l->run == runConst) {
      s = static_cast<const Str*>(static_cast<const XConst*>(l)->obj);
    } else {
      auto* slot = static_cast<const XSlot*>(l);
      if (slot->line > 0) line = slot->line;
      s = f.slots[slot->slot].dyn<Str>();
      if (s == nullptr) return runConcat(e, in, f);
    }
    texts[i] = s->view();
    bytes += texts[i].size();
    ascii = ascii && s->klass() == object::kKnownAscii;
  }
  // The line the last local's read marks, as the general chain leaves it.
  if (line > 0) in.curLine = line;
  return Value(object::ConcatViews(std::span(texts, x->n), bytes, ascii));
}

Result<Value> runBuiltinRef(const CExpr* e, Interp& in, Frame& f) {
  return LoweredHelper(static_cast<const XBuiltinRef*>(e)->name, f);
}

// An f-string field: format(value, spec) with the builtin resolved only
// when the format engine cannot answer directly.
Result<Value> runFormatField(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XCall*>(e);
  Value* args = static_cast<Value*>(alloca(sizeof(Value) * (x->n ? x->n : 1)));
  ArgGuard guard{args};
  TRY(evalArgs(x->args, x->n, guard, in, f));
  if (auto direct = FormatFieldDirect(Args(args, x->n))) return std::move(*direct);
  Value fn = TRY(RunExpr(x->fn, in, f));
  return in.Call(fn, Args(args, x->n), {});
}

// The same field inside a chain of text: its text written onto the chain's
// buffer (no str of its own) when the spec is a str, as it always is for
// the fields the parser writes.
Status appendFormatField(const CExpr* e, std::string& buf, Interp& in, Frame& f) {
  auto* x = static_cast<const XCall*>(e);
  Value* args = static_cast<Value*>(alloca(sizeof(Value) * (x->n ? x->n : 1)));
  ArgGuard guard{args};
  TRY(evalArgs(x->args, x->n, guard, in, f));
  if (const Str* spec = x->n == 2 ? args[1].dyn<Str>() : nullptr) return FormatAppend(buf, args[0], spec->view());
  Value fn = TRY(RunExpr(x->fn, in, f));
  Value r = TRY(in.Call(fn, Args(args, x->n), {}));
  auto* text = r.dyn<Str>();
  if (text == nullptr) return Err("TypeError", "format() must return str, not " + std::string(TypeName(r)));
  buf += text->view();
  return Ok();
}

// A call site shaped for one builtin whose callee turned out to be
// something else: called as runCall calls it.
Result<Value> callOther(Interp& in, const Value& fn, Args args) {
  if (auto* fun = fn.dyn<Function>()) return in.callFunction(fun, args, {});
  return in.Call(fn, args, {});
}

// Whether the callee of a site shaped for one builtin is that builtin. A
// name of the defining namespaces whose cache answers with the builtin's
// record is taken as it stands, no value made (builtin records live for the
// process, so no later code can free it); any other callee is evaluated
// into `fn`, which is then the one to call when it is not the builtin.
[[gnu::always_inline]] inline Result<bool> calleeIs(const Obj* builtin, const CExpr* e, Interp& in, Frame& f, Value& fn) {
  if (e->run == runFree) {
    CachedName hit = CachedFreeName(static_cast<const ast::Name*>(e->node), f.closure);
    if (hit.builtin == builtin || (hit.place != nullptr && hit.place->IsHeap() && hit.place->obj() == builtin)) {
      if (auto line = static_cast<const XFree*>(e)->line; line > 0) in.curLine = line;
      return true;
    }
  }
  fn = TRY(RunExpr(e, in, f));
  return fn.IsHeap() && fn.obj() == builtin;
}

// The builtin a site found its callee to be, as a value to call.
Value builtinCallee(const Obj* builtin) { return Value(const_cast<Obj*>(builtin)); }

// `len(x)`: when the callee turns out to be the builtin len, the size of
// a list, tuple, str or dict is read here, any other argument's asked of
// len's own function; every other callee is called as runCall calls it.
Result<Value> runLenCall(const CExpr* e, Interp& in, Frame& f) {
  static const Obj* const len = BuiltinValue("len").obj();
  auto* x = static_cast<const XCall*>(e);
  Value fn;
  const bool isLen = TRY(calleeIs(len, x->fn, in, f, fn));
  Value v = TRY(operand(x->args[0], in, f));
  if (isLen && v.IsHeap()) {
    switch (v.obj()->kind()) {
      case Kind::List: return Value::Int(int64_t(v.as<object::List>()->items.size()));
      case Kind::Tuple: return Value::Int(int64_t(v.as<Tuple>()->size()));
      case Kind::Str: return Value::Int(v.as<Str>()->RuneLen());
      case Kind::Dict: return Value::Int(v.as<Dict>()->size());
      default: break;
    }
  }
  // Any other value (a subclass of list, a set) by len's own rules, past
  // the dispatch of a call by value.
  if (isLen) return builtins::lenFn(in.out, Args(&v, 1));
  return callOther(in, fn, Args(&v, 1));
}

// `str(x)`: when the callee turns out to be the builtin str, the text of
// an int64, a float or a str is written here, as str() writes it, with no
// call; every other callee or argument is called as runCall calls it.
bool appendPlainText(std::string& buf, const Value& v) {
  if (auto* s = v.dyn<Str>()) {
    AppendText(buf, s->view());
    return true;
  }
  if (v.IsSmallInt()) {
    char digits[24];
    auto r = std::to_chars(digits, digits + sizeof digits, v.AsSmallInt());
    AppendText(buf, std::string_view(digits, r.ptr));
    return true;
  }
  if (v.IsFloat()) {
    AppendFloat(buf, v.AsFloat());
    return true;
  }
  return false;
}

const Obj* builtinStr() {
  static const Obj* const str = BuiltinValue("str").obj();
  return str;
}

Result<Value> runStrCall(const CExpr* e, Interp& in, Frame& f) {
  auto* x = static_cast<const XCall*>(e);
  Value fn;
  const bool isStr = TRY(calleeIs(builtinStr(), x->fn, in, f, fn));
  Value v = TRY(operand(x->args[0], in, f));
  if (isStr) {
    if (v.Is(Kind::Str)) return v;
    if (v.IsSmallInt()) {
      // A row number made a key (the most common): its digits straight
      // into the new str, with no buffer between.
      char digits[24];
      auto r = std::to_chars(digits, digits + sizeof digits, v.AsSmallInt());
      auto s = NewStr(std::string_view(digits, r.ptr));
      s->mark_ascii();
      return Value(std::move(s));
    }
    std::string text;
    if (appendPlainText(text, v)) {
      auto s = NewStr(std::move(text));
      s->mark_ascii();  // digits, sign, '.', 'e', inf, nan
      return Value(std::move(s));
    }
  }
  return callOther(in, isStr ? builtinCallee(builtinStr()) : fn, Args(&v, 1));
}

// `type(x)`: when the callee turns out to be the builtin type, the type
// of x with no call; any other callee is called as runCall calls it.
Result<Value> runTypeCall(const CExpr* e, Interp& in, Frame& f) {
  static const Obj* const type = BuiltinValue("type").obj();
  auto* x = static_cast<const XCall*>(e);
  Value fn;
  if (TRY(calleeIs(type, x->fn, in, f, fn))) return TypeObject(TRY(operand(x->args[0], in, f)));
  Value v = TRY(operand(x->args[0], in, f));
  return callOther(in, fn, Args(&v, 1));
}

// `isinstance(x, t)`: when the callee turns out to be the builtin
// isinstance, its test straight, past the dispatch of a call by value.
Result<Value> runIsInstanceCall(const CExpr* e, Interp& in, Frame& f) {
  static const Obj* const isinstance = BuiltinValue("isinstance").obj();
  auto* x = static_cast<const XCall*>(e);
  Value fn;
  const bool isIsinstance = TRY(calleeIs(isinstance, x->fn, in, f, fn));
  Value args[2];
  args[0] = TRY(operand(x->args[0], in, f));
  args[1] = TRY(operand(x->args[1], in, f));
  if (isIsinstance) return builtins::isinstanceFn(in.out, Args(args, 2));
  return callOther(in, fn, Args(args, 2));
}

// `getattr(x, "name"[, d])` of a str literal: when the callee turns out
// to be the builtin getattr, it is called straight with the site's
// interned name (the same text), past the dispatch of a call by value and
// the name's interning at each call; any other callee is called as
// runCall calls it, with the literal's own str.
Result<Value> runGetattrCall(const CExpr* e, Interp& in, Frame& f) {
  static const Obj* const getattr = BuiltinValue("getattr").obj();
  auto* x = static_cast<const XGetattrCall*>(e);
  Value fn;
  const bool isGetattr = TRY(calleeIs(getattr, x->fn, in, f, fn));
  Value args[3];
  args[0] = TRY(operand(x->args[0], in, f));
  // The literal runs no code: read last, and only for another callee.
  if (x->n == 3) args[2] = TRY(operand(x->args[2], in, f));
  if (isGetattr) {
    if (x->n == 2) return in.readAttribute(x->attr, args[0]);
    std::optional<Value> got = TRY(in.lookupAttribute(x->attr, args[0]));
    return got ? std::move(*got) : std::move(args[2]);
  }
  args[1] = TRY(RunExpr(x->args[1], in, f));
  return callOther(in, fn, Args(args, x->n));
}

// `hasattr(x, "name")` the same way.
Result<Value> runHasattrCall(const CExpr* e, Interp& in, Frame& f) {
  static const Obj* const hasattr = BuiltinValue("hasattr").obj();
  auto* x = static_cast<const XGetattrCall*>(e);
  Value fn;
  const bool isHasattr = TRY(calleeIs(hasattr, x->fn, in, f, fn));
  Value args[2];
  args[0] = TRY(operand(x->args[0], in, f));
  if (isHasattr) return Value::Bool(TRY(in.lookupAttribute(x->attr, args[0])).has_value());
  args[1] = TRY(RunExpr(x->args[1], in, f));
  return callOther(in, fn, Args(args, 2));
}

// The same call inside a chain of text: the text onto the chain's buffer
// (the unbound marker), or the value of any other call for the chain.
Result<Value> appendStrCall(const CExpr* e, std::string& buf, Interp& in, Frame& f) {
  auto* x = static_cast<const XCall*>(e);
  Value fn;
  const bool isStr = TRY(calleeIs(builtinStr(), x->fn, in, f, fn));
  Value v = TRY(operand(x->args[0], in, f));
  if (isStr && appendPlainText(buf, v)) return Value::Unbound();
  return callOther(in, isStr ? builtinCallee(builtinStr()) : fn, Args(&v, 1));
}

// ---- the compiler ----

constexpr uint32_t kMaxStackArgs = 64;

template <class T>
T* make(ast::Arena& a, ExprFn fn, const ast::Expr* node) {
  T* x = a.New<T>();
  x->run = fn;
  x->node = node;
  return x;
}

const CExpr* walk(ast::Arena& a, const ast::Expr* e) { return make<CExpr>(a, runWalk, e); }

// `yield v` in a fiber-run body, as the tree walker's evalYield.
struct XYield : CExpr {
  const CExpr* value;
};
Result<Value> runYield(const CExpr* e, Interp& in, Frame& f) {
  if (f.gen == nullptr) return Err("SyntaxError", "'yield' outside function");
  auto* x = static_cast<const XYield*>(e);
  Value v = x->value ? TRY(RunExpr(x->value, in, f)) : Value();
  return f.gen->Yield(std::move(v));
}


const CExpr* const* compileList(ast::Arena& a, const ast::Exprs& xs) {
  auto** out = static_cast<const CExpr**>(a.Allocate(sizeof(CExpr*) * (xs.size ? xs.size : 1), alignof(CExpr*)));
  for (uint32_t i = 0; i < xs.size; i++) out[i] = CompileExpr(a, xs[i]);
  return out;
}

// A comprehension clause's conditions, as branch tests.
const CCond* const* compileConds(ast::Arena& a, const ast::Exprs& cs) {
  auto** tests = static_cast<const CCond**>(a.Allocate(sizeof(CCond*) * (cs.size ? cs.size : 1), alignof(CCond*)));
  for (uint32_t j = 0; j < cs.size; j++) tests[j] = CompileCond(a, cs[j]);
  return tests;
}

bool plainPositional(const ast::Call* c) {
  if (c->Keywords.size != 0) return false;
  for (const ast::Expr* x : c->Args)
    if (ast::Is<ast::Starred>(x)) return false;
  return true;
}

// Keywords all named (no **value) and no *value among the positionals.
bool namedOnly(const ast::Call* c) {
  for (const ast::Expr* x : c->Args)
    if (ast::Is<ast::Starred>(x)) return false;
  for (const ast::Keyword& k : c->Keywords)
    if (k.Name.empty()) return false;
  return true;
}

const CExpr* compileName(ast::Arena& a, const ast::Name* n) {
  if (n->Temp > 0) return make<CExpr>(a, runName, n);
  if (n->Res >= 0) {
    auto* x = make<XSlot>(a, runSlot, n);
    x->slot = n->Res;
    x->line = n->Line;
    return x;
  }
  if (n->Res == scope::kFree || n->Res == ast::kNoRes || n->Res == scope::kGlobal || n->Res == scope::kCell ||
      n->Res == scope::kCompVar) {
    auto* x = make<XFree>(a,
                          n->Res == scope::kGlobal    ? runGlobal
                          : n->Res == scope::kCell    ? runCell
                          : n->Res == scope::kCompVar ? runCompVar
                                                      : runFree,
                          n);
    x->line = n->Line;
    return x;
  }
  return make<CExpr>(a, runName, n);
}

ExprFn binHandler(Type op, bool intRight) {
  switch (op) {
#define KORVO_BIN(T) \
  case Type::T: return intRight ? runBinInt<Type::T> : runBin<Type::T>;
    KORVO_BIN(Plus)
    KORVO_BIN(Minus)
    KORVO_BIN(Star)
    KORVO_BIN(Less)
    KORVO_BIN(LessEq)
    KORVO_BIN(Greater)
    KORVO_BIN(GreaterEq)
    KORVO_BIN(Eq)
    KORVO_BIN(NotEq)
#undef KORVO_BIN
    default: return nullptr;
  }
}

const CExpr* compileTupleKey(ast::Arena& a, const ast::Expr* node, const ast::TupleLit* key,
                             const ast::Expr* container) {
  auto* x = make<XTupleKey>(a, runTupleKey, node);
  x->items = compileList(a, key->Elts);
  x->n = key->Elts.size;
  x->container = CompileExpr(a, container);
  return x;
}

const CExpr* compileBinOpGeneral(ast::Arena& a, const ast::BinOp* b);

const CExpr* compileBinOp(ast::Arena& a, const ast::BinOp* b) {
  if (const FloatExpr* fx = CompileFloatExpr(a, b)) {
    auto* x = make<XFloatArith>(a, runFloatArith, b);
    x->fx = fx;
    x->general = compileBinOpGeneral(a, b);
    return x;
  }
  return compileBinOpGeneral(a, b);
}

const CExpr* compileBinOpGeneral(ast::Arena& a, const ast::BinOp* b) {
  // A chain of + joins its str operands in one buffer.
  if (b->Op == Type::Plus && ast::Is<ast::BinOp>(b->L) && static_cast<const ast::BinOp*>(b->L)->Op == Type::Plus) {
    const ast::Expr* leaves[kMaxConcatLeaves];
    const size_t n = ConcatLeavesRightToLeft(b, leaves);
    auto* x = make<XConcat>(a, runConcat, b);
    auto** out = static_cast<const CExpr**>(a.Allocate(sizeof(CExpr*) * n, alignof(CExpr*)));
    bool plain = true;
    for (size_t i = 0; i < n; i++) {
      out[i] = CompileExpr(a, leaves[n - 1 - i]);
      plain = plain && (out[i]->run == runSlot ||
                        (out[i]->run == runConst && static_cast<const XConst*>(out[i])->obj->kind() == Kind::Str));
    }
    x->leaves = out;
    x->n = uint32_t(n);
    if (plain) x->run = runConcatPlain;
    return x;
  }
  if (auto* t = ast::Dyn<const ast::TupleLit>(b->R); t && b->Op == Type::In && t->Elts.size > 0) {
    bool strs = true;
    for (const ast::Expr* el : t->Elts) strs = strs && ast::Is<ast::StrLit>(el);
    if (strs) {
      auto* x = make<XInStrs>(a, runInStrs, b);
      x->x = CompileExpr(a, b->L);
      auto** items = static_cast<const ast::StrLit**>(a.Allocate(sizeof(void*) * t->Elts.size, alignof(void*)));
      for (uint32_t i = 0; i < t->Elts.size; i++) items[i] = static_cast<const ast::StrLit*>(t->Elts[i]);
      x->items = items;
      x->n = t->Elts.size;
      return x;
    }
  }
  if (b->Op == Type::In || b->Op == Type::Eq)
    if (const ast::TupleLit* key = tupleKeyDisplay(b->L)) return compileTupleKey(a, b, key, b->R);
  if (b->Op != Type::Is) {
    if (auto* lit = ast::Dyn<const ast::IntLit>(b->R)) {
      if (ExprFn fn = binHandler(b->Op, true)) {
        auto* x = make<XIntRight>(a, fn, b);
        x->l = CompileExpr(a, b->L);
        x->r = lit->Value;
        return x;
      }
    }
  }
  ExprFn fn = b->Op == Type::Is ? runIs : b->Op == Type::In ? runIn<false> : binHandler(b->Op, false);
  auto* x = make<XPair>(a, fn ? fn : runBinAny, b);
  x->l = CompileExpr(a, b->L);
  x->r = CompileExpr(a, b->R);
  if (fn == runIs && x->r->run == runNone) x->run = runIsNone;
  if (fn == runBin<Type::Plus> && x->l->run == runSlot && x->r->run == runSlot) x->run = runPlusSlots;
  return x;
}

// A call's argument expressions in source order, the positionals (a
// starred item's operand in its place) then the keywords' values: the
// numbering CollectCallArgs uses.
const CExpr* const* compileArgParts(ast::Arena& a, const ast::Call* c) {
  const uint32_t n = c->Args.size, nk = c->Keywords.size;
  auto** parts = static_cast<const CExpr**>(a.Allocate(sizeof(CExpr*) * (n + nk ? n + nk : 1), alignof(CExpr*)));
  for (uint32_t i = 0; i < n; i++) {
    const ast::Expr* arg = c->Args[i];
    if (auto* st = ast::Dyn<const ast::Starred>(arg)) arg = st->Value;
    parts[i] = CompileExpr(a, arg);
  }
  for (uint32_t i = 0; i < nk; i++) parts[n + i] = CompileExpr(a, c->Keywords[i].Value);
  return parts;
}

const CExpr* compileCall(ast::Arena& a, const ast::Call* c) {
  // breakpoint(), zero-argument super() and f-string fields keep their
  // special forms in the tree walker.
  if (auto* n = ast::Dyn<const ast::Name>(c->Func); n && (n->Id == "breakpoint" || n->Id == "super"))
    return walk(a, c);
  if (!plainPositional(c) && !ast::Is<ast::Attribute>(c->Func) && !ast::Is<ast::BuiltinRef>(c->Func) &&
      namedOnly(c) && c->Args.size + c->Keywords.size <= kMaxStackArgs) {
    auto* x = make<XKwCall>(a, runKwCall, c);
    x->fn = CompileExpr(a, c->Func);
    const uint32_t n = c->Args.size, nk = c->Keywords.size;
    auto** all = static_cast<const CExpr**>(a.Allocate(sizeof(CExpr*) * (n + nk), alignof(CExpr*)));
    for (uint32_t i = 0; i < n; i++) all[i] = CompileExpr(a, c->Args[i]);
    for (uint32_t i = 0; i < nk; i++) all[n + i] = CompileExpr(a, c->Keywords[i].Value);
    x->args = all;
    x->keywords = c->Keywords.data;
    x->n = n;
    x->nk = nk;
    return x;
  }
  if (!plainPositional(c) && !ast::Is<ast::Attribute>(c->Func) && !ast::Is<ast::BuiltinRef>(c->Func)) {
    auto* x = make<XSpreadCall>(a, runSpreadCall, c);
    x->fn = CompileExpr(a, c->Func);
    x->parts = compileArgParts(a, c);
    x->n = c->Args.size;
    x->tailStar = c->Keywords.size == 0 && c->Args.size >= 2 && c->Args.size <= kTailStarFew &&
                  ast::Is<ast::Starred>(c->Args[c->Args.size - 1]);
    for (uint32_t i = 0; x->tailStar && i + 1 < c->Args.size; i++) x->tailStar = !ast::Is<ast::Starred>(c->Args[i]);
    return x;
  }
  if (auto* at = ast::Dyn<const ast::Attribute>(c->Func)) {
    // Every shape of method call: the receiver, the positionals (a starred
    // item's operand) and the keywords' values through compiled children.
    auto* x = make<XMethodCall>(a, RunMethodCall, c);
    x->parts.recv = CompileExpr(a, at->Value);
    if (x->parts.recv->run == runSlot) {
      auto* slot = static_cast<const XSlot*>(x->parts.recv);
      x->parts.recvSlot = slot->slot;
      x->parts.recvLine = slot->line;
    }
    x->parts.args = compileArgParts(a, c);
    x->parts.positional = plainPositional(c);
    return x;
  }
  if (!plainPositional(c) || c->Args.size > kMaxStackArgs) return walk(a, c);
  if (auto* ref = ast::Dyn<const ast::BuiltinRef>(c->Func)) {
    // The lowerings' calls: f-string fields, conversions, helpers.
    auto* fn = make<XBuiltinRef>(a, runBuiltinRef, ref);
    fn->name = ref->Name;
    auto* x = make<XCall>(a, ref->Name == "format" ? runFormatField : runCall, c);
    x->fn = fn;
    x->args = compileList(a, c->Args);
    x->n = c->Args.size;
    return x;
  }
  auto* n = ast::Dyn<const ast::Name>(c->Func);
  const size_t na = n != nullptr ? c->Args.size : 0;
  ExprFn run = runCall;
  if (na == 1 && n->Id == "len") run = runLenCall;
  else if (na == 1 && n->Id == "str") run = runStrCall;
  else if (na == 1 && n->Id == "type") run = runTypeCall;
  else if (na == 2 && n->Id == "isinstance") run = runIsInstanceCall;
  XCall* x;
  const bool getattrSite = (na == 2 || na == 3) && n->Id == "getattr";
  const bool hasattrSite = na == 2 && n->Id == "hasattr";
  if ((getattrSite || hasattrSite) && ast::Is<ast::StrLit>(c->Args[1])) {
    auto* g = make<XGetattrCall>(a, getattrSite ? runGetattrCall : runHasattrCall, c);
    g->name = Intern(static_cast<const ast::StrLit*>(c->Args[1])->Value).get();
    auto* attr = a.New<ast::Attribute>();
    attr->Name = g->name->view();
    attr->Interned.str = const_cast<Str*>(g->name);
    g->attr = attr;
    x = g;
  } else {
    x = make<XCall>(a, run, c);
  }
  x->fn = CompileExpr(a, c->Func);
  x->args = compileList(a, c->Args);
  x->n = c->Args.size;
  x->inert = true;
  for (uint32_t i = 0; i < x->n; i++) x->inert = x->inert && InertExpr(x->args[i]);
  return x;
}

}  // namespace

bool FloatFormOf(const CExpr* e, const FloatExpr*& fx, const CExpr*& general) {
  if (e->run != runFloatArith) return false;
  fx = static_cast<const XFloatArith*>(e)->fx;
  general = static_cast<const XFloatArith*>(e)->general;
  return true;
}

bool InertExpr(const CExpr* e) {
  const ExprFn r = e->run;
  return r == runSlot || r == runConst || r == runInt || r == runFloat || r == runNone || r == runTrue || r == runFalse;
}

bool FreeNameRead(const CExpr* e, const ast::Name*& name, int32_t& line) {
  if (e->run != runFree) return false;
  name = static_cast<const ast::Name*>(e->node);
  line = static_cast<const XFree*>(e)->line;
  return true;
}

const XSlot* LocalClassRead(const CExpr* e) {
  return e->run == runSlotClassAttr ? static_cast<const XSlot*>(static_cast<const XUnary*>(e)->x) : nullptr;
}

bool LocalNoneTest(const CExpr* e, int32_t& slot, int32_t& line, bool& negated) {
  if (e->run != runIsNone && e->run != runIsNotNone) return false;
  const CExpr* l = static_cast<const XPair*>(e)->l;
  if (l->run != runSlot) return false;
  slot = static_cast<const XSlot*>(l)->slot;
  line = static_cast<const XSlot*>(l)->line;
  negated = e->run == runIsNotNone;
  return true;
}

std::unique_ptr<CompiledBody> CompileGenExp(const ast::GenExp* g) {
  auto out = std::make_unique<CompiledBody>();
  ast::Arena& a = out->arena;
  const uint32_t n = g->Clauses.size ? g->Clauses.size : 1;
  auto** iters = static_cast<const CExpr**>(a.Allocate(sizeof(CExpr*) * n, alignof(CExpr*)));
  auto** conds = static_cast<const CCond* const**>(a.Allocate(sizeof(CCond**) * n, alignof(CCond**)));
  for (uint32_t i = 0; i < g->Clauses.size; i++) {
    iters[i] = i == 0 ? nullptr : CompileExpr(a, g->Clauses[i].Iter);
    conds[i] = compileConds(a, g->Clauses[i].Conds);
  }
  out->genIters = iters;
  out->genConds = conds;
  out->genElt = CompileExpr(a, g->Elt);
  return out;
}

// The value of a literal, a negated number literal, or a tuple display of
// such values (nested ones too, a few levels deep); nullopt for anything
// else.
std::optional<Value> literalValue(const ast::Expr* e, int depth = 0) {
  using ast::ExprKind;
  switch (e->kind) {
    case ExprKind::IntLit: return Value::Int(static_cast<const ast::IntLit*>(e)->Value);
    case ExprKind::FloatLit: return Value::Float(static_cast<const ast::FloatLit*>(e)->Value);
    case ExprKind::NoneLit: return Value();
    case ExprKind::BoolLit: return Value::Bool(static_cast<const ast::BoolLit*>(e)->Value);
    case ExprKind::StrLit: return Interp::strLiteral(static_cast<const ast::StrLit*>(e));
    case ExprKind::UnaryOp: {
      // A literal's value is never negative, so its negation is in range.
      auto* u = static_cast<const ast::UnaryOp*>(e);
      if (u->Op != Type::Minus) return std::nullopt;
      if (auto* i = ast::Dyn<const ast::IntLit>(u->X)) return Value::Int(-i->Value);
      if (auto* f = ast::Dyn<const ast::FloatLit>(u->X)) return Value::Float(-f->Value);
      return std::nullopt;
    }
    case ExprKind::TupleLit: {
      if (depth >= 8) return std::nullopt;
      auto* t = static_cast<const ast::TupleLit*>(e);
      Tuple::Builder b(t->Elts.size);
      for (const ast::Expr* el : t->Elts) {
        std::optional<Value> v = literalValue(el, depth + 1);
        if (!v) return std::nullopt;
        b.Put(std::move(*v));
      }
      return Value(b.Finish());
    }
    default: return std::nullopt;
  }
}

// A record of a value made here, kept by the body's arena: a str literal's
// shared str, or a tuple display of literals (its items never differ and
// a tuple cannot change, nor be part of a cycle, so the collector has
// nothing to see in it).
const CExpr* compileConst(ast::Arena& a, const ast::Expr* e, const Value& v) {
  Obj* o = v.obj();
  o->Retain();
  a.Hold(o, [](void* p) { static_cast<Obj*>(p)->Release(); });
  auto* x = make<XConst>(a, runConst, e);
  x->obj = o;
  return x;
}

const CExpr* compileConstTuple(ast::Arena& a, const ast::Expr* e) {
  std::optional<Value> v = literalValue(e);
  return v ? compileConst(a, e, *v) : nullptr;
}

const CExpr* CompileExpr(ast::Arena& a, const ast::Expr* e) {
  using ast::ExprKind;
  // A yield inside pauses a fiber-run body: the tree walker evaluates the
  // whole expression, keeping what its operands hold visible to the
  // collector while the body is paused; only a yield of an operand that
  // cannot pause (nothing is held across it) runs compiled.
  if (auto* y = ast::Dyn<const ast::Yield>(e); y && (y->Value == nullptr || !y->Value->pauses)) {
    auto* x = make<XYield>(a, runYield, e);
    x->value = y->Value ? CompileExpr(a, y->Value) : nullptr;
    return x;
  }
  if (e->pauses) return walk(a, e);
  switch (e->kind) {
    case ExprKind::Name: return compileName(a, static_cast<const ast::Name*>(e));
    case ExprKind::IntLit: {
      auto* x = make<XInt>(a, runInt, e);
      x->v = static_cast<const ast::IntLit*>(e)->Value;
      return x;
    }
    case ExprKind::FloatLit: {
      auto* x = make<XFloat>(a, runFloat, e);
      x->v = static_cast<const ast::FloatLit*>(e)->Value;
      return x;
    }
    case ExprKind::NoneLit: return make<CExpr>(a, runNone, e);
    case ExprKind::BoolLit: return make<CExpr>(a, static_cast<const ast::BoolLit*>(e)->Value ? runTrue : runFalse, e);
    case ExprKind::StrLit: return compileConst(a, e, Interp::strLiteral(static_cast<const ast::StrLit*>(e)));
    case ExprKind::BinOp: return compileBinOp(a, static_cast<const ast::BinOp*>(e));
    case ExprKind::BoolOp: {
      auto* b = static_cast<const ast::BoolOp*>(e);
      auto* x = make<XPair>(a, b->Op == Type::And ? runAnd : runOr, e);
      x->l = CompileExpr(a, b->L);
      x->r = CompileExpr(a, b->R);
      return x;
    }
    case ExprKind::UnaryOp: {
      auto* u = static_cast<const ast::UnaryOp*>(e);
      if (u->Op == Type::Not && ast::Is<ast::BinOp>(u->X) && static_cast<const ast::BinOp*>(u->X)->Op == Type::Is) {
        auto* b = static_cast<const ast::BinOp*>(u->X);  // `is not`
        auto* x = make<XPair>(a, runIsNot, e);
        x->l = CompileExpr(a, b->L);
        x->r = CompileExpr(a, b->R);
        if (x->r->run == runNone) x->run = runIsNotNone;
        return x;
      }
      if (u->Op == Type::Not && ast::Is<ast::BinOp>(u->X) && static_cast<const ast::BinOp*>(u->X)->Op == Type::In) {
        // `not in`, unless a compiled form of its own serves the `in`.
        const CExpr* inner = CompileExpr(a, u->X);
        if (inner->run != runIn<false>) {
          auto* x = make<XUnary>(a, runNot, e);
          x->x = inner;
          return x;
        }
        auto* x = make<XPair>(a, runIn<true>, e);
        x->l = static_cast<const XPair*>(inner)->l;
        x->r = static_cast<const XPair*>(inner)->r;
        return x;
      }
      // -5 is a constant, as 5 is.
      if (auto* lit = ast::Dyn<const ast::IntLit>(u->X); lit && u->Op == Type::Minus && lit->Value >= 0) {
        auto* x = make<XInt>(a, runInt, e);
        x->v = -lit->Value;
        return x;
      }
      auto* x = make<XUnary>(a, u->Op == Type::Not ? runNot : runUnary, e);
      x->x = CompileExpr(a, u->X);
      return x;
    }
    case ExprKind::IfExp: {
      auto* i = static_cast<const ast::IfExp*>(e);
      auto* x = make<XIfExp>(a, runIfExp, e);
      x->cond = CompileCond(a, i->Cond);
      x->then = CompileExpr(a, i->Then);
      x->orelse = CompileExpr(a, i->Else);
      return x;
    }
    case ExprKind::TupleLit:
    case ExprKind::ListLit: {
      const ast::Exprs& elts = e->kind == ExprKind::TupleLit ? static_cast<const ast::TupleLit*>(e)->Elts
                                                              : static_cast<const ast::ListLit*>(e)->Elts;
      for (const ast::Expr* el : elts)
        if (ast::Is<ast::Starred>(el)) return walk(a, e);
      if (e->kind == ExprKind::TupleLit)
        if (const CExpr* c = compileConstTuple(a, e)) return c;
      auto* x = make<XList>(a, e->kind == ExprKind::TupleLit ? runTuple : runList, e);
      x->items = compileList(a, elts);
      x->n = elts.size;
      return x;
    }
    case ExprKind::SetLit: {
      const ast::Exprs& elts = static_cast<const ast::SetLit*>(e)->Elts;
      for (const ast::Expr* el : elts)
        if (ast::Is<ast::Starred>(el)) return walk(a, e);
      auto* x = make<XList>(a, runSetLit, e);
      x->items = compileList(a, elts);
      x->n = elts.size;
      return x;
    }
    case ExprKind::Lambda: return make<CExpr>(a, runLambda, e);
    case ExprKind::NamedExpr: {
      auto* n = static_cast<const ast::NamedExpr*>(e);
      const bool slot = n->Temp == 0 && n->Res >= 0;
      auto* x = make<XNamed>(a, slot ? runNamedSlot : runNamed, e);
      x->value = CompileExpr(a, n->Value);
      x->slot = slot ? n->Res : -1;
      return x;
    }
    case ExprKind::DictLit: {
      auto* d = static_cast<const ast::DictLit*>(e);
      auto* x = make<XDict>(a, runDict, e);
      const uint32_t n = d->Vals.size;
      auto** keys = static_cast<const CExpr**>(a.Allocate(sizeof(CExpr*) * (n ? n : 1), alignof(CExpr*)));
      for (uint32_t i = 0; i < n; i++) keys[i] = d->Keys[i] ? CompileExpr(a, d->Keys[i]) : nullptr;
      x->keys = keys;
      x->vals = compileList(a, d->Vals);
      x->n = n;
      return x;
    }
    case ExprKind::Attribute: {
      auto* x = make<XUnary>(a, runAttr, e);
      x->x = CompileExpr(a, static_cast<const ast::Attribute*>(e)->Value);
      if (x->x->run == runSlot) x->run = runSlotAttr;
      if (static_cast<const ast::Attribute*>(e)->Name == "__class__")
        x->run = x->run == runSlotAttr ? runSlotClassAttr : runClassAttr;
      return x;
    }
    case ExprKind::Index: {
      auto* ix = static_cast<const ast::Index*>(e);
      if (const ast::TupleLit* key = tupleKeyDisplay(ix->Index)) return compileTupleKey(a, e, key, ix->Value);
      auto* x = make<XPair>(a, runIndex, e);
      x->l = CompileExpr(a, ix->Value);
      x->r = CompileExpr(a, ix->Index);
      if (x->l->run == runSlot && x->r->run == runSlot) x->run = runIndexSlotSlot;
      if (x->l->run == runSlot && x->r->run == runInt) x->run = runIndexSlotInt;
      return x;
    }
    case ExprKind::Slice: {
      auto* sl = static_cast<const ast::Slice*>(e);
      auto* x = make<XSlice>(a, runSlice, e);
      x->obj = CompileExpr(a, sl->Value);
      x->lo = sl->Lo ? CompileExpr(a, sl->Lo) : nullptr;
      x->hi = sl->Hi ? CompileExpr(a, sl->Hi) : nullptr;
      x->step = sl->Step ? CompileExpr(a, sl->Step) : nullptr;
      return x;
    }
    case ExprKind::Call: return compileCall(a, static_cast<const ast::Call*>(e));
    case ExprKind::ListComp:
    case ExprKind::SetComp:
    case ExprKind::DictComp: {
      const ast::List<ast::CompClause>& clauses = CompClauses(e);
      auto* x = make<XComp>(a, runComp, e);
      uint32_t n = clauses.size ? clauses.size : 1;
      auto** iters = static_cast<const CExpr**>(a.Allocate(sizeof(CExpr*) * n, alignof(CExpr*)));
      auto** conds = static_cast<const CCond* const**>(a.Allocate(sizeof(CCond**) * n, alignof(CCond**)));
      for (uint32_t i = 0; i < clauses.size; i++) {
        iters[i] = CompileExpr(a, clauses[i].Iter);
        conds[i] = compileConds(a, clauses[i].Conds);
      }
      x->iters = iters;
      x->conds = conds;
      if (e->kind == ExprKind::DictComp) {
        auto* d = static_cast<const ast::DictComp*>(e);
        x->elt = CompileExpr(a, d->Key);
        x->val = CompileExpr(a, d->Val);
      } else {
        x->elt = CompileExpr(a, e->kind == ExprKind::ListComp ? static_cast<const ast::ListComp*>(e)->Elt
                                                              : static_cast<const ast::SetComp*>(e)->Elt);
        x->val = nullptr;
      }
      return x;
    }
    default: return walk(a, e);
  }
}

bool TupleDisplayItems(const CExpr* e, const CExpr* const*& items, uint32_t& n) {
  if (e->run != runTuple) return false;
  items = static_cast<const XList*>(e)->items;
  n = static_cast<const XList*>(e)->n;
  return true;
}

}  // namespace eval
