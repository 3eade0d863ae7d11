// Shared analyses of the tree: generator-expression desugaring, generator
// detection and the names bound by assignment expressions. Each is a walk
// with its own fixed list of what it enters; nodes it does not list are
// deliberately not looked into (their bodies belong to other scopes).
#include <unordered_set>

#include "ast/ast.h"

namespace ast {

// Builds the tree from the inside out: the yield first, then the clauses from last to first, each
// wrapping what exists so far. For (x for a in A if p if q for b in B) the result nests as for a
// in .0, if p, if q, for b in B, yield x. The element, targets and conditions are shared with the
// GenExp rather than copied, so a mark set on one of them shows in both trees.
std::pair<FuncDef*, Expr*> GenExp::Desugar() {
  // def_ doubles as the built flag, since outer_ may be null after a build. Later calls return the
  // same nodes, so whatever callers attach to them persists.
  if (def_ != nullptr) return {def_, outer_};
  Arena& a = *arena;
  auto* y = a.New<Yield>();
  y->Value = Elt;
  SetHeight(y);
  auto* es = a.New<ExprStmt>();
  es->X = y;
  SetHeight(es);
  Stmt* s = es;
  // The test comes before the decrement, so the unsigned index never wraps inside the body. With
  // no clauses, s stays the bare yield statement.
  for (size_t i = Clauses.size; i-- > 0;) {
    const CompClause& c = Clauses[i];
    for (size_t j = c.Conds.size; j-- > 0;) {
      auto* f = a.New<If>();
      f->Cond = c.Conds[j];
      f->Body = Stmts::Of(a, {s});
      SetHeight(f);
      s = f;
    }
    auto* loop = a.New<For>();
    loop->Target = c.Target;
    // The first iterable is not placed in the body: Python evaluates it in the enclosing scope
    // when the generator expression is created. The loop reads the parameter ".0" instead, a name
    // no source identifier can spell, so it cannot clash with a variable of the expression.
    if (i == 0) {
      auto* n = a.New<Name>();
      n->Id = ".0";
      loop->Iter = n;
    } else {
      loop->Iter = c.Iter;
    }
    loop->Body = Stmts::Of(a, {s});
    SetHeight(loop);
    s = loop;
  }
  auto* fd = a.New<FuncDef>();
  fd->arena = &a;
  fd->Name = "<genexpr>";
  // Params, Defaults and ParamTypes run in parallel, one entry per parameter. The null default
  // therefore still takes a slot.
  fd->Params = Strings::Of(a, {std::string_view(".0")});
  fd->Defaults = Exprs::Of(a, {nullptr});
  fd->ParamTypes = Strings::Of(a, {std::string_view()});
  fd->Body = Stmts::Of(a, {s});
  SetHeight(fd);
  // Stored only once the definition is complete, together with the iterable that belongs to its
  // ".0" parameter.
  def_ = fd;
  outer_ = Clauses.empty() ? nullptr : Clauses[0].Iter;
  return {def_, outer_};
}

namespace {

// Calls fn on each operand of the expression kinds that only combine their
// operands (calls, operators, subscripts, displays); other kinds — names,
// constants, comprehensions, lambdas, yields, walruses — are each walker's
// own business. Dict displays give all keys, then all values.
template <class F>
void ForEachOperand(const Expr* e, F&& fn) {
  // Pointers go to fn unchecked, so fn has to accept null; both walkers below return at once on
  // it. The node e itself must not be null, because its kind is read first.
  auto each = [&](const Exprs& l) {
    for (auto* x : l) fn(x);
  };
  switch (e->kind) {
    case ExprKind::Call: {
      auto* c = As<const Call>(e);
      fn(c->Func), each(c->Args);
      for (auto& k : c->Keywords) fn(k.Value);
      break;
    }
    case ExprKind::BinOp: fn(As<const BinOp>(e)->L), fn(As<const BinOp>(e)->R); break;
    case ExprKind::BoolOp: fn(As<const BoolOp>(e)->L), fn(As<const BoolOp>(e)->R); break;
    case ExprKind::UnaryOp: fn(As<const UnaryOp>(e)->X); break;
    case ExprKind::IfExp: {
      auto* i = As<const IfExp>(e);
      fn(i->Cond), fn(i->Then), fn(i->Else);
      break;
    }
    case ExprKind::Index: fn(As<const Index>(e)->Value), fn(As<const Index>(e)->Index); break;
    case ExprKind::Slice: {
      auto* s = As<const Slice>(e);
      fn(s->Value), fn(s->Lo), fn(s->Hi), fn(s->Step);
      break;
    }
    case ExprKind::Attribute: fn(As<const Attribute>(e)->Value); break;
    case ExprKind::Starred: fn(As<const Starred>(e)->Value); break;
    case ExprKind::Await: fn(As<const Await>(e)->Value); break;
    case ExprKind::ListLit: each(As<const ListLit>(e)->Elts); break;
    case ExprKind::TupleLit: each(As<const TupleLit>(e)->Elts); break;
    case ExprKind::SetLit: each(As<const SetLit>(e)->Elts); break;
    // This order shows in WalrusTargets: {(a := 1): (b := 2), (c := 3): 4} gives a, c, b.
    case ExprKind::DictLit: each(As<const DictLit>(e)->Keys), each(As<const DictLit>(e)->Vals); break;
    default: break;
  }
}

// Finds the yields that make the body's function a generator: anywhere in
// the function's own code, which includes what runs in its scope on behalf
// of nested definitions (parameter defaults, class bases and keywords, a
// lambda's defaults, a comprehension's outermost iterable) and assignment
// and deletion targets, handler types, case guards and value patterns.
// Every node with such a yield in it is marked `pauses`: the walk goes over
// the whole body, and each visit answers whether the node holds a yield.
struct GenFinder {
  // Results are combined with | and never ||, because a short circuit would skip later children
  // and leave their yields unmarked. In x = f((yield 1)) + g() the yield, the call of f, the sum
  // and the assignment are marked, while the call of g is not. Methods here share names with node
  // types, hence the ast:: in the parameters.
  bool Stmt(const ast::Stmt* s) {
    if (s == nullptr) return false;
    bool y = false;
    switch (s->kind) {
      case StmtKind::ExprStmt: y = Expr(As<const ExprStmt>(s)->X); break;
      case StmtKind::Assign: y = Expr(As<const Assign>(s)->Value) | Expr(As<const Assign>(s)->Target); break;
      case StmtKind::AugAssign: y = Expr(As<const AugAssign>(s)->Value) | Expr(As<const AugAssign>(s)->Target); break;
      case StmtKind::AnnAssign: y = Expr(As<const AnnAssign>(s)->Value) | Expr(As<const AnnAssign>(s)->Target); break;
      case StmtKind::Return: y = Expr(As<const Return>(s)->Value); break;
      case StmtKind::Raise: y = Expr(As<const Raise>(s)->Exc) | Expr(As<const Raise>(s)->Cause); break;
      case StmtKind::Del: y = Exprs(As<const Del>(s)->Targets); break;
      case StmtKind::ImportStar: y = Expr(As<const ImportStar>(s)->Module); break;
      case StmtKind::If: {
        auto* i = As<const If>(s);
        y = Expr(i->Cond) | Body(i->Body) | Body(i->Else);
        break;
      }
      case StmtKind::While: {
        auto* w = As<const While>(s);
        y = Expr(w->Cond) | Body(w->Body) | Body(w->Else);
        break;
      }
      case StmtKind::For: {
        auto* f = As<const For>(s);
        y = Expr(f->Iter) | Expr(f->Target) | Body(f->Body) | Body(f->Else);
        break;
      }
      case StmtKind::Try: {
        auto* t = As<const Try>(s);
        y = Body(t->Body);
        for (auto& h : t->Handlers) y |= Expr(h.Type) | Body(h.Body);
        y |= Body(t->Orelse) | Body(t->Final);
        break;
      }
      case StmtKind::Block: y = Body(As<const Block>(s)->Body); break;
      case StmtKind::Match: {
        auto* m = As<const Match>(s);
        y = Expr(m->Subject);
        for (auto& c : m->Cases) y |= Pattern(c.Pattern) | Expr(c.Guard) | Body(c.Body);
        break;
      }
      // The body is left out: a yield there makes the nested function a generator, not this one.
      case StmtKind::FuncDef: y = Exprs(As<const FuncDef>(s)->Defaults); break;
      case StmtKind::ClassDef: {
        auto* c = As<const ClassDef>(s);
        y = Exprs(c->Bases) | Expr(c->Metaclass) | Exprs(c->KwVals);
        break;
      }
      case StmtKind::With:
        for (auto& w : As<const With>(s)->Items) y |= Expr(w.Context) | Expr(w.Target);
        y |= Body(As<const With>(s)->Body);
        break;
      default: break;
    }
    // Marks are only set, never cleared, so walking the same tree again changes nothing.
    if (y) s->pauses = true;
    return y;
  }
  // A pattern passes its answer up without being marked itself; the mark lands on the value
  // expression inside it and on the enclosing match statement.
  bool Pattern(const ast::Pattern* p) {
    if (p == nullptr) return false;
    bool y = false;
    switch (p->kind) {
      case PatternKind::PatValue: y = Expr(As<const PatValue>(p)->Expr); break;
      case PatternKind::PatAs: y = Pattern(As<const PatAs>(p)->Sub); break;
      case PatternKind::PatOr:
        for (auto* a : As<const PatOr>(p)->Alts) y |= Pattern(a);
        break;
      case PatternKind::PatSequence:
        for (auto* a : As<const PatSequence>(p)->Elts) y |= Pattern(a);
        break;
      case PatternKind::PatMapping: {
        auto* m = As<const PatMapping>(p);
        y = Exprs(m->Keys);
        for (auto* a : m->Vals) y |= Pattern(a);
        break;
      }
      case PatternKind::PatClass: {
        auto* c = As<const PatClass>(p);
        y = Expr(c->Cls);
        for (auto* a : c->Pos) y |= Pattern(a);
        for (auto* a : c->KwVals) y |= Pattern(a);
        break;
      }
      default: break;
    }
    return y;
  }
  bool Body(const Stmts& b) {
    bool y = false;
    for (auto* s : b) y |= Stmt(s);
    return y;
  }
  bool Exprs(const ast::Exprs& l) {
    bool y = false;
    for (auto* e : l) y |= Expr(e);
    return y;
  }
  // Here && is wanted: the size test keeps cs[0] from being read in an empty list.
  bool FirstIter(const List<CompClause>& cs) { return cs.size > 0 && Expr(cs[0].Iter); }
  bool Expr(const ast::Expr* e) {
    if (e == nullptr) return false;
    bool y = false;
    switch (e->kind) {
      // The operand's answer is dropped, but the walk is still needed to mark inner nodes, as in
      // yield (yield 1).
      case ExprKind::Yield: Expr(As<const Yield>(e)->Value), y = true; break;
      case ExprKind::YieldFrom: Expr(As<const YieldFrom>(e)->Value), y = true; break;
      case ExprKind::NamedExpr: y = Expr(As<const NamedExpr>(e)->Value); break;
      case ExprKind::Lambda: y = Exprs(As<const Lambda>(e)->Defaults); break;
      case ExprKind::ListComp: y = FirstIter(As<const ListComp>(e)->Clauses); break;
      case ExprKind::SetComp: y = FirstIter(As<const SetComp>(e)->Clauses); break;
      case ExprKind::DictComp: y = FirstIter(As<const DictComp>(e)->Clauses); break;
      case ExprKind::GenExp: y = FirstIter(As<const GenExp>(e)->Clauses); break;
      default: ForEachOperand(e, [&](const ast::Expr* x) { y |= Expr(x); }); break;
    }
    if (y) e->pauses = true;
    return y;
  }
};

// Collects names in the order first met, each once: (a := (b := 1)) followed by (a := 2) gives a,
// b. The set only answers whether a name was seen; the vector keeps the order.
struct WalrusFinder {
  std::vector<std::string_view> out;
  std::unordered_set<std::string_view> seen;

