// The scope walks: declarations, bound names, and the per-function
// resolution of names into slots, captured locals and free names.
#include "scope/scope.h"

#include <algorithm>

#include "matchpat/lower.h"
#include "scope/walk.h"

namespace scope {

using namespace ast;

namespace {

// Set is NameSet or std::unordered_set of names.
template <class Set>
void declsIn(const Stmts& body, Set& g, Set* nl);

template <class Set>
void declsOne(const Stmt* s, Set& g, Set* nl) {
  switch (s->kind) {
    case StmtKind::Global:
      for (auto n : static_cast<const Global*>(s)->Names) g.insert(n);
      break;
    case StmtKind::Nonlocal:
      for (auto n : static_cast<const Nonlocal*>(s)->Names) (nl ? *nl : g).insert(n);
      break;
    case StmtKind::If: declsIn(static_cast<const If*>(s)->Body, g, nl); declsIn(static_cast<const If*>(s)->Else, g, nl); break;
    case StmtKind::While: declsIn(static_cast<const While*>(s)->Body, g, nl); declsIn(static_cast<const While*>(s)->Else, g, nl); break;
    case StmtKind::For: declsIn(static_cast<const For*>(s)->Body, g, nl); declsIn(static_cast<const For*>(s)->Else, g, nl); break;
    case StmtKind::Block: declsIn(static_cast<const Block*>(s)->Body, g, nl); break;
    case StmtKind::Try: {
      auto* t = static_cast<const Try*>(s);
      declsIn(t->Body, g, nl);
      for (auto& h : t->Handlers) declsIn(h.Body, g, nl);
      declsIn(t->Orelse, g, nl);
      declsIn(t->Final, g, nl);
      break;
    }
    case StmtKind::Match:
      for (auto& c : static_cast<const Match*>(s)->Cases) declsIn(c.Body, g, nl);
      break;
    default: break;
  }
}

template <class Set>
void declsIn(const Stmts& body, Set& g, Set* nl) {
  for (const Stmt* s : body) declsOne(s, g, nl);
}

// Everything one scope's walk learns.
//
// A dynamic scan (module and class code, whose names are looked up by name)
// only marks comprehension variables: it collects no uses and does not enter
// def and lambda bodies, since each function is analysed on its own when its
// code is made, and what a nested body reads matters only to a function's
// cells.
struct Scan {
  bool dynamic = false;
  // The scope's own reads matter to an enclosing scope only (free names of a
  // nested function or class body); the scan of the function being analysed
  // resolves its Name nodes instead.
  bool wantUses = true;
  std::vector<std::string_view> assigned;
  NameSet uses;
  NameSet childFree;
  std::vector<const Expr*> nameNodes;  // Name and NamedExpr nodes of this scope (the analysed function's scan only)
  std::vector<const Expr*> compEnvNodes;  // comprehension variables' nodes resolved through an Env
  // One open comprehension: its variables, their Name nodes, and the names
  // a function nested in it reads from outside itself (a closure over a
  // variable needs the comprehension's own Env).
  struct Comp {
    std::vector<std::string_view> names;
    std::vector<uint32_t> boundAt;  // per name, the first clause whose target binds it
    std::vector<const Expr*> nodes;
    NameSet captured;
    // Where the scan is: clause `clause`, before its target binds (its
    // iterable, a subscript or attribute target), after it (its
    // conditions), or in the element.
    enum class At { Before, After, Element };
    uint32_t clause = 0;
    At at = At::Before;
    bool storing = false;
    // Some variable may be read before any clause binds it: the scope Env
    // then looks the name up outside, which a slot cannot do.
    bool readEarly = false;
    bool Has(std::string_view n) const { return std::find(names.begin(), names.end(), n) != names.end(); }
    void NoteRead(std::string_view n) {
      if (storing || at == At::Element) return;
      uint32_t b = boundAt[size_t(std::find(names.begin(), names.end(), n) - names.begin())];
      if (at == At::After ? b > clause : b >= clause) readEarly = true;
    }
  };
  std::vector<Comp> comps;
  // A function's scan keeps the comprehensions whose variables no closure
  // captures, to give them frame slots once the function's locals are known;
  // every other scan resolves comprehension variables through an Env.
  bool slotComps = false;
  std::vector<Comp> slotted;

