// List, set and dict comprehensions, run over a policy of parts: the tree
// walker evaluates the nodes (comprehension.cpp), compiled bodies run their
// records (compile_expr.cpp); the rules below are written once.
//
// A comprehension runs inline in the frame that evaluates it. In a function
// its variables have frame slots of their own (the scope analysis gives
// each comprehension's variables slots after the function's locals), bound
// while it runs and unbound again when it ends, so they never show in the
// enclosing scope nor touch a local of the same name. In module and class
// code, and when a closure made inside captures one of them, they live in
// one scope Env of its own per evaluation (not per iteration), which the
// closures keep. Every other name resolves as it would in the enclosing
// code. The outermost iterable is
// evaluated before the scope exists, in the enclosing scope; later
// iterables are evaluated afresh for every value of the clause before them.
// The scope's parent skips a class body, so only that first iterable sees
// the class namespace. Assignment expressions bind in the enclosing scope
// (the scope analysis makes them the function's locals; in module and class
// code the running Env takes them).
#pragma once

#include <algorithm>
#include <utility>

#include "eval/forloop.h"
#include "eval/interp.h"
#include "object/containers/dict.h"
#include "object/containers/list.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/containers/tuple.h"
#include "object/iteration/iter.h"
#include "object/operators/truth.h"

namespace eval {

// The items of a tuple or list target, or null.
inline const ast::Exprs* TargetElts(const ast::Expr* t) {
  if (t->kind == ast::ExprKind::TupleLit) return &static_cast<const ast::TupleLit*>(t)->Elts;
  if (t->kind == ast::ExprKind::ListLit) return &static_cast<const ast::ListLit*>(t)->Elts;
  return nullptr;
}

// The first plain name a comprehension target binds, or null.
inline const ast::Name* FirstTargetName(const ast::Expr* t) {
  if (auto* n = ast::Dyn<const ast::Name>(t)) return n->Temp == 0 ? n : nullptr;
  const ast::Exprs* elts = TargetElts(t);
  if (t->kind == ast::ExprKind::Starred) return FirstTargetName(static_cast<const ast::Starred*>(t)->Value);
  if (elts == nullptr) return nullptr;
  for (const ast::Expr* e : *elts)
    if (const ast::Name* n = FirstTargetName(e)) return n;
  return nullptr;
}

// Whether the comprehension's variables are frame slots; a comprehension
// that binds no plain name keeps the scope Env as before.
inline bool CompInSlots(const ast::List<ast::CompClause>& clauses) {
  for (const ast::CompClause& c : clauses)
    if (const ast::Name* n = FirstTargetName(c.Target)) return scope::FuncScope::Resolve(n) >= 0;
  return false;
}

// Unbinds the slots of a comprehension's variables (its targets' names).
inline void ClearTargetSlots(const ast::Expr* t, Frame& f) {
  if (auto* n = ast::Dyn<const ast::Name>(t)) {
    if (int32_t r = scope::FuncScope::Resolve(n); r >= 0) object::Value old = std::exchange(f.slots[r], object::Value::Unbound());
    return;
  }
  const ast::Exprs* elts = TargetElts(t);
  if (t->kind == ast::ExprKind::Starred) return ClearTargetSlots(static_cast<const ast::Starred*>(t)->Value, f);
  if (elts != nullptr)
    for (const ast::Expr* e : *elts) ClearTargetSlots(e, f);
}

// A comprehension target made only of the comprehension's own plain names
// (a name, or a flat tuple or list of at most kMax names), with their
// places: frame slots, or places in one scope Env while that Env's keys
// keep the stamp they had.
struct TargetPlaces {
  static constexpr size_t kMax = 4;
  const ast::Name* names[kMax];
  object::Value* places[kMax];
  size_t count = 0;     // 0: not such a target
  bool unpack = false;  // a tuple or list of names, not one name
  bool slots = false;   // places are the frame's slots, always valid
  object::Env* scope = nullptr;
  uint64_t stamp = 0;

  static bool Own(const ast::Expr* e, bool inSlots) {
    auto* n = ast::Dyn<const ast::Name>(e);
    if (n == nullptr || n->Temp != 0) return false;
    int32_t r = scope::FuncScope::Resolve(n);
    return inSlots ? r >= 0 : r == scope::kCompVar;
  }

