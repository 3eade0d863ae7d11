// Comprehensions, generator expressions and the scoping of the names that
// `:=` binds inside them.
#include "compile/compiler.h"

namespace compile {

using code::Op;
using object::Ok;

// Walks an expression tree and appends to out the names bound by `:=`, but just those reached
// while collect is true. Entering a comprehension or generator expression turns collect on for
// everything below it, so a caller passing false skips the plain bindings. Traced with false, `(a
// := [b := x for x in r])` skips a, enters the ListComp with true and yields b. Names may repeat,
// so callers must cope with duplicates.
void CollectExprWalrus(const ast::Expr* e, bool collect, std::vector<std::string>& out) {
  if (e == nullptr) return;
  auto clauses = [&](const ast::List<ast::CompClause>& cs) {
    for (const auto& c : cs) {
      CollectExprWalrus(c.Iter, true, out);
      for (const ast::Expr* x : c.Conds) CollectExprWalrus(x, true, out);
    }
  };
  switch (e->kind) {
    case ast::ExprKind::NamedExpr: {
      auto* n = ast::As<const ast::NamedExpr>(e);
      // The name depends on the flag, but the value is searched either way, because a
      // comprehension may sit inside it.
      if (collect) out.emplace_back(n->Name);
      return CollectExprWalrus(n->Value, collect, out);
    }
    case ast::ExprKind::BinOp: {
      auto* b = ast::As<const ast::BinOp>(e);
      CollectExprWalrus(b->L, collect, out);
      return CollectExprWalrus(b->R, collect, out);
    }
    case ast::ExprKind::BoolOp: {
      auto* b = ast::As<const ast::BoolOp>(e);
      CollectExprWalrus(b->L, collect, out);
      return CollectExprWalrus(b->R, collect, out);
    }
    case ast::ExprKind::UnaryOp: return CollectExprWalrus(ast::As<const ast::UnaryOp>(e)->X, collect, out);
    case ast::ExprKind::IfExp: {
      auto* i = ast::As<const ast::IfExp>(e);
      CollectExprWalrus(i->Cond, collect, out);
      CollectExprWalrus(i->Then, collect, out);
      return CollectExprWalrus(i->Else, collect, out);
    }
    case ast::ExprKind::Index: {
      auto* i = ast::As<const ast::Index>(e);
      CollectExprWalrus(i->Value, collect, out);
      return CollectExprWalrus(i->Index, collect, out);
    }
    case ast::ExprKind::Slice: {
      auto* s = ast::As<const ast::Slice>(e);
      CollectExprWalrus(s->Value, collect, out);
      CollectExprWalrus(s->Lo, collect, out);
      CollectExprWalrus(s->Hi, collect, out);
      return CollectExprWalrus(s->Step, collect, out);
    }
    case ast::ExprKind::Attribute: return CollectExprWalrus(ast::As<const ast::Attribute>(e)->Value, collect, out);
    case ast::ExprKind::Await: return CollectExprWalrus(ast::As<const ast::Await>(e)->Value, collect, out);
    case ast::ExprKind::Yield: return CollectExprWalrus(ast::As<const ast::Yield>(e)->Value, collect, out);
    case ast::ExprKind::YieldFrom: return CollectExprWalrus(ast::As<const ast::YieldFrom>(e)->Value, collect, out);
    case ast::ExprKind::Starred: return CollectExprWalrus(ast::As<const ast::Starred>(e)->Value, collect, out);
    case ast::ExprKind::Call: {
      auto* c = ast::As<const ast::Call>(e);
      CollectExprWalrus(c->Func, collect, out);
      for (const ast::Expr* a : c->Args) CollectExprWalrus(a, collect, out);
      for (const auto& k : c->Keywords) CollectExprWalrus(k.Value, collect, out);
      return;
    }
    case ast::ExprKind::TupleLit:
      for (const ast::Expr* x : ast::As<const ast::TupleLit>(e)->Elts) CollectExprWalrus(x, collect, out);
      return;
    case ast::ExprKind::ListLit:
      for (const ast::Expr* x : ast::As<const ast::ListLit>(e)->Elts) CollectExprWalrus(x, collect, out);
      return;
    case ast::ExprKind::SetLit:
      for (const ast::Expr* x : ast::As<const ast::SetLit>(e)->Elts) CollectExprWalrus(x, collect, out);
      return;
    case ast::ExprKind::DictLit: {
      auto* d = ast::As<const ast::DictLit>(e);
      for (size_t i = 0; i < d->Keys.size; i++) {
        CollectExprWalrus(d->Keys[i], collect, out);
        CollectExprWalrus(d->Vals[i], collect, out);
      }
      return;
    }
    case ast::ExprKind::ListComp: {
      auto* c = ast::As<const ast::ListComp>(e);
      CollectExprWalrus(c->Elt, true, out);
      return clauses(c->Clauses);
    }
    case ast::ExprKind::SetComp: {
      auto* c = ast::As<const ast::SetComp>(e);
      CollectExprWalrus(c->Elt, true, out);
      return clauses(c->Clauses);
    }
    case ast::ExprKind::GenExp: {
      auto* c = ast::As<const ast::GenExp>(e);
      CollectExprWalrus(c->Elt, true, out);
      return clauses(c->Clauses);
    }
    case ast::ExprKind::DictComp: {
      auto* c = ast::As<const ast::DictComp>(e);
      CollectExprWalrus(c->Key, true, out);
      CollectExprWalrus(c->Val, true, out);
      return clauses(c->Clauses);
    }
    // Leaves end here, and so does a lambda: it is a scope of its own, so names bound in its body
    // do not belong to this one.
    default: return;
  }
}

// Gathers the names that comprehensions in a statement list bind on behalf of the surrounding
// scope. Expressions are entered with collect off, so a plain `n := 1` is left out while `[n := x
// for x in r]` gives n. CompileFunction makes these names locals of the function around the
// comprehension. Nested definitions have no case and add nothing.
void ScopeCompWalrus(const ast::Stmts& body, std::vector<std::string>& out) {
  for (const ast::Stmt* s : body) {
    if (s == nullptr) continue;
    switch (s->kind) {
      case ast::StmtKind::ExprStmt: CollectExprWalrus(ast::As<const ast::ExprStmt>(s)->X, false, out); break;
      case ast::StmtKind::Assign: CollectExprWalrus(ast::As<const ast::Assign>(s)->Value, false, out); break;
      case ast::StmtKind::AugAssign: CollectExprWalrus(ast::As<const ast::AugAssign>(s)->Value, false, out); break;
      case ast::StmtKind::AnnAssign: CollectExprWalrus(ast::As<const ast::AnnAssign>(s)->Value, false, out); break;
      case ast::StmtKind::Return: CollectExprWalrus(ast::As<const ast::Return>(s)->Value, false, out); break;
      case ast::StmtKind::If: {
        auto* i = ast::As<const ast::If>(s);
        CollectExprWalrus(i->Cond, false, out);
        ScopeCompWalrus(i->Body, out);
        ScopeCompWalrus(i->Else, out);
        break;
      }
      case ast::StmtKind::While: {
        auto* w = ast::As<const ast::While>(s);
        CollectExprWalrus(w->Cond, false, out);
        ScopeCompWalrus(w->Body, out);
        ScopeCompWalrus(w->Else, out);
        break;
      }
      case ast::StmtKind::For: {
        auto* f = ast::As<const ast::For>(s);
        CollectExprWalrus(f->Iter, false, out);
        ScopeCompWalrus(f->Body, out);
        ScopeCompWalrus(f->Else, out);
        break;
      }
      case ast::StmtKind::With: {
        auto* w = ast::As<const ast::With>(s);
        for (const auto& it : w->Items) CollectExprWalrus(it.Context, false, out);
        ScopeCompWalrus(w->Body, out);
        break;
      }
      case ast::StmtKind::Match: {
        auto* m = ast::As<const ast::Match>(s);
        CollectExprWalrus(m->Subject, false, out);
        for (const auto& c : m->Cases) {
          CollectExprWalrus(c.Guard, false, out);
          ScopeCompWalrus(c.Body, out);
        }
        break;
      }
      case ast::StmtKind::Try: {
        auto* t = ast::As<const ast::Try>(s);
        ScopeCompWalrus(t->Body, out);
        for (const auto& h : t->Handlers) ScopeCompWalrus(h.Body, out);
        ScopeCompWalrus(t->Orelse, out);
        ScopeCompWalrus(t->Final, out);
        break;
      }
      case ast::StmtKind::Block: ScopeCompWalrus(ast::As<const ast::Block>(s)->Body, out); break;
      default: break;
    }
  }
}

namespace {

// Ids with angle brackets, such as `<r>`, `<k>` and `<iter>`, cannot be spelled as a source
// identifier, so these helper variables do not collide with the user's names.
ast::Name* nameNode(ast::Arena& a, std::string_view id) {
  auto* n = a.New<ast::Name>();
  n->Id = id;
  return n;
}

template <class T>
ast::Stmts one(ast::Arena& a, T* s) {
  ast::Stmt* only = s;
  return ast::Stmts::Of(a, {only});
}

// The nested function's statements: the accumulator, the loops and tests
// of the clauses around the accumulation, and the return of the result.
ast::Stmts compBody(ast::Arena& a, ast::Expr* elt, ast::Expr* val, const ast::List<ast::CompClause>& clauses,
                    int kind) {
  // cur is a single statement at every step: the accumulation first, then each `if` or `for` that
  // wraps it. kind 1 builds a dict, 2 a set and any other value a list; val is read for a dict
  // alone.
  ast::Stmts cur;
  if (kind == 1) {
    // The key goes into a temporary so that it is evaluated before the value. As one subscript
    // assignment, Python's order would evaluate the right-hand side, the value, first.
    auto* k = a.New<ast::Assign>();
    k->Target = nameNode(a, "<k>");
    k->Value = elt;
    auto* idx = a.New<ast::Index>();
    idx->Value = nameNode(a, "<r>");
    idx->Index = nameNode(a, "<k>");
    auto* v = a.New<ast::Assign>();
    v->Target = idx;
    v->Value = val;
    auto* b = a.New<ast::Block>();
    ast::Stmt* two[] = {k, v};
    b->Body = ast::Stmts::Of(a, two, 2);
    cur = one(a, b);
  } else {
    auto* attr = a.New<ast::Attribute>();
    attr->Value = nameNode(a, "<r>");
    attr->Name = kind == 2 ? "add" : "append";
    auto* call = a.New<ast::Call>();
    call->Func = attr;
    call->Args = ast::Exprs::Of(a, {elt});
    auto* st = a.New<ast::ExprStmt>();
    st->X = call;
    cur = one(a, st);
  }
  // Wraps from the last clause to the first, and within a clause from the last condition to the
  // first. For `[e for x in a if p for y in b if q]` cur grows as append, `if q`, `for y in b`,
  // `if p`, `for x in <iter>`. The counters are unsigned, so the test comes before the decrement
  // and index 0 is still handled.
  for (size_t i = clauses.size; i-- > 0;) {
    const ast::CompClause& c = clauses[i];
    for (size_t j = c.Conds.size; j-- > 0;) {
      auto* f = a.New<ast::If>();
      f->Cond = c.Conds[j];
      f->Body = cur;
      cur = one(a, f);
    }
    auto* loop = a.New<ast::For>();
    loop->Target = c.Target;
    // The first iterable is evaluated in the enclosing scope and arrives as the parameter
    // `<iter>`. Later iterables stay inside, as they may use the targets of earlier clauses.
    loop->Iter = i == 0 ? nameNode(a, "<iter>") : c.Iter;
    loop->Body = cur;
    cur = one(a, loop);
  }
  auto* init = a.New<ast::Assign>();
  init->Target = nameNode(a, "<r>");
  if (kind == 1) {
    init->Value = a.New<ast::DictLit>();
  } else if (kind == 2) {
    auto* call = a.New<ast::Call>();
    call->Func = nameNode(a, "set");
    init->Value = call;
  } else {
    init->Value = a.New<ast::ListLit>();
  }
  auto* ret = a.New<ast::Return>();
  ret->Value = nameNode(a, "<r>");
  ast::Stmt* three[] = {init, cur[0], ret};
  return ast::Stmts::Of(a, three, 3);
}

}  // namespace

// The walrus targets of a comprehension's element and conditions bind in
// the nearest scope that is not a comprehension: declared at the head of
// the nested body.
ast::Stmts Compiler::withWalrusDecl(const ast::Stmts& body, const std::vector<const ast::Expr*>& exprs) {
  std::vector<std::string_view> names;
  {
    // The scan only reads the nodes; the list type wants them mutable.
    std::vector<ast::Expr*> mutableExprs;
    for (const ast::Expr* e : exprs) mutableExprs.push_back(const_cast<ast::Expr*>(e));
    names = ast::WalrusTargets(ast::Exprs::Of(cells->arena, mutableExprs));
  }
  if (names.empty()) return body;
  // The climb starts at the scope that holds the comprehension and passes over enclosing
  // comprehensions, which it knows by their code names. In a module-level `[[y := x for x in r]
  // for r in rows]` the inner list starts at the outer `<comp>`, climbs to `<module>` and declares
  // y global.
  const Compiler* scope = this;
  while (scope != nullptr && (scope->c->name == "<comp>" || scope->c->name == "<genexpr>")) scope = scope->parent;
  ast::Arena& a = cells->arena;
  ast::Strings list = ast::Strings::Of(a, names);
  ast::Stmt* decl;
  if (scope != nullptr && scope->isModule) {
    auto* g = a.New<ast::Global>();
    g->Names = list;
    decl = g;
  } else {
    auto* n = a.New<ast::Nonlocal>();
    n->Names = list;
    decl = n;
  }
  // CompileFunction gathers this declaration before it hands out slots, which keeps the name from
  // becoming a local of the nested function.
  std::vector<ast::Stmt*> out{decl};
  out.insert(out.end(), body.begin(), body.end());
  return ast::Stmts::Of(a, out);
}

// Compiles a list, set or dict comprehension as a nested function of one parameter that is called
// on the spot. val is null unless kind is 1, and clauses must not be empty, since the first one
// supplies the argument.
Status Compiler::comprehension(ast::Expr* elt, ast::Expr* val, const ast::List<ast::CompClause>& clauses, int kind,
                               const ast::Expr* node) {
  ast::Stmts body = compBody(cells->arena, elt, val, clauses, kind);
  std::vector<const ast::Expr*> walrus{elt};
  if (val != nullptr) walrus.push_back(val);
  for (const auto& c : clauses)
    for (const ast::Expr* x : c.Conds) walrus.push_back(x);
  body = withWalrusDecl(body, walrus);
  FunctionSpec spec;
  spec.name = "<comp>";
  spec.params = {"<iter>"};
  spec.body = &body;
  // Captured variables are recorded under this pointer. It comes from the caller's tree, whereas
  // the body built above is new on each pass and could not serve as a key.
  spec.node = node;
  spec.compExpr = node;
  auto code = TRY(CompileFunction(spec, this));
  // Copied before constCode takes ownership of the code.
  std::vector<std::string> frees = code->freeNames;
  int64_t k = constCode(std::move(code));
  // Closures are pushed in the order of the nested function's freeNames, so that each one lines up
  // with its free variable there.
  for (const auto& f : frees) emit(Op::LOAD_CLOSURE, derefIndex(f));
  emit(Op::MAKE_FUNCTION, k);
  // Compiled by this compiler, so the names in the first iterable resolve in the enclosing scope.
  // The value lands above the function as the one argument of the call.
  TRY(expr(clauses[0].Iter));
  emit(Op::CALL, 1);
  return Ok();
}

// Follows the same steps as comprehension, but Desugar supplies the function definition and the
// expression to pass as its argument.
Status Compiler::genExp(const ast::GenExp* g) {
  auto [def, outer] = const_cast<ast::GenExp*>(g)->Desugar();
  std::vector<const ast::Expr*> walrus{g->Elt};
  for (const auto& c : g->Clauses)
    for (const ast::Expr* x : c.Conds) walrus.push_back(x);
  // The declaration goes into a separate list, so def->Body does not change and a second pass over
  // the same definition does not stack up another one.
  ast::Stmts body = withWalrusDecl(def->Body, walrus);
  FunctionSpec spec;
  spec.name = std::string(def->Name);
  for (auto p : def->Params) spec.params.emplace_back(p);
  spec.body = &body;
  // def is the key for captured variables here, and also gives CompileFunction the async flag, the
  // annotations and the first line.
  spec.node = def;
  spec.def = def;
  spec.compExpr = g;
  auto code = TRY(CompileFunction(spec, this));
  std::vector<std::string> frees = code->freeNames;
  int64_t k = constCode(std::move(code));
  for (const auto& f : frees) emit(Op::LOAD_CLOSURE, derefIndex(f));
  emit(Op::MAKE_FUNCTION, k);
  TRY(expr(outer));
  emit(Op::CALL, 1);
  return Ok();
}

}  // namespace compile
