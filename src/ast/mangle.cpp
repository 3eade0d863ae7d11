// Private name mangling, done once on a freshly parsed class body.
//
// Inside class C every identifier "__x" (two leading underscores, not two
// trailing ones) becomes "_C__x". Nested class bodies were mangled with their
// own prefix when they were parsed, so only their names and header
// expressions are visited here. Beyond the usual places, the names a case
// pattern binds or tests and the name an except clause binds are mangled
// too, so that a binding and its uses in the body always agree.
#include <string>

#include "ast/ast.h"
#include "token/privatename.h"

namespace ast {
namespace {

// Walks a statement list depth first and rewrites identifiers in place in the syntax tree. Mangle
// builds one walker per class and starts it at Body. From there Stmt, Pattern and Expr call each
// other down the tree, and the names they reach end in Name, the one place that changes text. The
// walker's only state is the arena and the class name, and a rename depends on nothing but the
// identifier's own text, so the order in which children are visited does not affect the result.
class Mangler {
 public:
  Mangler(Arena& a, std::string_view class_name) : arena_(a), class_(class_name) {}

  // Takes the view by reference because the rename must land in the node's own field. The new text
  // is copied into the arena so that the view stored in the tree stays valid after this call. In
  // class C, "__x" becomes "_C__x", which starts with a single underscore and so no longer counts
  // as private: meeting it again changes nothing.
  void Name(std::string_view& n) {
    if (token::IsPrivateName(n)) n = arena_.Copy(token::PrivateName(n, class_));
  }
  // The list is const but its elements are not, so each rename is written to the tree's own
  // storage.
  void Names(const Strings& l) {
    for (auto& n : l) Name(n);
  }
  void Body(const Stmts& b) {
    for (auto* s : b) Stmt(s);
  }
  void Exprs(const ast::Exprs& l) {
    for (auto* e : l) Expr(e);
  }
  void Clauses(const List<CompClause>& cs) {
    for (auto& c : cs) Expr(c.Target), Expr(c.Iter), Exprs(c.Conds);
  }

  // A null child stands for an absent optional part and is skipped, so callers pass such fields
  // without testing them. The parameter type is written ast::Stmt because the method's name hides
  // the type inside this class; Pattern and Expr do the same.
  void Stmt(ast::Stmt* s) {
    if (s == nullptr) return;
    switch (s->kind) {
      case StmtKind::FuncDef: {
        auto* f = As<FuncDef>(s);
        Exprs(f->Decorators), Exprs(f->Defaults);
        Names(f->Params);
        Name(f->VarArg), Name(f->KwArg), Name(f->Name);
        Body(f->Body);
        break;
      }
      // The body must stay out of this walk. If the nested class is called "__", Mangle left its
      // private names as they were, and descending here would wrongly give them the outer class's
      // prefix.
      case StmtKind::ClassDef: {
        auto* c = As<ClassDef>(s);
        Exprs(c->Bases), Expr(c->Metaclass), Exprs(c->KwVals);
        Name(c->Name);
        break;
      }
      case StmtKind::ExprStmt: Expr(As<ExprStmt>(s)->X); break;
      case StmtKind::Assign: Expr(As<Assign>(s)->Value), Expr(As<Assign>(s)->Target); break;
      case StmtKind::AugAssign: Expr(As<AugAssign>(s)->Target), Expr(As<AugAssign>(s)->Value); break;
      case StmtKind::AnnAssign: {
        auto* a = As<AnnAssign>(s);
        Expr(a->Target), Expr(a->Value), Name(a->Name);
        break;
      }
      case StmtKind::Return: Expr(As<Return>(s)->Value); break;
      case StmtKind::If: Expr(As<If>(s)->Cond), Body(As<If>(s)->Body), Body(As<If>(s)->Else); break;
      case StmtKind::While: Expr(As<While>(s)->Cond), Body(As<While>(s)->Body), Body(As<While>(s)->Else); break;
      case StmtKind::For: {
        auto* f = As<For>(s);
        Expr(f->Target), Expr(f->Iter), Body(f->Body), Body(f->Else);
        break;
      }
      case StmtKind::Try: {
        auto* t = As<Try>(s);
        Body(t->Body);
        // The handler is taken by reference since its name is stored in the list element itself;
        // renaming a copy would be lost.
        for (auto& h : t->Handlers) Expr(h.Type), Name(h.Name), Body(h.Body);
        Body(t->Orelse), Body(t->Final);
        break;
      }
      case StmtKind::With: {
        auto* w = As<With>(s);
        for (auto& i : w->Items) Expr(i.Context), Expr(i.Target);
        Body(w->Body);
        break;
      }
      case StmtKind::Block: Body(As<Block>(s)->Body); break;
      // The declared names have to change along with their uses: after "global __x" in class C,
      // the body refers to "_C__x".
      case StmtKind::Global: Names(As<Global>(s)->Names); break;
      case StmtKind::Nonlocal: Names(As<Nonlocal>(s)->Names); break;
      case StmtKind::Del: Exprs(As<Del>(s)->Targets); break;
      case StmtKind::Raise: Expr(As<Raise>(s)->Exc), Expr(As<Raise>(s)->Cause); break;
      case StmtKind::Match: {
        auto* m = As<Match>(s);
        Expr(m->Subject);
        for (auto& c : m->Cases) Pattern(c.Pattern), Expr(c.Guard), Body(c.Body);
        break;
      }
      // Statement kinds not listed are left untouched, so a new kind that holds names or child
      // nodes needs its own case.
      default: break;
    }
  }

