// Simple statements: expression statements, the assignment family, pass,
// break, continue, return, raise, assert, del, global, nonlocal and the two
// import forms.
//
// Lowered here: assert becomes an If around a Raise of AssertionError (reached
// as a builtin, so a user name cannot replace it); a chained assignment
// becomes a Block that evaluates the value once into a frame temporary;
// imports become calls of the import builtins bound with plain assignments.
#include <functional>
#include <string>

#include "parser/state.h"
#include "token/quote.h"

namespace parser {

using namespace ast;

// Turns one simple statement into a node, leaving its terminator for the caller. Without a leading
// keyword, simpleStmt reads an expression list first, and the next token then shows whether that
// was an annotated, plain or augmented assignment target or a whole expression statement. Targets
// are thus parsed as expressions and checked later by validateTarget, with withLine adding the
// operator's line to the error. isAugOp recognises the augmented forms and writes op only when it
// returns true. Imports read module names through dottedName and become calls and assignments
// gathered in a Block.
bool isAugOp(Type t, Type& op) {
  switch (t) {
    case Type::PlusAssign: op = Type::Plus; return true;
    case Type::MinusAssign: op = Type::Minus; return true;
    case Type::StarAssign: op = Type::Star; return true;
    case Type::SlashAssign: op = Type::Slash; return true;
    case Type::DoubleSlashAssign: op = Type::DoubleSlash; return true;
    case Type::PercentAssign: op = Type::Percent; return true;
    case Type::DoubleStarAssign: op = Type::DoubleStar; return true;
    case Type::PipeAssign: op = Type::Pipe; return true;
    case Type::AmpAssign: op = Type::Amp; return true;
    case Type::CaretAssign: op = Type::Caret; return true;
    case Type::AtAssign: op = Type::At; return true;
    case Type::LShiftAssign: op = Type::LShift; return true;
    case Type::RShiftAssign: op = Type::RShift; return true;
    default: return false;
  }
}

static Error withLine(const Error& e, int64_t line) {
  return Error::Text(e.text() + " (line " + std::to_string(line) + ")");
}

// The text of an annotation expression for the usual forms; empty when any
// part has no rendering here, so the caller falls back to the annotation's
// own tokens as a whole rather than a text with holes (`Callable[, str]`).
std::string annotString(const Expr* e) {
  if (e == nullptr) return {};
  switch (e->kind) {
    case ExprKind::Name: return std::string(As<const Name>(e)->Id);
    case ExprKind::StrLit: return token::Quote(As<const StrLit>(e)->Value);
    case ExprKind::Attribute: {
      auto* a = As<const Attribute>(e);
      std::string v = annotString(a->Value);
      // Emptiness travels upwards: if the inner part cannot be rendered, the result is empty too,
      // never a text such as `.Name`.
      return v.empty() ? v : v + "." + std::string(a->Name);
    }
    case ExprKind::Index: {
      auto* i = As<const Index>(e);
      std::string v = annotString(i->Value), x = annotString(i->Index);
      // Both halves must render. `list[int]` gives that same text, while `Callable[[int], str]`
      // gives an empty one, because a list literal has no case here.
      return v.empty() || x.empty() ? std::string() : v + "[" + x + "]";
    }
    case ExprKind::TupleLit: {
      std::string out;
      auto* t = As<const TupleLit>(e);
      for (size_t i = 0; i < t->Elts.size; i++) {
        std::string part = annotString(t->Elts[i]);
        if (part.empty()) return {};
        if (i) out += ", ";
        out += part;
      }
      // An empty tuple also ends up as empty text, so an annotation such as `tuple[()]` takes the
      // caller's token fallback.
      return out;
    }
    case ExprKind::NoneLit: return "None";
    default: return {};
  }
}

Result<Stmt*> Parser::simpleStmt() {
  const token::Token& first = cur();
  switch (first.type) {
    case Type::Pass: {
      auto* s = mk<Pass>();
      s->Line = int32_t(advance().line);
      return static_cast<Stmt*>(s);
    }
    case Type::Break:
    case Type::Continue: {
      // Inside an except* body these are allowed only for a loop opened in that same body, which
      // starLoopDepth counts.
      if (inStarBody && starLoopDepth == 0)
        return errHere("'break', 'continue' and 'return' cannot appear in an except* block");
      Stmt* s = first.type == Type::Break ? static_cast<Stmt*>(mk<Break>()) : mk<Continue>();
      s->Line = int32_t(advance().line);
      return s;
    }
    case Type::Return: {
      // Unlike break and continue, return is refused whatever the loop depth, since it would leave
      // the except* body from inside a loop as well.
      if (inStarBody) return errHere("'break', 'continue' and 'return' cannot appear in an except* block");
      auto* r = mk<Return>();
      r->Line = int32_t(advance().line);
      if (curType() != Type::Newline && curType() != Type::Semicolon) r->Value = TRY(exprList());
      return static_cast<Stmt*>(seal(r));
    }
    case Type::Raise: {
      advance();
      auto* r = mk<Raise>();
      Type t = curType();
      // A bare `raise` leaves Exc unset, and a cause is looked for only after an exception
      // expression.
      if (t != Type::Newline && t != Type::Semicolon && t != Type::Eof) {
        r->Exc = TRY(expr());
        if (accept(Type::From)) r->Cause = TRY(expr());
      }
      return static_cast<Stmt*>(seal(r));
    }
    case Type::Assert: {
      int64_t line = advance().line;
      Expr* test = TRY(expr());
      // `assert (x, "msg")` reads as one non-empty tuple, which is always true. An empty tuple is
      // false, so it gets no warning.
      if (auto* t = Dyn<TupleLit>(test); t && !t->Elts.empty())
        warn("assertion is always true, perhaps remove parentheses?", line);
      Expr* msg = nullptr;
      if (accept(Type::Comma)) msg = TRY(expr());
      // Builds `if not test: raise AssertionError(msg)` from the inside out, because seal computes
      // a node's height and the children's heights must be set first. The message sits in the If
      // body, so it is evaluated only when the test fails.
      auto* call = mk<Call>();
      call->Func = mkBuiltin("AssertionError");
      if (msg) call->Args = list({msg});
      auto* raise = mk<Raise>();
      raise->Exc = seal(call);
      auto* neg = mk<UnaryOp>();
      neg->Op = Type::Not;
      neg->X = test;
      auto* i = mk<If>();
      i->Cond = seal(neg);
      i->Body = list<Stmt*>({seal(raise)});
      return static_cast<Stmt*>(seal(i));
    }
    case Type::Del: {
      advance();
      std::vector<Expr*> targets;
      // Nested targets are spread into one list in source order: `del (a, [b, c]), d` deletes a,
      // b, c and d. It is a std::function because the lambda has to call itself.
      std::function<void(Expr*)> flatten = [&](Expr* e) {
        if (auto* l = Dyn<ListLit>(e)) {
          for (auto* x : l->Elts) flatten(x);
        } else if (auto* t = Dyn<TupleLit>(e)) {
          for (auto* x : t->Elts) flatten(x);
        } else {
          targets.push_back(e);
        }
      };
      for (;;) {
        Type t = curType();
        // Lets a trailing comma end the list, as in `del a,`.
        if (t == Type::Newline || t == Type::Semicolon || t == Type::Eof) break;
        flatten(TRY(expr()));
        if (!accept(Type::Comma)) break;
      }
      auto* d = mk<Del>();
      d->Targets = list(targets);
      return static_cast<Stmt*>(seal(d));
    }
    case Type::Global:
    case Type::Nonlocal: {
      bool global = advance().type == Type::Global;
      std::vector<std::string_view> names;
      for (;;) {
        if (curType() != Type::Name) return errHere("expected name after global/nonlocal");
        names.push_back(copy(advance().literal));
        if (!accept(Type::Comma)) break;
      }
      if (global) {
        auto* g = mk<Global>();
        g->Names = list(names);
        return static_cast<Stmt*>(g);
      }
      auto* n = mk<Nonlocal>();
      n->Names = list(names);
      return static_cast<Stmt*>(n);
    }
    case Type::Import: return importStmt();
    case Type::From: return fromImportStmt();
    default: break;
  }

  // An unparenthesised `x := 1` is not a statement. It is caught here because exprList would not
  // see the problem from the name alone.
  if (first.type == Type::Name && peek().type == Type::Walrus) return errHere("invalid syntax");
  // Remembers the first token of the target, which the annotation branch needs to tell `x` from
  // `(x)`, as both parse to the same Name.
  size_t start = pos();
  Expr* target = TRY(exprList());

  if (curType() == Type::Colon) {
    int64_t line = advance().line;
    size_t annStart = pos();
    Expr* ann = TRY(expr());
    auto* a = mk<AnnAssign>();
    a->Line = int32_t(line);
    a->Target = target;
    if (auto* n = Dyn<Name>(target)) {
      a->Name = n->Id;
      // `x: int` is simple, `(x): int` is not, although both have a Name as target.
      a->Simple = toks_[start].type != Type::LParen;
    }
    std::string text = annotString(ann);
    if (text.empty()) text = annotSpan(annStart, pos());
    // The text is a local string, so the node needs a copy in the arena that outlives this call.
    a->Annot = copy(text);
    if (accept(Type::Assign)) {
      a->Value = TRY(exprList());
      if (auto st = validateTarget(target); st.is_error()) return withLine(st.error(), line);
    }
    return static_cast<Stmt*>(seal(a));
  }

  if (curType() == Type::Assign) {
    int64_t line = advance().line;
    if (curType() == Type::Name && peek().type == Type::Walrus) return errHere("invalid syntax");
    // The value is parsed before the target is checked, so a syntax error in the value is reported
    // ahead of an invalid target.
    Expr* value = TRY(exprList());
    if (auto st = validateTarget(target); st.is_error()) return withLine(st.error(), line);
    std::vector<Expr*> targets{target};
    // What looked like the value turns out to be another target when a further `=` follows. For `a
    // = b = f()`, `b` is read as the value, checked, moved to targets, and `f()` takes its place.
    while (curType() == Type::Assign) {
      if (auto st = validateTarget(value); st.is_error()) return withLine(st.error(), line);
      targets.push_back(value);
      advance();
      if (curType() == Type::Name && peek().type == Type::Walrus) return errHere("invalid syntax");
      value = TRY(exprList());
    }
    if (targets.size() == 1) return static_cast<Stmt*>(mkAssign(target, value));
    int32_t t = freshTemp();
    // `a = b = f()` becomes `tmp = f(); a = tmp; b = tmp`: one evaluation, then the targets from
    // left to right. A single target needs no temporary and has returned above.
    std::vector<Stmt*> body{mkAssign(mkTemp(t), value)};
    for (auto* tg : targets) body.push_back(mkAssign(tg, mkTemp(t)));
    auto* b = mk<Block>();
    b->Body = list(body);
    b->Temps = list({t});
    return static_cast<Stmt*>(seal(b));
  }

  Type op;
  if (isAugOp(curType(), op)) {
    int64_t line = advance().line;
    Expr* value = TRY(expr());
    if (auto st = validateTarget(target); st.is_error()) return withLine(st.error(), line);
    // validateTarget also serves plain assignment, where tuples and lists can be unpacked, so
    // augmented assignment needs this check of its own.
    if (Is<TupleLit>(target) || Is<ListLit>(target))
      return SyntaxErr("'tuple' is an illegal expression for augmented assignment", line);
    auto* a = mk<AugAssign>();
    a->Line = int32_t(line);
    a->Target = target;
    a->Op = op;
    a->Value = value;
    return static_cast<Stmt*>(seal(a));
  }
  return static_cast<Stmt*>(mkExprStmt(target));
}

// ---- imports ----

Result<std::string> Parser::dottedName() {
  if (curType() != Type::Name) return errHere("expected module name");
  // Gathers the parts in a string of its own, so callers copy whatever has to live on in the tree.
  std::string text = advance().literal;
  while (accept(Type::Dot)) {
    if (curType() != Type::Name) return errHere("expected name after '.'");
    text += '.';
    text += advance().literal;
  }
  return text;
}

// One Block holds the statements for all items in source order: `import a, b as c` gives two
// assignments, to `a` and to `c`.
Result<Stmt*> Parser::importStmt() {
  std::vector<Stmt*> body;
  do {
    advance();  // import, or the comma before the next item
    std::string d = TRY(dottedName());
    auto importCall = [&](std::string_view s) { return mkCall(mkBuiltin("__import__"), {mkStr(copy(s))}); };
    // With an alias, the name is bound to the result of importing the full dotted path.
    if (accept(Type::As)) {
      if (curType() != Type::Name) return errHere("expected name after 'as'");
      body.push_back(mkAssign(mkName(copy(advance().literal), 0), importCall(d)));
    } else if (d.find('.') == std::string::npos) {
      body.push_back(mkAssign(mkName(copy(d), 0), importCall(d)));
    } else {
      // `import a.b.c` imports the full path for its effect and drops the result, then binds `a`
      // to a second call that names only the top package.
      body.push_back(mkExprStmt(importCall(d)));
      std::string top = d.substr(0, d.find('.'));
      body.push_back(mkAssign(mkName(copy(top), 0), importCall(top)));
    }
  } while (curType() == Type::Comma);
  auto* b = mk<Block>();
  b->Body = list(body);
  return static_cast<Stmt*>(seal(b));
}

// The number of leading dots is the level: `from ..pkg import x` has level 2 and module `pkg`, and
// `from . import x` has level 1 and no module name.
Result<Stmt*> Parser::fromImportStmt() {
  advance();  // from
  int level = 0;
  while (accept(Type::Dot)) level++;
  std::string module;
  // The name may be left out only after at least one dot; with level 0, dottedName reports the
  // missing name.
  if (level == 0 || curType() == Type::Name) module = TRY(dottedName());
  TRY(expect(Type::Import));
  Expr* modExpr;
  if (level == 0) {
    modExpr = mkCall(mkBuiltin("__import__"), {mkStr(copy(module))});
  } else {
    auto* k = mk<IntLit>();
    k->Value = level;
    // A relative import also passes the level and `__package__`, read as an ordinary name when the
    // statement runs.
    modExpr = mkCall(mkBuiltin("__import_rel__"), {k, mkStr(copy(module)), mkName("__package__", 0)});
  }
  // The star form needs no temporary, as its node holds the module expression directly, so it
  // returns before one is allotted.
  if (accept(Type::Star)) {
    auto* s = mk<ImportStar>();
    s->Module = modExpr;
    return static_cast<Stmt*>(seal(s));
  }
  // The module is evaluated once and each name is fetched from the temporary. `from m import a as
  // b, c` becomes `tmp = __import__("m")`, then `b` from `a` and `c` from `c`.
  int32_t t = freshTemp();
  std::vector<Stmt*> body{mkAssign(mkTemp(t), modExpr)};
  bool paren = accept(Type::LParen);
  for (;;) {
    if (curType() != Type::Name) return errHere("expected name in import");
    std::string_view x = copy(advance().literal);
    std::string_view alias = x;
    if (accept(Type::As)) {
      if (curType() != Type::Name) return errHere("expected name after 'as'");
      alias = copy(advance().literal);
    }
    body.push_back(mkAssign(mkName(alias, 0), mkCall(mkBuiltin("__importfrom__"), {mkTemp(t), mkStr(x)})));
    if (!accept(Type::Comma)) break;
    // A trailing comma is accepted only inside parentheses; without them the loop goes on and
    // demands another name.
    if (paren && curType() == Type::RParen) break;
  }
  if (paren) TRY(expect(Type::RParen));
  auto* b = mk<Block>();
  b->Body = list(body);
  // The Block lists the temporary it uses, as the chained assignment does.
  b->Temps = list({t});
  return static_cast<Stmt*>(seal(b));
}

}  // namespace parser
