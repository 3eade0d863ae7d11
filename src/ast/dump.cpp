// The text form of a syntax tree (`korvo ast`). Expressions print as one-line
// S-expressions, `(+ a (* b c))`, so precedence and lowering show at a
// glance; statements print one per line with their line as "@N" and their
// parts indented below. Frame temporaries print as "<tmpN>" (a trailing "!"
// marks a last read), builtins reached by lowered code as "$name".
#include <charconv>
#include <cmath>
#include <string>

#include "ast/ast.h"
#include "token/quote.h"

namespace ast {
namespace {

// Renders expressions, patterns and statements by appending to one string, out, which the Dump
// functions below move to their caller. Expr, Pattern and Stmt each write a node's own text and
// recurse into its children, so output order is simply call order. Stmt writes a head line and
// ends it itself, then prints nested statement lists through Body or Labelled at a deeper indent;
// Expr and Pattern add no line breaks of their own. The recursion is as deep as the tree.
class Printer {
 public:
  std::string out;

  void Expr(const ast::Expr* e) {
    if (e == nullptr) {
      // A missing operand still takes a place, so the operands after it keep their positions.
      out += '_';
      return;
    }
    switch (e->kind) {
      case ExprKind::Name: {
        auto* n = As<const ast::Name>(e);
        out += n->Id;
        if (n->Consume) out += '!';
        break;
      }
      case ExprKind::BuiltinRef: out += '$', out += As<const BuiltinRef>(e)->Name; break;
      case ExprKind::IntLit: out += std::to_string(As<const IntLit>(e)->Value); break;
      case ExprKind::BigLit: out += "(BigLit ", out += As<const BigLit>(e)->Value, out += ')'; break;
      case ExprKind::FloatLit: Float(As<const FloatLit>(e)->Value); break;
      // The imaginary part goes through Float, so a value of 2 prints as "2.0j".
      case ExprKind::ComplexLit: Float(As<const ComplexLit>(e)->Imag), out += 'j'; break;
      case ExprKind::StrLit: out += token::Quote(As<const StrLit>(e)->Value); break;
      case ExprKind::BytesLit: out += 'b', out += token::Quote(As<const BytesLit>(e)->Value); break;
      case ExprKind::BoolLit: out += As<const BoolLit>(e)->Value ? "True" : "False"; break;
      case ExprKind::NoneLit: out += "None"; break;
      case ExprKind::EllipsisLit: out += "..."; break;
      case ExprKind::UnaryOp: Op(As<const UnaryOp>(e)->Op, {As<const UnaryOp>(e)->X}); break;
      case ExprKind::BinOp: Op(As<const BinOp>(e)->Op, {As<const BinOp>(e)->L, As<const BinOp>(e)->R}); break;
      case ExprKind::BoolOp: Op(As<const BoolOp>(e)->Op, {As<const BoolOp>(e)->L, As<const BoolOp>(e)->R}); break;
      case ExprKind::Call: {
        auto* c = As<const Call>(e);
        out += "(call ";
        Expr(c->Func);
        // The comma operator makes both appends one statement, run left to right, so the unbraced
        // loop covers both. A semicolon in its place would move the second out of the loop. The
        // same form is used throughout this class.
        for (auto* a : c->Args) out += ' ', Expr(a);
        for (auto& k : c->Keywords) {
          out += ' ';
          // Only the prefix depends on the name; the value below is printed in both cases. f(*a,
          // k=1, **d) comes out as (call f (* a) k=1 **d).
          if (k.Name.empty()) out += "**";
          else out += k.Name, out += '=';
          Expr(k.Value);
        }
        out += ')';
        break;
      }
      case ExprKind::Starred: out += "(* ", Expr(As<const Starred>(e)->Value), out += ')'; break;
      case ExprKind::NamedExpr: {
        auto* n = As<const NamedExpr>(e);
        out += "(:= ", out += n->Name, out += ' ', Expr(n->Value), out += ')';
        break;
      }
      case ExprKind::Yield:
        out += "(yield";
        // A yield without a value prints as (yield), not with the "_" that Expr would write for
        // null.
        if (As<const Yield>(e)->Value) out += ' ', Expr(As<const Yield>(e)->Value);
        out += ')';
        break;
      case ExprKind::YieldFrom: out += "(yield-from ", Expr(As<const YieldFrom>(e)->Value), out += ')'; break;
      case ExprKind::Await: out += "(await ", Expr(As<const Await>(e)->Value), out += ')'; break;
      case ExprKind::Lambda: {
        auto* l = As<const Lambda>(e);
        out += "(lambda [";
        // Lambda parameters carry no annotations, hence the null type list.
        Sig(l->Params, l->Defaults, nullptr, l->PosOnly, l->KwOnly, l->VarArg, l->KwArg);
        out += "] ", Expr(l->Body), out += ')';
        break;
      }
      case ExprKind::IfExp: {
        auto* i = As<const IfExp>(e);
        out += "(if ", Expr(i->Cond), out += ' ', Expr(i->Then), out += ' ', Expr(i->Else), out += ')';
        break;
      }
      case ExprKind::ListLit: Seq("list", As<const ListLit>(e)->Elts); break;
      case ExprKind::TupleLit: Seq("tuple", As<const TupleLit>(e)->Elts); break;
      case ExprKind::SetLit: Seq("set", As<const SetLit>(e)->Elts); break;
      case ExprKind::DictLit: {
        auto* d = As<const DictLit>(e);
        out += "(dict";
        for (size_t i = 0; i < d->Keys.size; i++) {
          out += ' ';
          // A null key marks a **value entry: {a: 1, **b} prints as (dict a:1 **b).
          if (d->Keys[i] == nullptr) out += "**";
          else Expr(d->Keys[i]), out += ':';
          Expr(d->Vals[i]);
        }
        out += ')';
        break;
      }
      case ExprKind::ListComp: Comp("listcomp", {As<const ListComp>(e)->Elt}, As<const ListComp>(e)->Clauses); break;
      case ExprKind::SetComp: Comp("setcomp", {As<const SetComp>(e)->Elt}, As<const SetComp>(e)->Clauses); break;
      case ExprKind::GenExp: Comp("genexp", {As<const GenExp>(e)->Elt}, As<const GenExp>(e)->Clauses); break;
      case ExprKind::DictComp: {
        auto* d = As<const DictComp>(e);
        Comp("dictcomp", {d->Key, d->Val}, d->Clauses);
        break;
      }
      case ExprKind::Index: {
        auto* i = As<const Index>(e);
        out += "(index ", Expr(i->Value), out += ' ', Expr(i->Index), out += ')';
        break;
      }
      case ExprKind::Slice: {
        auto* s = As<const Slice>(e);
        // All three bounds are printed, absent ones as "_", so x[:2] gives (slice x _ 2 _) and
        // stays distinct from x[2:], which gives (slice x 2 _ _).
        out += "(slice ", Expr(s->Value), out += ' ', Expr(s->Lo), out += ' ', Expr(s->Hi), out += ' ';
        Expr(s->Step), out += ')';
        break;
      }
      case ExprKind::Attribute: {
        auto* a = As<const Attribute>(e);
        out += "(. ", Expr(a->Value), out += ' ', out += a->Name, out += ')';
        break;
      }
      case ExprKind::ClassNS: {
        out += "(classns";
        for (auto n : As<const ClassNS>(e)->Names) out += ' ', out += n;
        out += ')';
        break;
      }
    }
  }