  void Pattern(ast::Pattern* p) {
    if (p == nullptr) return;
    switch (p->kind) {
      case PatternKind::PatCapture: Name(As<PatCapture>(p)->Name); break;
      case PatternKind::PatAs: Pattern(As<PatAs>(p)->Sub), Name(As<PatAs>(p)->Name); break;
      // Alternatives must bind the same names, and they still do afterwards, as equal names are
      // rewritten equally.
      case PatternKind::PatOr:
        for (auto* a : As<PatOr>(p)->Alts) Pattern(a);
        break;
      case PatternKind::PatSequence: {
        auto* q = As<PatSequence>(p);
        for (auto* e : q->Elts) Pattern(e);
        Name(q->StarName);
        break;
      }
      case PatternKind::PatMapping: {
        auto* m = As<PatMapping>(p);
        Exprs(m->Keys);
        for (auto* v : m->Vals) Pattern(v);
        Name(m->Rest);
        break;
      }
      // Only the subpatterns of keyword entries are visited; the attribute names they are matched
      // against are not.
      case PatternKind::PatClass: {
        auto* c = As<PatClass>(p);
        Expr(c->Cls);
        for (auto* e : c->Pos) Pattern(e);
        for (auto* e : c->KwVals) Pattern(e);
        break;
      }
      case PatternKind::PatValue: Expr(As<PatValue>(p)->Expr); break;
    }
  }

  void Expr(ast::Expr* e) {
    if (e == nullptr) return;
    switch (e->kind) {
      case ExprKind::Name: Name(As<ast::Name>(e)->Id); break;
      // The rename applies whatever the object is: in class C, "other.__x" becomes "other._C__x"
      // just as "self.__x" does.
      case ExprKind::Attribute: Expr(As<Attribute>(e)->Value), Name(As<Attribute>(e)->Name); break;
      case ExprKind::NamedExpr: Name(As<NamedExpr>(e)->Name), Expr(As<NamedExpr>(e)->Value); break;
      case ExprKind::Lambda: {
        auto* l = As<Lambda>(e);
        Exprs(l->Defaults);
        Names(l->Params);
        Name(l->VarArg), Name(l->KwArg);
        Expr(l->Body);
        break;
      }
      case ExprKind::Call: {
        auto* c = As<Call>(e);
        Expr(c->Func), Exprs(c->Args);
        // Only the argument's value is visited; the keyword itself keeps its spelling.
        for (auto& k : c->Keywords) Expr(k.Value);
        break;
      }
      case ExprKind::BinOp: Expr(As<BinOp>(e)->L), Expr(As<BinOp>(e)->R); break;
      case ExprKind::BoolOp: Expr(As<BoolOp>(e)->L), Expr(As<BoolOp>(e)->R); break;
      case ExprKind::UnaryOp: Expr(As<UnaryOp>(e)->X); break;
      case ExprKind::IfExp: Expr(As<IfExp>(e)->Cond), Expr(As<IfExp>(e)->Then), Expr(As<IfExp>(e)->Else); break;
      case ExprKind::Index: Expr(As<Index>(e)->Value), Expr(As<Index>(e)->Index); break;
      case ExprKind::Slice: {
        auto* s = As<Slice>(e);
        Expr(s->Value), Expr(s->Lo), Expr(s->Hi), Expr(s->Step);
        break;
      }
      case ExprKind::Starred: Expr(As<Starred>(e)->Value); break;
      case ExprKind::Yield: Expr(As<Yield>(e)->Value); break;
      case ExprKind::YieldFrom: Expr(As<YieldFrom>(e)->Value); break;
      case ExprKind::Await: Expr(As<Await>(e)->Value); break;
      case ExprKind::ListLit: Exprs(As<ListLit>(e)->Elts); break;
      case ExprKind::TupleLit: Exprs(As<TupleLit>(e)->Elts); break;
      case ExprKind::SetLit: Exprs(As<SetLit>(e)->Elts); break;
      case ExprKind::DictLit: {
        auto* d = As<DictLit>(e);
        // Keys and Vals run in parallel, so Vals needs at least as many entries as Keys. A null
        // key is skipped while its value is still walked.
        for (size_t i = 0; i < d->Keys.size; i++) Expr(d->Keys[i]), Expr(d->Vals[i]);
        break;
      }
      case ExprKind::ListComp: Expr(As<ListComp>(e)->Elt), Clauses(As<ListComp>(e)->Clauses); break;
      case ExprKind::SetComp: Expr(As<SetComp>(e)->Elt), Clauses(As<SetComp>(e)->Clauses); break;
      case ExprKind::GenExp: Expr(As<GenExp>(e)->Elt), Clauses(As<GenExp>(e)->Clauses); break;
      case ExprKind::DictComp: {
        auto* d = As<DictComp>(e);
        Expr(d->Key), Expr(d->Val), Clauses(d->Clauses);
        break;
      }
      default: break;
    }
  }

 private:
  Arena& arena_;
  // Borrowed, so the caller's class name must outlive the walker.
  std::string_view class_;
};

}  // namespace

// The body is const only as a list; the nodes it points to are modified. The arena has to live as
// long as the tree, whose renamed identifiers point into it.
void Mangle(Arena& arena, std::string_view class_name, const Stmts& body) {
  // A class named with underscores only keeps its private names.
  if (class_name.find_first_not_of('_') == std::string_view::npos) return;
  Mangler m(arena, class_name);
  m.Body(body);
}

}  // namespace ast
