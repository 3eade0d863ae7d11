/*
 * Visits the direct children of one expression through a std::function callback: a switch on the
 * node's kind casts to the concrete type and hands over its child pointers one at a time. Nothing
 * here recurses, so a callback that wants the whole subtree has to start the visit again on each
 * node it receives. Small local lambdas carry the shared parts: a single child, a list of
 * children, and comprehension clauses.
 */
#include "scope/walk.h"

namespace scope {

using namespace ast;

// Where the template in walk.h is visible too, a lambda argument picks the template, which needs
// no conversion to std::function. Both switches handle the same kinds in the same child order, so
// a change to one belongs in the other.
void ForEachChildExpr(const Expr* e, const std::function<void(const Expr*)>& fn) {
  auto one = [&](const Expr* x) {
    if (x != nullptr) fn(x);
  };
  auto many = [&](const Exprs& xs) {
    for (const Expr* x : xs) one(x);
  };
  auto clauses = [&](const List<CompClause>& cs) {
    for (const CompClause& c : cs) {
      one(c.Target);
      one(c.Iter);
      many(c.Conds);
    }
  };
  switch (e->kind) {
    case ExprKind::UnaryOp: one(static_cast<const UnaryOp*>(e)->X); break;
    case ExprKind::BinOp: one(static_cast<const BinOp*>(e)->L); one(static_cast<const BinOp*>(e)->R); break;
    case ExprKind::BoolOp: one(static_cast<const BoolOp*>(e)->L); one(static_cast<const BoolOp*>(e)->R); break;
    case ExprKind::Call: {
      auto* c = static_cast<const Call*>(e);
      one(c->Func);
      many(c->Args);
      for (const Keyword& k : c->Keywords) one(k.Value);
      break;
    }
    case ExprKind::Starred: one(static_cast<const Starred*>(e)->Value); break;
    case ExprKind::NamedExpr: one(static_cast<const NamedExpr*>(e)->Value); break;
    case ExprKind::Yield: one(static_cast<const Yield*>(e)->Value); break;
    case ExprKind::YieldFrom: one(static_cast<const YieldFrom*>(e)->Value); break;
    case ExprKind::Await: one(static_cast<const Await*>(e)->Value); break;
    case ExprKind::Lambda: {
      auto* l = static_cast<const Lambda*>(e);
      many(l->Defaults);
      one(l->Body);
      break;
    }
    case ExprKind::IfExp: {
      auto* i = static_cast<const IfExp*>(e);
      one(i->Cond);
      one(i->Then);
      one(i->Else);
      break;
    }
    case ExprKind::ListLit: many(static_cast<const ListLit*>(e)->Elts); break;
    case ExprKind::TupleLit: many(static_cast<const TupleLit*>(e)->Elts); break;
    case ExprKind::SetLit: many(static_cast<const SetLit*>(e)->Elts); break;
    // All keys come before all values, not pair by pair: {a: b, c: d} gives a, c, b, d. A callback
    // cannot match a key to its value by taking calls two at a time.
    case ExprKind::DictLit: many(static_cast<const DictLit*>(e)->Keys); many(static_cast<const DictLit*>(e)->Vals); break;
    case ExprKind::ListComp: clauses(static_cast<const ListComp*>(e)->Clauses); one(static_cast<const ListComp*>(e)->Elt); break;
    case ExprKind::SetComp: clauses(static_cast<const SetComp*>(e)->Clauses); one(static_cast<const SetComp*>(e)->Elt); break;
    case ExprKind::DictComp: {
      auto* d = static_cast<const DictComp*>(e);
      clauses(d->Clauses);
      one(d->Key);
      one(d->Val);
      break;
    }
    case ExprKind::GenExp: clauses(static_cast<const GenExp*>(e)->Clauses); one(static_cast<const GenExp*>(e)->Elt); break;
    case ExprKind::Index: one(static_cast<const Index*>(e)->Value); one(static_cast<const Index*>(e)->Index); break;
    case ExprKind::Slice: {
      auto* s = static_cast<const Slice*>(e);
      one(s->Value);
      one(s->Lo);
      one(s->Hi);
      one(s->Step);
      break;
    }
    case ExprKind::Attribute: one(static_cast<const Attribute*>(e)->Value); break;
    default: break;
  }
}

}  // namespace scope
