// List, set and dict comprehensions.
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
#include <algorithm>

#include "eval/interp.h"
#include "object/containers/dict.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/operators/truth.h"

namespace eval {

using namespace object;
using namespace ast;

namespace {

struct CompRun {
  Interp& in;
  Frame& f;
  const ast::List<CompClause>& clauses;
  const Expr* first;  // the outermost iterable's value is given, not evaluated
  Value firstValue;

  template <class Action>
  Status at(size_t i, const Action& action) {
    if (i == clauses.size) return action();
    const CompClause& c = clauses[i];
    Value it = i == 0 ? firstValue : TRY(in.eval(c.Iter, f));
    auto one = [&](Value v) -> Status {
      TRY(in.assign(c.Target, std::move(v), f));
      for (const Expr* cond : c.Conds) {
        Value t = TRY(in.eval(cond, f));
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
  Env* saved;
  Ref<Env> env;
  explicit CompScope(Frame& fr) : f(fr), saved(fr.comp) {
    Env* outer = fr.Scope();
    if (outer->isClassBody && outer->parent) outer = outer->parent.get();
    env = NewEnv(Ref<Env>(outer));
    Env* host = fr.comp ? fr.comp->WalrusHost() : fr.env ? fr.env : fr.closure;
    if (host != nullptr && host != env.get()) env->compHost = Ref<Env>(host);
    fr.comp = env.get();
  }
  ~CompScope() { f.comp = saved; }
};

}  // namespace

Result<Value> Interp::evalComprehension(const Expr* e, Frame& f) {
  const ast::List<CompClause>* clauses = nullptr;
  switch (e->kind) {
    case ExprKind::ListComp: clauses = &static_cast<const ListComp*>(e)->Clauses; break;
    case ExprKind::SetComp: clauses = &static_cast<const SetComp*>(e)->Clauses; break;
    default: clauses = &static_cast<const DictComp*>(e)->Clauses; break;
  }
  Value first = clauses->size > 0 ? TRY(eval((*clauses)[0].Iter, f)) : Value();
  if (e->kind == ExprKind::ListComp) {
    const Expr* elt = static_cast<const ListComp*>(e)->Elt;
    std::vector<Value> items;
    // One clause without conditions over a sized iterable: the result's
    // size is known, so the list is allocated once.
    if (clauses->size == 1 && (*clauses)[0].Conds.size == 0) {
      if (auto* r = first.dyn<Range>()) items.reserve(size_t(std::min<uint64_t>(r->Count(), uint64_t(1) << 24)));
      else if (auto* l = first.dyn<object::List>()) items.reserve(l->items.size());
    }
    CompScope scope(f);
    CompRun run{*this, f, *clauses, nullptr, first};
    TRY(run.at(0, [&]() -> Status {
      items.push_back(TRY(eval(elt, f)));
      return Ok();
    }));
    return Value(NewList(std::move(items)));
  }
  if (e->kind == ExprKind::SetComp) {
    const Expr* elt = static_cast<const SetComp*>(e)->Elt;
    Ref<Set> out = NewSet();
    CompScope scope(f);
    CompRun run{*this, f, *clauses, nullptr, first};
    TRY(run.at(0, [&]() -> Status { return out->Add(TRY(eval(elt, f))); }));
    return Value(out);
  }
  auto* d = static_cast<const DictComp*>(e);
  Ref<Dict> out = NewDict();
  CompScope scope(f);
  CompRun run{*this, f, *clauses, nullptr, first};
  TRY(run.at(0, [&]() -> Status {
    Value k = TRY(eval(d->Key, f));
    Value v = TRY(eval(d->Val, f));
    return out->Set(std::move(k), std::move(v));
  }));
  return Value(out);
}

}  // namespace eval
