// Child visits over the syntax tree, shared by the scope walks.
//
// ForEachChildExpr calls fn on every direct sub-expression of an expression
// (lambda defaults included, lambda bodies and comprehension clauses too:
// callers that must not enter a nested scope check the kind first). A
// template, so the visit of every node costs no indirect call.
#pragma once

#include "ast/ast.h"

namespace scope {

// The node e must not be null, and its kind must match its real type, because the static_casts are
// unchecked. fn is called as an lvalue, possibly many times, and is never forwarded, so it may
// keep state between calls. Its result is ignored, so a walk cannot stop early by returning
// something.
template <class Fn>
void ForEachChildExpr(const ast::Expr* e, Fn&& fn) {
  // Null children are dropped here, also those inside lists, so fn may dereference its argument
  // without a check.
  auto one = [&](const ast::Expr* x) {
    if (x != nullptr) fn(x);
  };
  auto many = [&](const ast::Exprs& xs) {
    for (const ast::Expr* x : xs) one(x);
  };
  // Clauses are visited before the element, although the element is written first: [x for a in b
  // if c for d in e] gives a, b, c, d, e, x. A walk that records targets has therefore seen them
  // all when it reaches the element.
  auto clauses = [&](const ast::List<ast::CompClause>& cs) {
    for (const ast::CompClause& c : cs) {
      one(c.Target);
      one(c.Iter);
      many(c.Conds);
    }
  };
  switch (e->kind) {
    case ast::ExprKind::UnaryOp: one(static_cast<const ast::UnaryOp*>(e)->X); break;
    case ast::ExprKind::BinOp: one(static_cast<const ast::BinOp*>(e)->L); one(static_cast<const ast::BinOp*>(e)->R); break;
    case ast::ExprKind::BoolOp: one(static_cast<const ast::BoolOp*>(e)->L); one(static_cast<const ast::BoolOp*>(e)->R); break;
    case ast::ExprKind::Call: {
      auto* c = static_cast<const ast::Call*>(e);
      one(c->Func);
      many(c->Args);
      // Only the value is an expression node to visit; f(a, k=b) gives f, a, b.
      for (const ast::Keyword& k : c->Keywords) one(k.Value);
      break;
    }
    case ast::ExprKind::Starred: one(static_cast<const ast::Starred*>(e)->Value); break;
    // The bound name is not reported, only the assigned value, so a walk that collects bindings
    // must handle this kind itself before visiting children.
    case ast::ExprKind::NamedExpr: one(static_cast<const ast::NamedExpr*>(e)->Value); break;
    case ast::ExprKind::Yield: one(static_cast<const ast::Yield*>(e)->Value); break;
    case ast::ExprKind::YieldFrom: one(static_cast<const ast::YieldFrom*>(e)->Value); break;
    case ast::ExprKind::Await: one(static_cast<const ast::Await*>(e)->Value); break;
    case ast::ExprKind::Lambda: {
      auto* l = static_cast<const ast::Lambda*>(e);
      many(l->Defaults);
      one(l->Body);
      break;
    }
    case ast::ExprKind::IfExp: {
      auto* i = static_cast<const ast::IfExp*>(e);
      one(i->Cond);
      one(i->Then);
      one(i->Else);
      break;
    }
    case ast::ExprKind::ListLit: many(static_cast<const ast::ListLit*>(e)->Elts); break;
    case ast::ExprKind::TupleLit: many(static_cast<const ast::TupleLit*>(e)->Elts); break;
    case ast::ExprKind::SetLit: many(static_cast<const ast::SetLit*>(e)->Elts); break;
    case ast::ExprKind::DictLit: many(static_cast<const ast::DictLit*>(e)->Keys); many(static_cast<const ast::DictLit*>(e)->Vals); break;
    case ast::ExprKind::ListComp: clauses(static_cast<const ast::ListComp*>(e)->Clauses); one(static_cast<const ast::ListComp*>(e)->Elt); break;
    case ast::ExprKind::SetComp: clauses(static_cast<const ast::SetComp*>(e)->Clauses); one(static_cast<const ast::SetComp*>(e)->Elt); break;
    case ast::ExprKind::DictComp: {
      auto* d = static_cast<const ast::DictComp*>(e);
      clauses(d->Clauses);
      one(d->Key);
      one(d->Val);
      break;
    }
    case ast::ExprKind::GenExp: clauses(static_cast<const ast::GenExp*>(e)->Clauses); one(static_cast<const ast::GenExp*>(e)->Elt); break;
    case ast::ExprKind::Index: one(static_cast<const ast::Index*>(e)->Value); one(static_cast<const ast::Index*>(e)->Index); break;
    case ast::ExprKind::Slice: {
      auto* s = static_cast<const ast::Slice*>(e);
      one(s->Value);
      one(s->Lo);
      one(s->Hi);
      one(s->Step);
      break;
    }
    case ast::ExprKind::Attribute: one(static_cast<const ast::Attribute*>(e)->Value); break;
    // Kinds without a case count as leaves. A new kind with sub-expressions needs its own case, or
    // walks built on this visit silently skip everything below it.
    default: break;
  }
}

}  // namespace scope