  TargetPlaces(const ast::Expr* t, Frame& f, bool inSlots) {
    find(t, inSlots);
    if (count == 0 || !inSlots) return;
    slots = true;
    for (size_t i = 0; i < count; i++) places[i] = &f.slots[scope::FuncScope::Resolve(names[i])];
  }

  void find(const ast::Expr* t, bool inSlots) {
    if (Own(t, inSlots)) {
      names[0] = static_cast<const ast::Name*>(t);
      count = 1;
      return;
    }
    const ast::Exprs* elts = TargetElts(t);
    if (elts == nullptr || elts->size == 0 || elts->size > kMax) return;
    for (size_t i = 0; i < elts->size; i++) {
      if (!Own((*elts)[i], inSlots)) return;
      names[i] = static_cast<const ast::Name*>((*elts)[i]);
    }
    count = elts->size;
    unpack = true;
  }

  // After a store through assign: the names' places in the scope env.
  void Find(object::Env* env) {
    if (slots) return;
    scope = nullptr;
    if (count == 0 || env == nullptr) return;
    for (size_t i = 0; i < count; i++)
      if ((places[i] = env->Find(names[i]->Id)) == nullptr) return;
    scope = env;
    stamp = env->KeyStamp();
  }

  [[gnu::always_inline]] bool Holds(object::Env* env) const {
    if (slots) return true;
    return scope != nullptr && env == scope && scope->KeyStamp() == stamp && scope->LinkedDict() == nullptr;
  }

  // Stores v straight into the places when they still hold; false when
  // assign must do it. The old values go only after every place is
  // written, so no finaliser sees half a round.
  [[gnu::always_inline]] bool Store(object::Env* env, object::Value& v) {
    using namespace object;
    if (!Holds(env)) return false;
    if (!unpack) {
      Value old = std::exchange(*places[0], std::move(v));
      return true;
    }
    auto* tu = v.dyn<Tuple>();
    if (tu == nullptr || tu->items().size() != count) return false;
    Value old[kMax];
    for (size_t i = 0; i < count; i++) old[i] = std::exchange(*places[i], tu->items()[i]);
    return true;
  }

  // The same for a pair of names given the two values apart.
  bool StorePair(object::Env* env, object::Value& k, object::Value& v) {
    using namespace object;
    if (!Holds(env)) return false;
    Value oldK = std::exchange(*places[0], std::move(k));
    Value oldV = std::exchange(*places[1], std::move(v));
    return true;
  }
};

// Parts gives, as Result<Value>: iter(i) (clause i's iterable), elt() for
// a list or set, key() and val() for a dict; and as Result<bool> test(i, j),
// the truth of clause i's condition j as a branch asks it (each `and`/`or`
// operand's truth once).
template <class Parts>
struct CompRun {
  Interp& in;
  Frame& f;
  const ast::List<ast::CompClause>& clauses;
  const Parts& parts;
  object::Value firstValue;  // the outermost iterable's value is given
  bool inSlots;              // CompInSlots