  // Unlike Expr, this has no text for a null node: p must point to a pattern.
  void Pattern(const ast::Pattern* p) {
    switch (p->kind) {
      case PatternKind::PatCapture: out += As<const PatCapture>(p)->Name; break;
      case PatternKind::PatValue: out += "(value ", Expr(As<const PatValue>(p)->Expr), out += ')'; break;
      case PatternKind::PatAs:
        out += "(as ", Pattern(As<const PatAs>(p)->Sub), out += ' ', out += As<const PatAs>(p)->Name, out += ')';
        break;
      case PatternKind::PatOr:
        out += "(or";
        for (auto* a : As<const PatOr>(p)->Alts) out += ' ', Pattern(a);
        out += ')';
        break;
      case PatternKind::PatSequence: {
        auto* s = As<const PatSequence>(p);
        out += "(seq";
        for (size_t i = 0; i < s->Elts.size; i++) {
          out += ' ';
          // StarIdx is -1 when there is no star, which no index equals; the cast keeps the
          // comparison signed. The entry at the star's index is not read, only its name is
          // printed: [a, *rest] gives (seq a *rest).
          if (int(i) == s->StarIdx) out += '*', out += s->StarName;
          else Pattern(s->Elts[i]);
        }
        out += ')';
        break;
      }
      case PatternKind::PatMapping: {
        auto* m = As<const PatMapping>(p);
        out += "(map";
        // Keys and Vals are parallel, so Vals must be at least as long as Keys. {1: v, **r} prints
        // as (map 1:v **r).
        for (size_t i = 0; i < m->Keys.size; i++) out += ' ', Expr(m->Keys[i]), out += ':', Pattern(m->Vals[i]);
        if (!m->Rest.empty()) out += " **", out += m->Rest;
        out += ')';
        break;
      }
      case PatternKind::PatClass: {
        auto* c = As<const PatClass>(p);
        out += "(class ", Expr(c->Cls);
        for (auto* a : c->Pos) out += ' ', Pattern(a);
        // Keyword names and their patterns are parallel lists too, printed after the positional
        // ones.
        for (size_t i = 0; i < c->KwNames.size; i++) out += ' ', out += c->KwNames[i], out += '=', Pattern(c->KwVals[i]);
        out += ')';
        break;
      }
    }
  }