  void stmts(const Stmts& b) {
    for (const Stmt* s : b) stmt(s);
  }
  void target(const Expr* t) {
    if (t == nullptr) return;
    switch (t->kind) {
      case ExprKind::Name: {
        auto* n = static_cast<const Name*>(t);
        if (n->Temp == 0) assigned.push_back(n->Id);
        break;
      }
      case ExprKind::TupleLit:
        for (auto* e : static_cast<const TupleLit*>(t)->Elts) target(e);
        return;
      case ExprKind::ListLit:
        for (auto* e : static_cast<const ListLit*>(t)->Elts) target(e);
        return;
      case ExprKind::Starred: target(static_cast<const Starred*>(t)->Value); return;
      default: break;
    }
    expr(t);
  }
  void pattern(const Pattern* p) {
    if (p == nullptr) return;
    switch (p->kind) {
      case PatternKind::PatCapture:
        if (static_cast<const PatCapture*>(p)->Name != "_") assigned.push_back(static_cast<const PatCapture*>(p)->Name);
        break;
      case PatternKind::PatAs:
        pattern(static_cast<const PatAs*>(p)->Sub);
        if (!static_cast<const PatAs*>(p)->Name.empty()) assigned.push_back(static_cast<const PatAs*>(p)->Name);
        break;
      case PatternKind::PatOr:
        for (auto* a : static_cast<const PatOr*>(p)->Alts) pattern(a);
        break;
      case PatternKind::PatSequence: {
        auto* q = static_cast<const PatSequence*>(p);
        for (auto* a : q->Elts) pattern(a);
        if (!q->StarName.empty() && q->StarName != "_") assigned.push_back(q->StarName);
        break;
      }
      case PatternKind::PatMapping: {
        auto* m = static_cast<const PatMapping*>(p);
        for (auto* k : m->Keys) expr(k);
        for (auto* a : m->Vals) pattern(a);
        if (!m->Rest.empty()) assigned.push_back(m->Rest);
        break;
      }
      case PatternKind::PatClass: {
        auto* c = static_cast<const PatClass*>(p);
        expr(c->Cls);
        for (auto* a : c->Pos) pattern(a);
        for (auto* a : c->KwVals) pattern(a);
        break;
      }
      case PatternKind::PatValue: expr(static_cast<const PatValue*>(p)->Expr); break;
    }
  }
  void childFunction(const std::vector<std::string_view>& params, const Stmts* body, const Expr* lam);
  void stmt(const Stmt* s) {
    switch (s->kind) {
      case StmtKind::ExprStmt: expr(static_cast<const ExprStmt*>(s)->X); break;
      case StmtKind::Assign: expr(static_cast<const Assign*>(s)->Value); target(static_cast<const Assign*>(s)->Target); break;
      case StmtKind::AugAssign: expr(static_cast<const AugAssign*>(s)->Value); target(static_cast<const AugAssign*>(s)->Target); break;
      case StmtKind::AnnAssign: {
        auto* a = static_cast<const AnnAssign*>(s);
        if (a->Value) expr(a->Value);
        if (a->Value || Is<Name>(a->Target)) target(a->Target);
        break;
      }
      case StmtKind::Return: if (static_cast<const Return*>(s)->Value) expr(static_cast<const Return*>(s)->Value); break;
      case StmtKind::If: expr(static_cast<const If*>(s)->Cond); stmts(static_cast<const If*>(s)->Body); stmts(static_cast<const If*>(s)->Else); break;
      case StmtKind::While: expr(static_cast<const While*>(s)->Cond); stmts(static_cast<const While*>(s)->Body); stmts(static_cast<const While*>(s)->Else); break;
      case StmtKind::For: {
        auto* f = static_cast<const For*>(s);
        expr(f->Iter);
        target(f->Target);
        stmts(f->Body);
        stmts(f->Else);
        break;
      }
      case StmtKind::FuncDef: {
        auto* f = static_cast<const FuncDef*>(s);
        for (auto* d : f->Defaults) if (d) expr(d);
        if (!dynamic) {
          std::vector<std::string_view> ps(f->Params.begin(), f->Params.end());
          if (!f->VarArg.empty()) ps.push_back(f->VarArg);
          if (!f->KwArg.empty()) ps.push_back(f->KwArg);
          childFunction(ps, &f->Body, nullptr);
        }
        if (TempNumber(f->BindName()) == 0) assigned.push_back(f->BindName());
        break;
      }
      case StmtKind::ClassDef: {
        auto* c = static_cast<const ClassDef*>(s);
        for (auto* b : c->Bases) expr(b);
        if (c->Metaclass) expr(c->Metaclass);
        for (auto* v : c->KwVals) expr(v);
        Scan inner;
        inner.dynamic = dynamic;
        inner.stmts(c->Body);
        inner.markComps();
        for (auto n : inner.uses) addChildFree(n);
        for (auto n : inner.childFree) addChildFree(n);
        if (TempNumber(c->BindName()) == 0) assigned.push_back(c->BindName());
        break;
      }
      case StmtKind::Try: {
        auto* t = static_cast<const Try*>(s);
        stmts(t->Body);
        for (auto& h : t->Handlers) {
          if (h.Type) expr(h.Type);
          if (!h.Name.empty() && TempNumber(h.Name) == 0) assigned.push_back(h.Name);
          stmts(h.Body);
        }
        stmts(t->Orelse);
        stmts(t->Final);
        break;
      }
      case StmtKind::Block: stmts(static_cast<const Block*>(s)->Body); break;
      case StmtKind::ImportStar: expr(static_cast<const ImportStar*>(s)->Module); break;
      case StmtKind::Del:
        for (auto* t : static_cast<const Del*>(s)->Targets) target(t);
        break;
      case StmtKind::Raise:
        if (static_cast<const Raise*>(s)->Exc) expr(static_cast<const Raise*>(s)->Exc);
        if (static_cast<const Raise*>(s)->Cause) expr(static_cast<const Raise*>(s)->Cause);
        break;
      case StmtKind::Match: {
        auto* m = static_cast<const Match*>(s);
        expr(m->Subject);
        for (auto& c : m->Cases) {
          pattern(c.Pattern);
          if (c.Guard) expr(c.Guard);
          stmts(c.Body);
        }
        break;
      }
      default: break;
    }
  }
  // Stores the comprehension-variable resolutions on their nodes.
  void markComps() const {
    for (const Expr* e : compEnvNodes) setRes(e, kCompVar);
  }
  static void setRes(const Expr* e, int32_t r) {
    if (auto* n = Dyn<const Name>(e)) n->Res = r;
    else if (auto* w = Dyn<const NamedExpr>(e)) w->Res = r;
  }
  Comp* compOf(std::string_view n) {
    for (auto it = comps.rbegin(); it != comps.rend(); ++it)
      if (it->Has(n)) return &*it;
    return nullptr;
  }
  void addChildFree(std::string_view n) {
    childFree.insert(n);
    for (Comp& c : comps) c.captured.insert(n);
  }
  void closeComp() {
    Comp c = std::move(comps.back());
    comps.pop_back();
    bool captured = std::any_of(c.names.begin(), c.names.end(), [&](std::string_view n) { return c.captured.count(n) > 0; });
    if (slotComps && !captured && !c.readEarly) {
      slotted.push_back(std::move(c));
      return;
    }
    compEnvNodes.insert(compEnvNodes.end(), c.nodes.begin(), c.nodes.end());
  }
  template <class C>
  void comprehension(const List<CompClause>& clauses, const C& elts) {
    // The first iterable is evaluated in the enclosing scope.
    if (clauses.size > 0) expr(clauses[0].Iter);
    comps.emplace_back();
    for (uint32_t i = 0; i < clauses.size; i++) {
      comps.back().clause = i;
      comps.back().at = Comp::At::Before;
      compTargets(clauses[i].Target);
      if (i > 0) expr(clauses[i].Iter);
      compTargetNodes(clauses[i].Target);
      comps.back().at = Comp::At::After;
      for (auto* c : clauses[i].Conds) expr(c);
    }
    comps.back().at = Comp::At::Element;
    for (auto* e : elts) expr(e);
    closeComp();
  }
  // A generator expression: its outermost iterable runs here, the rest is
  // the body of a nested function whose assignment expressions bind here.
  void genexp(const GenExp* g) {
    auto [def, outer] = const_cast<GenExp*>(g)->Desugar();
    expr(outer);
    if (dynamic) return;
    childFunction({".0"}, &def->Body, nullptr);
    for (auto n : WalrusTargets({g})) {
      assigned.push_back(n);
      uses.insert(n);
      addChildFree(n);
    }
  }
  void compTargets(const Expr* t) {
    if (auto* n = Dyn<const Name>(t)) {
      if (!comps.back().Has(n->Id)) {
        comps.back().names.push_back(n->Id);
        comps.back().boundAt.push_back(comps.back().clause);
      }
    }
    else if (auto* tu = Dyn<const TupleLit>(t)) for (auto* e : tu->Elts) compTargets(e);
    else if (auto* l = Dyn<const ListLit>(t)) for (auto* e : l->Elts) compTargets(e);
    else if (auto* st = Dyn<const Starred>(t)) compTargets(st->Value);
  }
  // A target's own names are stores; the names inside a subscript or
  // attribute target are reads.
  void compTargetNodes(const Expr* t) {
    if (const Exprs* elts = Is<TupleLit>(t)  ? &static_cast<const TupleLit*>(t)->Elts
                            : Is<ListLit>(t) ? &static_cast<const ListLit*>(t)->Elts
                                             : nullptr) {
      for (auto* e : *elts) compTargetNodes(e);
      return;
    }
    if (auto* st = Dyn<const Starred>(t)) return compTargetNodes(st->Value);
    bool name = Is<Name>(t);
    comps.back().storing = name;
    expr(t);
    comps.back().storing = false;
  }
  void expr(const Expr* e) {
    if (e == nullptr) return;
    switch (e->kind) {
      case ExprKind::Name: {
        auto* n = static_cast<const Name*>(e);
        if (n->Temp != 0) return;
        if (Comp* c = compOf(n->Id)) {
          c->nodes.push_back(e);
          c->NoteRead(n->Id);
          return;
        }
        if (dynamic) return;
        if (wantUses) uses.insert(n->Id);
        else nameNodes.push_back(e);
        return;
      }
      case ExprKind::NamedExpr: {
        auto* n = static_cast<const NamedExpr*>(e);
        expr(n->Value);
        if (n->Temp != 0 || dynamic) return;
        assigned.push_back(n->Name);
        if (wantUses) uses.insert(n->Name);
        else nameNodes.push_back(e);
        return;
      }
      case ExprKind::Lambda: {
        auto* l = static_cast<const Lambda*>(e);
        for (auto* d : l->Defaults) if (d) expr(d);
        if (dynamic) return;
        std::vector<std::string_view> ps(l->Params.begin(), l->Params.end());
        if (!l->VarArg.empty()) ps.push_back(l->VarArg);
        if (!l->KwArg.empty()) ps.push_back(l->KwArg);
        childFunction(ps, nullptr, l->Body);
        return;
      }
      case ExprKind::ListComp: { auto* c = static_cast<const ListComp*>(e); comprehension(c->Clauses, std::initializer_list<const Expr*>{c->Elt}); return; }
      case ExprKind::SetComp: { auto* c = static_cast<const SetComp*>(e); comprehension(c->Clauses, std::initializer_list<const Expr*>{c->Elt}); return; }
      case ExprKind::GenExp: genexp(static_cast<const GenExp*>(e)); return;
      case ExprKind::DictComp: { auto* c = static_cast<const DictComp*>(e); comprehension(c->Clauses, std::initializer_list<const Expr*>{c->Key, c->Val}); return; }
      default: ForEachChildExpr(e, [&](const Expr* x) { expr(x); });
    }
  }
};

// The names a nested function reads from outside itself.
NameSet freeOf(const std::vector<std::string_view>& params, const Stmts* body, const Expr* lam) {
  Scan s;
  if (body) s.stmts(*body);
  else s.expr(lam);
  NameSet g, nl;
  if (body) declsIn(*body, g, &nl);
  NameSet local(params.begin(), params.end());
  for (auto n : s.assigned) local.insert(n);
  NameSet out;
  auto add = [&](std::string_view n) {
    if (nl.count(n) || (!local.count(n) && !g.count(n))) out.insert(n);
  };
  for (auto n : s.uses) add(n);
  for (auto n : s.childFree) add(n);
  for (auto n : nl) out.insert(n);
  return out;
}

void Scan::childFunction(const std::vector<std::string_view>& params, const Stmts* body, const Expr* lam) {
  for (auto n : freeOf(params, body, lam)) addChildFree(n);
}

// The bound-name walk of one scope, in the language's own order: targets
// before values, handler names before their bodies, capture names of a
// case before its guard. It never enters nested def, class or lambda
// bodies; a comprehension contributes only its assignment expressions.
struct BoundNames {
  std::vector<std::string_view> out;