  void Exprs(const ast::Exprs& l) {
    for (auto* e : l) Expr(e);
  }
  // Iterables are passed over because Python forbids assignment expressions in them. Conditions
  // and elements are entered, unlike in GenFinder, since a walrus there binds in the scope
  // containing the comprehension.
  void Clauses(const List<CompClause>& cs) {
    for (auto& c : cs) Exprs(c.Conds);
  }
  void Expr(const ast::Expr* e) {
    if (e == nullptr) return;
    switch (e->kind) {
      case ExprKind::NamedExpr: {
        auto* n = As<const NamedExpr>(e);
        // Names starting with '<' cannot come from source and are not reported, but their values
        // are still searched.
        if (!n->Name.starts_with('<') && seen.insert(n->Name).second) out.push_back(n->Name);
        Expr(n->Value);
        break;
      }
      // A walrus in the lambda's body binds in the lambda's own scope; its defaults run in the
      // enclosing one.
      case ExprKind::Lambda: Exprs(As<const Lambda>(e)->Defaults); break;
      case ExprKind::ListComp: Expr(As<const ListComp>(e)->Elt), Clauses(As<const ListComp>(e)->Clauses); break;
      case ExprKind::SetComp: Expr(As<const SetComp>(e)->Elt), Clauses(As<const SetComp>(e)->Clauses); break;
      case ExprKind::GenExp: Expr(As<const GenExp>(e)->Elt), Clauses(As<const GenExp>(e)->Clauses); break;
      case ExprKind::DictComp: {
        auto* d = As<const DictComp>(e);
        Expr(d->Key), Expr(d->Val), Clauses(d->Clauses);
        break;
      }
      case ExprKind::Yield: Expr(As<const Yield>(e)->Value); break;
      case ExprKind::YieldFrom: Expr(As<const YieldFrom>(e)->Value); break;
      default: ForEachOperand(e, [this](const ast::Expr* x) { Expr(x); }); break;
    }
  }
};

}  // namespace

// Besides answering, this sets the pauses marks throughout the body, so the call matters even
// where the result is already known.
bool IsGenerator(const Stmts& body) {
  return GenFinder().Body(body);
}

bool IsGenerator(const Expr* lambda_body) {
  return GenFinder().Expr(lambda_body);
}

// One finder serves all the expressions, so a name repeated across them is reported once. The
// result holds views of names in the tree and must not outlive it.
std::vector<std::string_view> WalrusTargets(std::initializer_list<const Expr*> exprs) {
  WalrusFinder f;
  for (auto* e : exprs) f.Expr(e);
  // f.out is a member, not a local variable, so without the explicit move the return would copy
  // the vector.
  return std::move(f.out);
}

std::vector<std::string_view> WalrusTargets(const Exprs& exprs) {
  WalrusFinder f;
  f.Exprs(exprs);
  return std::move(f.out);
}

}  // namespace ast