  void Body(const Stmts& body, int indent) {
    for (auto* s : body) Stmt(s, indent);
  }

  // An empty list leaves out its label as well, so an if without an else has no "else:" line. The
  // label stands at indent and the statements one level deeper; as callers pass their own indent
  // plus one, nested statements end up two levels below their parent.
  void Labelled(const char* label, const Stmts& body, int indent) {
    if (body.empty()) return;
    Indent(indent), out += label, out += ":\n";
    Body(body, indent + 1);
  }

  void Stmt(const ast::Stmt* s, int indent) {
    Indent(indent);
    out += KindName(s->kind);
    // The head is written before the switch and left without a line break, so each case must end
    // the line itself, and must do so before it prints nested statements. A statement without a
    // stamped line shows "@0".
    out += " @", out += std::to_string(s->Line);
    switch (s->kind) {
      case StmtKind::ExprStmt: {
        auto* e = As<const ExprStmt>(s);
        Span(e->Col, e->EndCol), out += ' ', Expr(e->X), out += '\n';
        break;
      }
      case StmtKind::Assign: {
        auto* a = As<const Assign>(s);
        Span(a->Col, a->EndCol), out += ' ', Expr(a->Target), out += " = ", Expr(a->Value), out += '\n';
        break;
      }
      case StmtKind::AugAssign: {
        auto* a = As<const AugAssign>(s);
        // Op is the operator without its assignment sign, which is added here: an Op named +
        // prints as "x += 1".
        out += ' ', Expr(a->Target), out += ' ', out += token::Name(a->Op), out += "= ", Expr(a->Value);
        out += '\n';
        break;
      }
      case StmtKind::AnnAssign: {
        auto* a = As<const AnnAssign>(s);
        // The annotation is kept as text, not as a tree, so it is quoted to set it off from the
        // expressions around it.
        out += ' ', Expr(a->Target), out += " : ", out += token::Quote(a->Annot);
        if (a->Value) out += " = ", Expr(a->Value);
        if (!a->Name.empty()) out += " name=", out += a->Name;
        if (a->Simple) out += " simple";
        out += '\n';
        break;
      }
      case StmtKind::Return:
        // This keeps a bare return apart from an explicit one: only the latter prints "None" after
        // its head.
        if (As<const Return>(s)->Value) out += ' ', Expr(As<const Return>(s)->Value);
        out += '\n';
        break;
      case StmtKind::If: {
        auto* i = As<const If>(s);
        out += ' ', Expr(i->Cond), out += '\n';
        Labelled("body", i->Body, indent + 1), Labelled("else", i->Else, indent + 1);
        break;
      }
      case StmtKind::While: {
        auto* w = As<const While>(s);
        out += ' ', Expr(w->Cond), out += '\n';
        Labelled("body", w->Body, indent + 1), Labelled("else", w->Else, indent + 1);
        break;
      }
      case StmtKind::For: {
        auto* f = As<const For>(s);
        out += ' ', Expr(f->Target), out += " in ", Expr(f->Iter), out += '\n';
        Labelled("body", f->Body, indent + 1), Labelled("else", f->Else, indent + 1);
        break;
      }
      case StmtKind::FuncDef: {
        auto* f = As<const FuncDef>(s);
        out += ' ';
        if (f->IsAsync) out += "async ";
        out += f->Name, out += '(';
        // ParamTypes goes by pointer because Sig also serves lambdas, which pass null.
        Sig(f->Params, f->Defaults, &f->ParamTypes, f->PosOnly, f->KwOnly, f->VarArg, f->KwArg, f->VarArgType,
            f->KwArgType);
        out += ')';
        if (!f->RetType.empty()) out += " -> ", out += token::Quote(f->RetType);
        if (!f->BindAs.empty()) out += " bind=", out += f->BindAs;
        out += '\n';
        Labelled("body", f->Body, indent + 1);
        break;
      }
      case StmtKind::ClassDef: {
        auto* c = As<const ClassDef>(s);
        out += ' ', out += c->Name, out += '(';
        bool first = true;
        // Writes a space before every item but the first. It must be called once before each item,
        // whichever of the three groups the item comes from, so that an absent group leaves no
        // stray space: bases A and metaclass M give (A metaclass=M).
        auto sep = [&] {
          if (!first) out += ' ';
          first = false;
        };
        for (auto* b : c->Bases) sep(), Expr(b);
        if (c->Metaclass) sep(), out += "metaclass=", Expr(c->Metaclass);
        for (size_t i = 0; i < c->KwNames.size; i++) sep(), out += c->KwNames[i], out += '=', Expr(c->KwVals[i]);
        out += ')';
        if (!c->BindAs.empty()) out += " bind=", out += c->BindAs;
        out += '\n';
        Labelled("body", c->Body, indent + 1);
        break;
      }
      case StmtKind::With: {
        auto* w = As<const With>(s);
        for (auto& i : w->Items) {
          out += ' ', Expr(i.Context);
          if (i.Target) out += " as ", Expr(i.Target);
        }
        out += '\n';
        Labelled("body", w->Body, indent + 1);
        break;
      }
      case StmtKind::Try: {
        auto* t = As<const Try>(s);
        out += '\n';
        Labelled("body", t->Body, indent + 1);
        for (auto& h : t->Handlers) {
          // Handlers write their own label, as it carries the type and the name. Unlike Labelled,
          // this prints the "except" line even when the handler's body is empty.
          Indent(indent + 1), out += "except";
          if (h.Type) out += ' ', Expr(h.Type);
          if (!h.Name.empty()) out += " as ", out += h.Name;
          out += ":\n";
          Body(h.Body, indent + 2);
        }
        Labelled("else", t->Orelse, indent + 1), Labelled("finally", t->Final, indent + 1);
        break;
      }
      case StmtKind::Block: {
        auto* b = As<const Block>(s);
        if (!b->Temps.empty()) {
          out += " temps=";
          // The conditional binds tighter than the comma, so a separator precedes every number but
          // the first: temporaries 3 and 4 give " temps=3,4".
          for (size_t i = 0; i < b->Temps.size; i++) out += i ? "," : "", out += std::to_string(b->Temps[i]);
        }
        out += '\n';
        // A Block has just one list, so it needs no label and its statements sit one level below
        // it, not two.
        Body(b->Body, indent + 1);
        break;
      }
      case StmtKind::ImportStar: out += ' ', Expr(As<const ImportStar>(s)->Module), out += '\n'; break;
      case StmtKind::Global:
        for (auto n : As<const Global>(s)->Names) out += ' ', out += n;
        out += '\n';
        break;
      case StmtKind::Nonlocal:
        for (auto n : As<const Nonlocal>(s)->Names) out += ' ', out += n;
        out += '\n';
        break;
      case StmtKind::Del:
        for (auto* t : As<const Del>(s)->Targets) out += ' ', Expr(t);
        out += '\n';
        break;
      case StmtKind::Raise: {
        auto* r = As<const Raise>(s);
        if (r->Exc) out += ' ', Expr(r->Exc);
        if (r->Cause) out += " from ", Expr(r->Cause);
        out += '\n';
        break;
      }
      case StmtKind::Match: {
        auto* m = As<const Match>(s);
        out += ' ', Expr(m->Subject), out += '\n';
        for (auto& c : m->Cases) {
          // The case line is printed here for the same reason as an except line: it holds a
          // pattern and perhaps a guard, and must appear even for an empty body.
          Indent(indent + 1), out += "case ", Pattern(c.Pattern);
          if (c.Guard) out += " if ", Expr(c.Guard);
          out += ":\n";
          Body(c.Body, indent + 2);
        }
        break;
      }
      // These kinds show only the head; the names held by the two import kinds are not printed.
      // The line break is still needed to close the head.
      case StmtKind::Import:
      case StmtKind::ImportFrom:
      case StmtKind::Break:
      case StmtKind::Continue:
      case StmtKind::Pass: out += '\n'; break;
    }
  }

