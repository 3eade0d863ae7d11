// Kind names, statement positions and heights of the syntax tree.
#include "ast/ast.h"

#include <algorithm>

namespace ast {

// Turns kind values into names, reads the numbers of frame temporaries, answers small questions
// about statements, and computes node heights. The three SetHeight overloads share one scheme: a
// HeightOf accumulator is fed a node's direct children, keeps the largest stored height, and the
// node gets that plus one. They do not recurse, so children must have their heights set before
// their parent, and a node changed later leaves its ancestors' heights stale until those are set
// again.
const char* KindName(ExprKind k) {
  static constexpr const char* kNames[] = {
#define EXPR(name) #name,
#include "ast/nodes.def"
  };
  // The table and the enum expand the same nodes.def, so the value of a kind is its index here.
  // There is no range check: k must be a real enumerator.
  return kNames[static_cast<int>(k)];
}
const char* KindName(StmtKind k) {
  static constexpr const char* kNames[] = {
#define STMT(name) #name,
#include "ast/nodes.def"
  };
  return kNames[static_cast<int>(k)];
}
const char* KindName(PatternKind k) {
  static constexpr const char* kNames[] = {
#define PATTERN(name) #name,
#include "ast/nodes.def"
  };
  return kNames[static_cast<int>(k)];
}

int32_t TempNumber(std::string_view name) {
  // The length test rejects "<tmp>", which passes both affix tests but holds no digits.
  if (!name.starts_with("<tmp") || !name.ends_with(">") || name.size() < 6) return 0;
  int32_t n = 0;
  // The count drops four characters in front and one behind: "<tmp12>" has 7, so substr(4, 2)
  // yields "12", and the loop goes 1, then 1 * 10 + 2 = 12.
  for (char c : name.substr(4, name.size() - 5)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

int StmtLine(const Stmt* s) { return s == nullptr ? 0 : s->Line; }

void SetStmtLine(Stmt* s, int line) {
  if (s == nullptr) return;
  switch (s->kind) {
    case StmtKind::Return:
    case StmtKind::AugAssign:
    case StmtKind::AnnAssign:
      return;
    default:
      s->Line = line;
  }
}

StmtPosition StmtPos(const Stmt* s) {
  // Dyn gives null for a null statement, so that case falls through to StmtLine and comes out as
  // all zeros.
  if (auto* e = Dyn<const ExprStmt>(s)) return {e->Line, e->Col, e->EndCol};
  if (auto* a = Dyn<const Assign>(s)) return {a->Line, a->Col, a->EndCol};
  return {StmtLine(s), 0, 0};
}

std::string_view DocOf(const Stmts& body) {
  if (body.empty()) return {};
  if (auto* e = Dyn<ExprStmt>(body[0]))
    if (auto* s = Dyn<StrLit>(e->X)) return s->Value;
  return {};
}

namespace {

// Running maximum over the children passed to it. Null children are skipped, so callers can pass
// optional parts, and lists with null entries, without testing them first.
struct HeightOf {
  int h = 0;
  void operator()(const Expr* e) {
    if (e != nullptr) h = std::max<int>(h, e->height);
  }
  void operator()(const Stmt* s) {
    if (s != nullptr) h = std::max<int>(h, s->height);
  }
  void operator()(const Pattern* p) {
    if (p != nullptr) h = std::max<int>(h, p->height);
  }
  void operator()(const Exprs& l) {
    for (auto* e : l) (*this)(e);
  }
  void operator()(const Stmts& l) {
    for (auto* s : l) (*this)(s);
  }
  void operator()(const Patterns& l) {
    for (auto* p : l) (*this)(p);
  }
  // Comprehensions desugar into one nested loop or test per clause and
  // condition, so those count as levels.
  void Clauses(const List<CompClause>& cs) {
    // The extra levels are summed apart and added after the loop, on top of the tallest child. The
    // element must therefore be measured before this call. For [x for x in y if c] all parts have
    // height 1, extra is 1 + 1 = 2, h becomes 3 and the node gets 4.
    int extra = 0;
    for (auto& c : cs) {
      (*this)(c.Target);
      (*this)(c.Iter);
      (*this)(c.Conds);
      extra += 1 + int(c.Conds.size);
    }
    h += extra;
  }
};

// Saturates instead of wrapping: 65536 cast to uint16_t would be 0, and a huge tree would then
// pass a height limit as a tiny one.
uint16_t Clamp(int h) { return uint16_t(std::min(h, 65535)); }

}  // namespace

// For a + b * c the names have height 1, the product 2 and the sum 3. As is a plain cast, so each
// case label has to match the type named beside it.
void SetHeight(Expr* e) {
  HeightOf m;
  switch (e->kind) {
    case ExprKind::UnaryOp: m(As<UnaryOp>(e)->X); break;
    case ExprKind::BinOp: m(As<BinOp>(e)->L); m(As<BinOp>(e)->R); break;
    case ExprKind::BoolOp: m(As<BoolOp>(e)->L); m(As<BoolOp>(e)->R); break;
    case ExprKind::Call: {
      auto* c = As<Call>(e);
      m(c->Func);
      m(c->Args);
      // Keywords are records, not nodes, and HeightOf has no overload for them, so their values
      // are fed one by one.
      for (auto& k : c->Keywords) m(k.Value);
      break;
    }
    case ExprKind::Starred: m(As<Starred>(e)->Value); break;
    case ExprKind::NamedExpr: m(As<NamedExpr>(e)->Value); break;
    case ExprKind::Yield: m(As<Yield>(e)->Value); break;
    case ExprKind::YieldFrom: m(As<YieldFrom>(e)->Value); break;
    case ExprKind::Await: m(As<Await>(e)->Value); break;
    case ExprKind::Lambda: m(As<Lambda>(e)->Defaults); m(As<Lambda>(e)->Body); break;
    case ExprKind::IfExp: {
      auto* i = As<IfExp>(e);
      m(i->Cond), m(i->Then), m(i->Else);
      break;
    }
    case ExprKind::ListLit: m(As<ListLit>(e)->Elts); break;
    case ExprKind::TupleLit: m(As<TupleLit>(e)->Elts); break;
    case ExprKind::SetLit: m(As<SetLit>(e)->Elts); break;
    // The null key of a **value entry adds nothing; its value still counts.
    case ExprKind::DictLit: m(As<DictLit>(e)->Keys); m(As<DictLit>(e)->Vals); break;
    case ExprKind::ListComp: m(As<ListComp>(e)->Elt); m.Clauses(As<ListComp>(e)->Clauses); break;
    case ExprKind::SetComp: m(As<SetComp>(e)->Elt); m.Clauses(As<SetComp>(e)->Clauses); break;
    case ExprKind::GenExp: m(As<GenExp>(e)->Elt); m.Clauses(As<GenExp>(e)->Clauses); break;
    case ExprKind::DictComp:
      m(As<DictComp>(e)->Key);
      m(As<DictComp>(e)->Val);
      m.Clauses(As<DictComp>(e)->Clauses);
      break;
    case ExprKind::Index: m(As<Index>(e)->Value); m(As<Index>(e)->Index); break;
    case ExprKind::Slice: {
      auto* s = As<Slice>(e);
      m(s->Value), m(s->Lo), m(s->Hi), m(s->Step);
      break;
    }
    case ExprKind::Attribute: m(As<Attribute>(e)->Value); break;
    // Kinds without child nodes end here with h at 0 and get height 1.
    default: break;
  }
  e->height = Clamp(m.h + 1);
}

// A nested body counts through its tallest statement, not its length: ten simple statements in a
// row add no more than one of the same height.
void SetHeight(Stmt* s) {
  HeightOf m;
  switch (s->kind) {
    case StmtKind::ExprStmt: m(As<ExprStmt>(s)->X); break;
    case StmtKind::Assign: m(As<Assign>(s)->Target); m(As<Assign>(s)->Value); break;
    case StmtKind::AugAssign: m(As<AugAssign>(s)->Target); m(As<AugAssign>(s)->Value); break;
    case StmtKind::AnnAssign: m(As<AnnAssign>(s)->Target); m(As<AnnAssign>(s)->Value); break;
    case StmtKind::Return: m(As<Return>(s)->Value); break;
    case StmtKind::If: m(As<If>(s)->Cond), m(As<If>(s)->Body), m(As<If>(s)->Else); break;
    case StmtKind::While: m(As<While>(s)->Cond), m(As<While>(s)->Body), m(As<While>(s)->Else); break;
    case StmtKind::For: {
      auto* f = As<For>(s);
      m(f->Target), m(f->Iter), m(f->Body), m(f->Else);
      break;
    }
    case StmtKind::FuncDef: {
      auto* f = As<FuncDef>(s);
      m(f->Defaults), m(f->Body), m(f->Decorators);
      break;
    }
    case StmtKind::ClassDef: {
      auto* c = As<ClassDef>(s);
      m(c->Bases), m(c->Metaclass), m(c->KwVals), m(c->Body);
      break;
    }
    case StmtKind::With: {
      auto* w = As<With>(s);
      for (auto& i : w->Items) m(i.Context), m(i.Target);
      m(w->Body);
      break;
    }
    case StmtKind::Try: {
      auto* t = As<Try>(s);
      m(t->Body), m(t->Orelse), m(t->Final);
      // A bare except has a null Type, which HeightOf skips.
      for (auto& h : t->Handlers) m(h.Type), m(h.Body);
      break;
    }
    case StmtKind::Block: m(As<Block>(s)->Body); break;
    case StmtKind::ImportStar: m(As<ImportStar>(s)->Module); break;
    case StmtKind::Del: m(As<Del>(s)->Targets); break;
    case StmtKind::Raise: m(As<Raise>(s)->Exc), m(As<Raise>(s)->Cause); break;
    case StmtKind::Match: {
      auto* mt = As<Match>(s);
      m(mt->Subject);
      for (auto& c : mt->Cases) m(c.Pattern), m(c.Guard), m(c.Body);
      break;
    }
    default: break;
  }
  s->height = Clamp(m.h + 1);
}

// Patterns can hold expressions, such as mapping keys, a class or a value, so both kinds of child
// feed the same maximum.
void SetHeight(Pattern* p) {
  HeightOf m;
  switch (p->kind) {
    case PatternKind::PatAs: m(As<PatAs>(p)->Sub); break;
    case PatternKind::PatOr: m(As<PatOr>(p)->Alts); break;
    case PatternKind::PatSequence: m(As<PatSequence>(p)->Elts); break;
    case PatternKind::PatMapping: m(As<PatMapping>(p)->Keys), m(As<PatMapping>(p)->Vals); break;
    case PatternKind::PatClass: {
      auto* c = As<PatClass>(p);
      m(c->Cls), m(c->Pos), m(c->KwVals);
      break;
    }
    case PatternKind::PatValue: m(As<PatValue>(p)->Expr); break;
    default: break;
  }
  p->height = Clamp(m.h + 1);
}

}  // namespace ast