  void target(const Expr* t) {
    if (t == nullptr) return;
    switch (t->kind) {
      case ExprKind::Name: out.push_back(static_cast<const Name*>(t)->Id); break;
      case ExprKind::TupleLit: for (auto* e : static_cast<const TupleLit*>(t)->Elts) target(e); break;
      case ExprKind::ListLit: for (auto* e : static_cast<const ListLit*>(t)->Elts) target(e); break;
      case ExprKind::Starred: target(static_cast<const Starred*>(t)->Value); break;
      default: break;
    }
  }
  void exprs(const Exprs& l) {
    for (auto* e : l) expr(e);
  }
  void expr(const Expr* e) {
    if (e == nullptr) return;
    switch (e->kind) {
      case ExprKind::NamedExpr: {
        auto* n = static_cast<const NamedExpr*>(e);
        out.push_back(n->Name);
        expr(n->Value);
        break;
      }
      case ExprKind::ListComp:
      case ExprKind::SetComp:
      case ExprKind::DictComp:
      case ExprKind::GenExp:
        for (auto n : WalrusTargets({e})) out.push_back(n);
        break;
      case ExprKind::BinOp: expr(static_cast<const BinOp*>(e)->L); expr(static_cast<const BinOp*>(e)->R); break;
      case ExprKind::BoolOp: expr(static_cast<const BoolOp*>(e)->L); expr(static_cast<const BoolOp*>(e)->R); break;
      case ExprKind::UnaryOp: expr(static_cast<const UnaryOp*>(e)->X); break;
      case ExprKind::IfExp: {
        auto* i = static_cast<const IfExp*>(e);
        expr(i->Cond), expr(i->Then), expr(i->Else);
        break;
      }
      case ExprKind::Call: {
        auto* c = static_cast<const Call*>(e);
        expr(c->Func);
        exprs(c->Args);
        for (auto& k : c->Keywords) expr(k.Value);
        break;
      }
      case ExprKind::Index: expr(static_cast<const Index*>(e)->Value); expr(static_cast<const Index*>(e)->Index); break;
      case ExprKind::Attribute: expr(static_cast<const Attribute*>(e)->Value); break;
      case ExprKind::Starred: expr(static_cast<const Starred*>(e)->Value); break;
      case ExprKind::ListLit: exprs(static_cast<const ListLit*>(e)->Elts); break;
      case ExprKind::TupleLit: exprs(static_cast<const TupleLit*>(e)->Elts); break;
      default: break;
    }
  }
  void stmts(const Stmts& b) {
    for (const Stmt* s : b) stmt(s);
  }
  void stmt(const Stmt* s) {
    switch (s->kind) {
      case StmtKind::Assign: target(static_cast<const Assign*>(s)->Target); expr(static_cast<const Assign*>(s)->Value); break;
      case StmtKind::AugAssign: target(static_cast<const AugAssign*>(s)->Target); expr(static_cast<const AugAssign*>(s)->Value); break;
      case StmtKind::AnnAssign: {
        auto* a = static_cast<const AnnAssign*>(s);
        if (a->Value) {
          target(a->Target);
          expr(a->Value);
        } else if (a->Simple) {
          target(a->Target);
        }
        break;
      }
      case StmtKind::ExprStmt: expr(static_cast<const ExprStmt*>(s)->X); break;
      case StmtKind::Return: expr(static_cast<const Return*>(s)->Value); break;
      case StmtKind::For: {
        auto* f = static_cast<const For*>(s);
        target(f->Target);
        expr(f->Iter);
        stmts(f->Body);
        stmts(f->Else);
        break;
      }
      case StmtKind::While: expr(static_cast<const While*>(s)->Cond); stmts(static_cast<const While*>(s)->Body); stmts(static_cast<const While*>(s)->Else); break;
      case StmtKind::If: expr(static_cast<const If*>(s)->Cond); stmts(static_cast<const If*>(s)->Body); stmts(static_cast<const If*>(s)->Else); break;
      case StmtKind::Block: stmts(static_cast<const Block*>(s)->Body); break;
      case StmtKind::Try: {
        auto* t = static_cast<const Try*>(s);
        stmts(t->Body);
        for (auto& h : t->Handlers) {
          if (!h.Name.empty()) out.push_back(h.Name);
          stmts(h.Body);
        }
        stmts(t->Orelse);
        stmts(t->Final);
        break;
      }
      case StmtKind::Match: {
        auto* m = static_cast<const Match*>(s);
        expr(m->Subject);
        for (auto& c : m->Cases) {
          for (auto n : matchpat::CaptureNames(c.Pattern)) out.push_back(n);
          expr(c.Guard);
          stmts(c.Body);
        }
        break;
      }
      case StmtKind::FuncDef: out.push_back(static_cast<const FuncDef*>(s)->BindName()); break;
      case StmtKind::ClassDef: out.push_back(static_cast<const ClassDef*>(s)->BindName()); break;
      default: break;
    }
  }
};

// The working lists of one function's analysis, kept from one analysis to
// the next (their storage, not their contents): each was a malloc and a
// free at every function's first call. Taken by an analysis and given back
// emptied; an analysis that finds them taken makes its own.
struct Scratch {
  std::vector<const Expr*> nameNodes;
  std::vector<std::string_view> assigned;
  std::vector<std::string_view> locals;
  std::vector<int32_t> res;
  NameSet seen;
  bool taken = false;
};
thread_local Scratch scratch;

struct Lists {
  std::vector<std::string_view> locals;
  std::vector<int32_t> res;
  NameSet seen;
};

}  // namespace

int32_t FuncScope::SlotOf(std::string_view name) const {
  for (size_t i = 0; i + compSlots < locals.size(); i++)
    if (locals[i] == name) return int32_t(i);
  return -1;
}

std::unordered_set<std::string_view> Declarations(const Stmts& body) {
  std::unordered_set<std::string_view> g;
  declsIn<std::unordered_set<std::string_view>>(body, g, nullptr);
  return g;
}

void DeclarationsApart(const Stmts& body, std::unordered_set<std::string_view>& globals,
                       std::unordered_set<std::string_view>& nonlocals) {
  declsIn<std::unordered_set<std::string_view>>(body, globals, &nonlocals);
}

std::vector<std::string_view> AssignedNames(const Stmts& body) {
  BoundNames b;
  b.out.reserve(32);
  b.stmts(body);
  return std::move(b.out);
}

FuncScope AnalyzeFunction(const std::vector<std::string_view>& params, const Stmts* body,
                          const Expr* lambdaBody, bool genexp, const FuncDef* def) {
  const bool checked = def != nullptr && def->BoundKnown;
  FuncScope fs;
  Scan s;
  s.wantUses = false;
  s.slotComps = true;
  Lists lists;
  Scratch* const kept = scratch.taken ? nullptr : &scratch;
  if (kept != nullptr) {
    kept->taken = true;
    s.nameNodes.swap(kept->nameNodes);
    s.assigned.swap(kept->assigned);
    lists.locals.swap(kept->locals);
    lists.res.swap(kept->res);
    lists.seen = std::move(kept->seen);
  }
  // Room for a usual body's names at once, not by doubling.
  s.nameNodes.reserve(64);
  s.assigned.reserve(32);
  if (body) {
    s.stmts(*body);
    if (!checked || def->Declares) declsIn(*body, fs.globals, &fs.nonlocals);
  } else {
    s.expr(lambdaBody);
  }
  // The order of the language's own walk first, then whatever else the
  // resolution walk binds (it also sees targets the other walk skips).
  // (The program check kept a def's list; a body it did not see is walked.)
  std::vector<std::string_view> walked;
  if (body && !checked) walked = AssignedNames(*body);
  const Strings ordered = checked ? def->Bound : Strings{walked.data(), uint32_t(walked.size())};
  // Every name the scope settles, with its resolution: declared global,
  // nonlocal (found along the Env chain), or a local's slot. Sized once
  // for the most there can be.
  const size_t most = fs.globals.size() + fs.nonlocals.size() + params.size() + ordered.size + s.assigned.size() +
                      (genexp ? s.nameNodes.size() : 0);
  NameSet& seen = lists.seen;
  seen.reserve(most);
  std::vector<int32_t>& res = lists.res;
  res.reserve(most);
  std::vector<std::string_view>& locals = lists.locals;
  locals.reserve(most);
  auto settle = [&](std::string_view n, int32_t r) {
    if (!seen.insert(n).second) return false;
    res.push_back(r);
    return true;
  };
  for (auto n : fs.globals) settle(n, kGlobal);
  for (auto n : fs.nonlocals) settle(n, kFree);
  for (auto n : params) {
    if (settle(n, int32_t(locals.size()))) locals.push_back(n);
  }
  if (genexp) {
    for (const Expr* e : s.nameNodes)
      if (auto* w = Dyn<const NamedExpr>(e)) settle(w->Name, kFree);
  }
  auto settleLocals = [&](const std::string_view* from, const std::string_view* to) {
    for (; from != to; ++from) {
      if (from->starts_with('<')) continue;
      if (settle(*from, int32_t(locals.size()))) locals.push_back(*from);
    }
  };
  settleLocals(ordered.begin(), ordered.end());
  // The resolution walk meets mostly the same binding occurrences in the
  // same order (the same texts of the same nodes): one that is the next of
  // the list just settled is settled already, without a look-up.
  const std::string_view* next = ordered.begin();
  for (std::string_view n : s.assigned) {
    while (next != ordered.end() && next->starts_with('<')) ++next;
    if (next != ordered.end() && next->data() == n.data() && next->size() == n.size()) {
      ++next;
      continue;
    }
    settleLocals(&n, &n + 1);
  }
  // The record keeps the locals: exactly as many, and the comprehension
  // slots after them.
  size_t compNames = 0;
  for (const Scan::Comp& c : s.slotted) compNames += c.names.size();
  fs.locals.reserve(locals.size() + compNames);
  fs.locals.assign(locals.begin(), locals.end());
  if (!s.childFree.empty()) {
    for (auto n : fs.locals) {
      if (!s.childFree.count(n)) continue;
      fs.cells.insert(n);
      res[size_t(seen.Find(n))] = kCell;
    }
  }
  fs.hasCells = !fs.cells.empty();
  s.markComps();
  // Comprehension variables no closure captures get slots of their own after
  // the function's locals, one per variable per comprehension, so they never
  // meet a local of the same name; a name that is also one of the function's
  // captured locals keeps the Env, so a slot's name is never a cell's.
  size_t own = fs.locals.size();
  for (const Scan::Comp& c : s.slotted) {
    bool cell = std::any_of(c.names.begin(), c.names.end(), [&](std::string_view n) { return fs.cells.count(n) > 0; });
    if (cell) {
      for (const Expr* e : c.nodes) Scan::setRes(e, kCompVar);
      continue;
    }
    size_t base = fs.locals.size();
    fs.locals.insert(fs.locals.end(), c.names.begin(), c.names.end());
    for (const Expr* e : c.nodes) {
      auto id = static_cast<const Name*>(e)->Id;
      Scan::setRes(e, int32_t(base + size_t(std::find(c.names.begin(), c.names.end(), id) - c.names.begin())));
    }
  }
  fs.compSlots = fs.locals.size() - own;
  for (const Expr* e : s.nameNodes) {
    bool walrus = Is<NamedExpr>(e);
    if (genexp && walrus) {
      Scan::setRes(e, kWalrus);
      continue;
    }
    std::string_view id = walrus ? static_cast<const NamedExpr*>(e)->Name : static_cast<const Name*>(e)->Id;
    int32_t at = seen.Find(id);
    Scan::setRes(e, at < 0 ? kFree : res[size_t(at)]);
  }
  if (kept != nullptr) {
    s.nameNodes.clear();
    s.assigned.clear();
    locals.clear();
    res.clear();
    seen.clear();
    s.nameNodes.swap(kept->nameNodes);
    s.assigned.swap(kept->assigned);
    locals.swap(kept->locals);
    res.swap(kept->res);
    kept->seen = std::move(seen);
    kept->taken = false;
  }
  return fs;
}

void AnalyzeDynamic(const Stmts& body) {
  Scan s;
  s.dynamic = true;
  s.stmts(body);
  s.markComps();
}

}  // namespace scope