 private:
  void Indent(int n) { out.append(size_t(n) * 2, ' '); }
  void Span(int col, int end) {
    // The span follows the line number directly, as in "@4:1-6". It is left out only when both
    // columns are 0, the default of a statement that was given no span.
    if (col != 0 || end != 0) out += ':', out += std::to_string(col), out += '-', out += std::to_string(end);
  }
  void Float(double v) {
    // Infinity and NaN are handled first because the ".0" rule below is meant for finite numbers.
    if (std::isinf(v)) {
      out += v > 0 ? "inf" : "-inf";
      return;
    }
    if (std::isnan(v)) {
      out += "nan";
      return;
    }
    char buf[64];
    // This form of to_chars writes the shortest text that reads back as the same double,
    // independent of locale. It adds no terminating zero, so the string is built from the returned
    // end pointer.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    // Keeps floats distinct from integers: 2.0 is written as "2" and becomes "2.0", while "0.5"
    // and "1e+16" already show what they are.
    if (s.find_first_of(".en") == std::string::npos) s += ".0";
    out += s;
  }
  // Serves unary and binary operators alike. The number of operands tells them apart: (- x) is a
  // negation, (- a b) a subtraction.
  void Op(token::Type op, std::initializer_list<const ast::Expr*> xs) {
    out += '(', out += token::Name(op);
    for (auto* x : xs) out += ' ', Expr(x);
    out += ')';
  }
  void Seq(const char* name, const Exprs& elts) {
    out += '(', out += name;
    for (auto* e : elts) out += ' ', Expr(e);
    out += ')';
  }
  // Conditions are nested inside the clause they belong to, so with several clauses it stays
  // visible which loop each one filters. [x for x in y if c] gives (listcomp x (for x y (if c))).
  void Comp(const char* name, std::initializer_list<const ast::Expr*> elts, const List<CompClause>& cs) {
    out += '(', out += name;
    for (auto* e : elts) out += ' ', Expr(e);
    for (auto& c : cs) {
      out += " (for ", Expr(c.Target), out += ' ', Expr(c.Iter);
      for (auto* k : c.Conds) out += " (if ", Expr(k), out += ')';
      out += ')';
    }
    out += ')';
  }
  // params is one flat list: the first posonly entries are positional-only and the last kwonly are
  // keyword-only. The markers are put in while walking it. With a, b, c, posonly 1 and kwonly 1,
  // "/" follows index 0 and "*" precedes index 3 - 1 = 2, giving "a, /, b, *, c".
  void Sig(const Strings& params, const Exprs& defaults, const Strings* types, int posonly, int kwonly,
           std::string_view vararg, std::string_view kwarg, std::string_view vtype = {},
           std::string_view ktype = {}) {
    bool first = true;
    auto sep = [&] {
      if (!first) out += ", ";
      first = false;
    };
    int n = int(params.size);
    for (int i = 0; i < n; i++) {
      if (i == n - kwonly && kwonly > 0) {
        // The star must come before the first keyword-only parameter. With no vararg name it stays
        // a bare "*"; otherwise it prints as "*args".
        sep(), out += '*', out += vararg;
        if (!vtype.empty()) out += ':', out += token::Quote(vtype);
      }
      sep(), out += params[i];
      if (types && i < int(types->size) && !(*types)[i].empty()) out += ':', out += token::Quote((*types)[i]);
      // A null entry means no default. The size test lets the list be shorter than params.
      if (i < int(defaults.size) && defaults[i] != nullptr) out += '=', Expr(defaults[i]);
      if (i + 1 == posonly) sep(), out += '/';
    }
    // With keyword-only parameters the loop has already printed the star, so it is added here only
    // when there are none.
    if (kwonly == 0 && !vararg.empty()) {
      sep(), out += '*', out += vararg;
      if (!vtype.empty()) out += ':', out += token::Quote(vtype);
    }
    if (!kwarg.empty()) {
      sep(), out += "**", out += kwarg;
      if (!ktype.empty()) out += ':', out += token::Quote(ktype);
    }
  }
};

}  // namespace

// A null expression is allowed and gives "_".
std::string DumpExpr(const Expr* e) {
  Printer p;
  p.Expr(e);
  // out is a member of the local Printer, so a plain return would copy the string; the explicit
  // move avoids that.
  return std::move(p.out);
}

std::string DumpStmts(const Stmts& body) {
  Printer p;
  p.Body(body, 0);
  return std::move(p.out);
}

std::string Dump(const Program& prog) {
  Printer p;
  p.Body(prog.Body, 0);
  // Warnings follow the tree, unindented, in the order they were stored.
  for (auto& w : prog.Warnings) p.out += "warning @" + std::to_string(w.Line) + ": " + w.Msg + "\n";
  return std::move(p.out);
}

}  // namespace ast