  template <class Action>
  object::Status at(size_t i, const Action& action) {
    using namespace object;
    if (i == clauses.size) return action();
    const ast::CompClause& c = clauses[i];
    Value it = i == 0 ? firstValue : TRY(parts.iter(i));
    FiberGenerator::StackRoot keepIt(f.gen, &it);
    // The places of the target's names in the scope, found after its first
    // store: later rounds write them while the scope's keys stay as they
    // were and no dict mirrors the scope, which is what Env::Set does. A
    // tuple or list of names takes an exact tuple of its length this way
    // (what zip() gives) and an items view's pair without any tuple; any
    // other value goes the whole way through assign, which also raises the
    // unpacking errors.
    TargetPlaces target(c.Target, f, inSlots);
    // The iteration is the for statement's (ForEach), so ranges, lists,
    // dict views and generators go as they go there.
    struct Body {
      CompRun& run;
      size_t i;
      const ast::CompClause& c;
      TargetPlaces& target;
      const Action& action;
      Flow Item(Value v) {
        // A round with only a condition, or none, runs no statement: it
        // counts toward the run bound itself.
        if (Status t = object::BoundTick(); t.is_error()) [[unlikely]]
          return Park(run.in, t.take_error());
        if (!target.Store(run.f.comp, v)) {
          Status s = run.in.assign(c.Target, std::move(v), run.f);
          if (s.is_error()) return Park(run.in, s.take_error());
          target.Find(run.f.comp);
        }
        return rest();
      }
      bool Pair() const { return target.count == 2 && target.unpack; }
      Flow Items(Value k, Value v) {
        if (!target.StorePair(run.f.comp, k, v)) return Item(Value(NewTuple({std::move(k), std::move(v)})));
        if (Status t = object::BoundTick(); t.is_error()) [[unlikely]]
          return Park(run.in, t.take_error());
        return rest();
      }
      Flow rest() {
        for (size_t j = 0; j < c.Conds.size; j++) {
          Result<bool> t = run.parts.test(i, j);
          if (t.is_error()) return Park(run.in, t.take_error());
          if (!t.value()) return Flow::Normal;
        }
        Status s = i + 1 == run.clauses.size ? action() : run.at(i + 1, action);
        return s.is_error() ? Park(run.in, s.take_error()) : Flow::Normal;
      }
    };
    Body body{*this, i, c, target, action};
    if (ForEach(in, f, it, body) == Flow::Error) return TakeParked(in);
    return Ok();
  }
};

// Gives the comprehension its scope Env, or for slotted variables nothing;
// restores the frame's comprehension scope, or unbinds the slots, however
// the run ends.
struct CompScope {
  Frame& f;
  object::Env* saved;
  object::Ref<object::Env> env;
  const ast::List<ast::CompClause>* slotted = nullptr;
  CompScope(Frame& fr, const ast::List<ast::CompClause>& clauses, bool inSlots) : f(fr), saved(fr.comp) {
    if (inSlots) {
      slotted = &clauses;
      return;
    }
    object::Env* outer = fr.Scope();
    if (outer->isClassBody && outer->parent) outer = outer->parent.get();
    env = object::NewEnv(object::Ref<object::Env>(outer));
    object::Env* host = fr.comp ? fr.comp->WalrusHost() : fr.env ? fr.env : fr.closure;
    if (host != nullptr && host != env.get()) env->compHost = object::Ref<object::Env>(host);
    fr.comp = env.get();
  }
  ~CompScope() {
    f.comp = saved;
    if (slotted != nullptr)
      for (const ast::CompClause& c : *slotted) ClearTargetSlots(c.Target, f);
  }
};

inline const ast::List<ast::CompClause>& CompClauses(const ast::Expr* e) {
  switch (e->kind) {
    case ast::ExprKind::ListComp: return static_cast<const ast::ListComp*>(e)->Clauses;
    case ast::ExprKind::SetComp: return static_cast<const ast::SetComp*>(e)->Clauses;
    default: return static_cast<const ast::DictComp*>(e)->Clauses;
  }
}

// The value of the comprehension e (a ListComp, SetComp or DictComp).
template <class Parts>
object::Result<object::Value> RunComprehension(Interp& in, Frame& f, const ast::Expr* e, const Parts& parts) {
  using namespace object;
  const ast::List<ast::CompClause>& clauses = CompClauses(e);
  Value first = clauses.size > 0 ? TRY(parts.iter(0)) : Value();
  bool inSlots = CompInSlots(clauses);
  CompRun<Parts> run{in, f, clauses, parts, first, inSlots};
  if (e->kind == ast::ExprKind::ListComp) {
    std::vector<Value> items;
    // One clause without conditions over a sized iterable: the result's
    // size is known, so the list is allocated once.
    if (clauses.size == 1 && clauses[0].Conds.size == 0) {
      if (auto* r = first.dyn<Range>()) items.reserve(size_t(std::min<uint64_t>(r->Count(), uint64_t(1) << 24)));
      else if (auto* l = first.dyn<object::List>()) items.reserve(l->items.size());
    }
    CompScope scope(f, clauses, inSlots);
    TRY(run.at(0, [&]() -> Status {
      items.push_back(TRY(parts.elt()));
      return Ok();
    }));
    return Value(NewList(std::move(items)));
  }
  if (e->kind == ast::ExprKind::SetComp) {
    Ref<Set> out = NewSet();
    CompScope scope(f, clauses, inSlots);
    TRY(run.at(0, [&]() -> Status { return out->Add(TRY(parts.elt())); }));
    return Value(out);
  }
  Ref<Dict> out = NewDict();
  CompScope scope(f, clauses, inSlots);
  TRY(run.at(0, [&]() -> Status {
    Value k = TRY(parts.key());
    Value v = TRY(parts.val());
    return out->Set(std::move(k), std::move(v));
  }));
  return Value(out);
}

}  // namespace eval
