// List, set and dict comprehensions, run over a policy of parts: the tree
// walker evaluates the nodes (comprehension.cpp), compiled bodies run their
// records (compile_expr.cpp); the rules below are written once.
//
// A comprehension runs inline in the frame that evaluates it, in one scope
// Env of its own per evaluation (not per iteration): its targets live
// there, so they never show in the enclosing scope, and every other name
// resolves as it would in the enclosing code. The outermost iterable is
// evaluated before the scope exists, in the enclosing scope; later
// iterables are evaluated afresh for every value of the clause before them.
// The scope's parent skips a class body, so only that first iterable sees
// the class namespace. Assignment expressions bind in the enclosing scope
// (the scope analysis makes them the function's locals; in module and class
// code the running Env takes them).
#pragma once

#include <algorithm>

#include "eval/interp.h"
#include "object/containers/dict.h"
#include "object/containers/list.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/iteration/iter.h"
#include "object/operators/truth.h"

namespace eval {

// Parts gives, as Result<Value>: iter(i) (clause i's iterable), cond(i, j)
// (clause i's condition j), elt() for a list or set, key() and val() for a
// dict.
template <class Parts>
struct CompRun {
  Interp& in;
  Frame& f;
  const ast::List<ast::CompClause>& clauses;
  const Parts& parts;
  object::Value firstValue;  // the outermost iterable's value is given

  template <class Action>
  object::Status at(size_t i, const Action& action) {
    using namespace object;
    if (i == clauses.size) return action();
    const ast::CompClause& c = clauses[i];
    Value it = i == 0 ? firstValue : TRY(parts.iter(i));
    // A plain name target's place in the scope, found after its first
    // store: later stores write it while the scope's keys stay as they
    // were and no dict mirrors the scope, which is what Env::Set does.
    auto* name = ast::Dyn<const ast::Name>(c.Target);
    if (name != nullptr && (name->Temp != 0 || scope::FuncScope::Resolve(name) != scope::kCompVar)) name = nullptr;
    Value* place = nullptr;
    Env* placeScope = nullptr;
    uint64_t placeStamp = 0;
    auto one = [&](Value v) -> Status {
      if (place != nullptr && f.comp == placeScope && placeScope->KeyStamp() == placeStamp &&
          placeScope->LinkedDict() == nullptr) {
        *place = std::move(v);
      } else {
        TRY(in.assign(c.Target, std::move(v), f));
        if (name != nullptr && f.comp != nullptr) {
          place = f.comp->Find(name->Id);
          placeScope = f.comp;
          placeStamp = f.comp->KeyStamp();
        }
      }
      for (size_t j = 0; j < c.Conds.size; j++) {
        Value t = TRY(parts.cond(i, j));
        if (!(t.IsBool() ? t.AsBool() : TRY(TruthyErr(t)))) return Ok();
      }
      return at(i + 1, action);
    };
    if (auto* r = it.dyn<Range>()) {
      uint64_t count = r->Count();
      for (uint64_t k = 0; k < count; k++) TRY(one(Value::Int(r->start + int64_t(k) * r->step)));
      return Ok();
    }
    if (auto* l = it.dyn<object::List>()) {
      for (size_t k = 0; k < l->items.size(); k++) TRY(one(l->items[k]));
      return Ok();
    }
    Stepper next = TRY(Stepper::Open(it));
    for (;;) {
      IterStep s = TRY(next.Next());
      if (!s.more) break;
      TRY(one(std::move(s.value)));
    }
    return Ok();
  }
};

// Restores the frame's comprehension scope however the run ends.
struct CompScope {
  Frame& f;
  object::Env* saved;
  object::Ref<object::Env> env;
  explicit CompScope(Frame& fr) : f(fr), saved(fr.comp) {
    object::Env* outer = fr.Scope();
    if (outer->isClassBody && outer->parent) outer = outer->parent.get();
    env = object::NewEnv(object::Ref<object::Env>(outer));
    object::Env* host = fr.comp ? fr.comp->WalrusHost() : fr.env ? fr.env : fr.closure;
    if (host != nullptr && host != env.get()) env->compHost = object::Ref<object::Env>(host);
    fr.comp = env.get();
  }
  ~CompScope() { f.comp = saved; }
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
  CompRun<Parts> run{in, f, clauses, parts, first};
  if (e->kind == ast::ExprKind::ListComp) {
    std::vector<Value> items;
    // One clause without conditions over a sized iterable: the result's
    // size is known, so the list is allocated once.
    if (clauses.size == 1 && clauses[0].Conds.size == 0) {
      if (auto* r = first.dyn<Range>()) items.reserve(size_t(std::min<uint64_t>(r->Count(), uint64_t(1) << 24)));
      else if (auto* l = first.dyn<object::List>()) items.reserve(l->items.size());
    }
    CompScope scope(f);
    TRY(run.at(0, [&]() -> Status {
      items.push_back(TRY(parts.elt()));
      return Ok();
    }));
    return Value(NewList(std::move(items)));
  }
  if (e->kind == ast::ExprKind::SetComp) {
    Ref<Set> out = NewSet();
    CompScope scope(f);
    TRY(run.at(0, [&]() -> Status { return out->Add(TRY(parts.elt())); }));
    return Value(out);
  }
  Ref<Dict> out = NewDict();
  CompScope scope(f);
  TRY(run.at(0, [&]() -> Status {
    Value k = TRY(parts.key());
    Value v = TRY(parts.val());
    return out->Set(std::move(k), std::move(v));
  }));
  return Value(out);
}

}  // namespace eval
