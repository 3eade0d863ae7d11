// Targets of for loops and comprehension clauses (a grammar of their own),
// the assignment-target check, comprehension clauses and the rules for
// assignment expressions inside comprehensions.
#include <algorithm>
#include <functional>
#include <string>
#include <unordered_set>

#include "parser/state.h"

namespace parser {

using namespace ast;

// Parses the targets of `for` clauses by recursive descent, gathers comprehension clauses, and
// checks expression trees that are already built. compClauses takes each target from targetList
// and raises compIterDepth while it parses an iterable; validateComp reads that counter and leaves
// a comprehension inside an iterable to the check of the one around it. walkNamed and targetNames
// supply the two things validateComp compares: assignment expressions and loop variables. Failures
// come back as error values through TRY, so shared state has to be restored before a TRY can leave
// the method.
Result<Expr*> Parser::targetList() {
  Expr* first = TRY(targetAtom());
  if (curType() != Type::Comma) return first;
  std::vector<Expr*> elts{first};
  while (accept(Type::Comma)) {
    // A trailing comma still makes a tuple: `for x, in` gives a TupleLit with one element, while
    // `for x in` returned the bare Name above.
    if (curType() == Type::In || curType() == Type::RParen) break;
    elts.push_back(TRY(targetAtom()));
  }
  auto* t = mk<TupleLit>();
  t->Elts = list(elts);
  return static_cast<Expr*>(seal(t));
}

// Only a name takes trailers, and a call is not one: in `f().x` the loop below stops after `f` and
// leaves the parenthesis for the caller to meet.
Result<Expr*> Parser::targetAtom() {
  Deeper guard(*this);
  if (guard.tooDeep()) return errHere("expression too deeply nested");
  if (accept(Type::Star)) {
    auto* s = mk<Starred>();
    s->Value = TRY(targetAtom());
    return static_cast<Expr*>(seal(s));
  }
  if (accept(Type::LParen)) {
    // Parentheses add no node: `(a)` gives the Name itself and `(a, b)` the tuple that targetList
    // builds. An empty `()` fails because targetList needs a first atom, whereas the bracketed
    // form below accepts `[]`.
    Expr* e = TRY(targetList());
    TRY(expect(Type::RParen));
    return e;
  }
  if (accept(Type::LBracket)) {
    std::vector<Expr*> elts;
    while (curType() != Type::RBracket) {
      elts.push_back(TRY(targetAtom()));
      if (!accept(Type::Comma)) break;
    }
    TRY(expect(Type::RBracket));
    auto* l = mk<ListLit>();
    l->Elts = list(elts);
    return static_cast<Expr*>(seal(l));
  }
  if (curType() != Type::Name) return errHere("invalid assignment target");
  Expr* e = mkName(copy(advance().literal), 0);
  for (;;) {
    if (accept(Type::Dot)) {
      if (curType() != Type::Name) return errHere("expected attribute name");
      e = mkAttr(e, copy(advance().literal));
    } else if (accept(Type::LBracket)) {
      SubItem it = TRY(parseSubscriptItem());
      TRY(expect(Type::RBracket));
      if (it.isSlice) {
        auto* s = mk<Slice>();
        s->Value = e;
        s->Lo = it.lo, s->Hi = it.hi, s->Step = it.step;
        e = seal(s);
      } else {
        auto* ix = mk<Index>();
        ix->Value = e;
        // For a plain subscript the item carries its one expression in lo.
        ix->Index = it.lo;
        e = seal(ix);
      }
    } else {
      return e;
    }
    // Each trailer puts another node on top of e without recursing, so the depth guard at the top
    // does not see `a.b.c.d` grow; the check is made once per trailer instead.
    TRY(tooHigh(e));
  }
}

// Unwraps a star here because validateTarget rejects any Starred it is handed, which also makes a
// doubly starred element an error. Stars are counted per sequence, so `*a, (*b, c)` passes with
// one on each level. The count is judged last, so a bad element is reported before a second star.
Status validateSeqTarget(const Exprs& elts) {
  int stars = 0;
  for (auto* e : elts) {
    if (auto* s = Dyn<const Starred>(e)) {
      stars++;
      TRY(validateTarget(s->Value));
    } else {
      TRY(validateTarget(e));
    }
  }
  if (stars > 1) return object::Err("SyntaxError", "multiple starred expressions in assignment");
  return object::Ok();
}

// A null expression skips the switch and gets the same error as an expression that cannot be
// assigned to.
Status validateTarget(const Expr* e) {
  if (e != nullptr) {
    switch (e->kind) {
      case ExprKind::Name:
      case ExprKind::Attribute:
      case ExprKind::Index:
      case ExprKind::Slice: return object::Ok();
      case ExprKind::Starred:
        return object::Err("SyntaxError", "starred assignment target must be in a list or tuple");
      case ExprKind::TupleLit: return validateSeqTarget(As<const TupleLit>(e)->Elts);
      case ExprKind::ListLit: return validateSeqTarget(As<const ListLit>(e)->Elts);
      default: break;
    }
  }
  return object::Err("SyntaxError", "cannot assign to expression");
}

Result<List<CompClause>> Parser::compClauses() {
  std::vector<CompClause> clauses;
  while (accept(Type::For)) {
    CompClause c;
    c.Target = TRY(targetList());
    TRY(expect(Type::In));
    compIterDepth++;
    auto iter = orExpr();
    // The result is held in iter and unwrapped only after this decrement. Unwrapping it at the
    // call would let a failed parse return with the depth still raised, and validateComp would
    // then skip its checks.
    compIterDepth--;
    c.Iter = TRY(std::move(iter));
    std::vector<Expr*> conds;
    for (;;) {
      // Tested after the iterable and again after each condition, so an unparenthesised `if y :=
      // 1` is refused here: orExpr stops in front of the walrus.
      if (curType() == Type::Walrus) return errHere("invalid syntax");
      if (!accept(Type::If)) break;
      conds.push_back(TRY(orExpr()));
    }
    c.Conds = list(conds);
    clauses.push_back(c);
  }
  return list(clauses);
}

namespace {

using Visit = std::function<void(const NamedExpr*)>;

// Calls v for each assignment expression it reaches, outer ones before those in their values.
// Names starting with `<` are not reported, though their values are still walked. Nested
// comprehensions are entered, but the targets of their clauses are not.
void walkNamed(const Expr* e, bool intoLambdaBodies, const Visit& v) {
  if (e == nullptr) return;
  auto w = [&](const Expr* x) { walkNamed(x, intoLambdaBodies, v); };
  auto ws = [&](const Exprs& xs) {
    for (auto* x : xs) w(x);
  };
  auto clauses = [&](const List<CompClause>& cs) {
    for (auto& c : cs) w(c.Iter), ws(c.Conds);
  };
  switch (e->kind) {
    case ExprKind::NamedExpr: {
      auto* n = As<const NamedExpr>(e);
      if (!n->Name.starts_with('<')) v(n);
      w(n->Value);
      break;
    }
    case ExprKind::UnaryOp: w(As<const UnaryOp>(e)->X); break;
    case ExprKind::BinOp: w(As<const BinOp>(e)->L), w(As<const BinOp>(e)->R); break;
    case ExprKind::BoolOp: w(As<const BoolOp>(e)->L), w(As<const BoolOp>(e)->R); break;
    case ExprKind::Call: {
      auto* c = As<const Call>(e);
      w(c->Func), ws(c->Args);
      for (auto& k : c->Keywords) w(k.Value);
      break;
    }
    case ExprKind::Starred: w(As<const Starred>(e)->Value); break;
    case ExprKind::Yield: w(As<const Yield>(e)->Value); break;
    case ExprKind::YieldFrom: w(As<const YieldFrom>(e)->Value); break;
    case ExprKind::Await: w(As<const Await>(e)->Value); break;
    case ExprKind::Attribute: w(As<const Attribute>(e)->Value); break;
    case ExprKind::IfExp: w(As<const IfExp>(e)->Cond), w(As<const IfExp>(e)->Then), w(As<const IfExp>(e)->Else); break;
    case ExprKind::Lambda:
      ws(As<const Lambda>(e)->Defaults);
      // An assignment expression in a lambda body binds in the lambda's own scope, so callers
      // concerned with the surrounding scope pass false. The defaults are evaluated outside the
      // lambda and are walked either way.
      if (intoLambdaBodies) w(As<const Lambda>(e)->Body);
      break;
    case ExprKind::TupleLit: ws(As<const TupleLit>(e)->Elts); break;
    case ExprKind::ListLit: ws(As<const ListLit>(e)->Elts); break;
    case ExprKind::SetLit: ws(As<const SetLit>(e)->Elts); break;
    case ExprKind::DictLit: ws(As<const DictLit>(e)->Keys), ws(As<const DictLit>(e)->Vals); break;
    case ExprKind::Index: w(As<const Index>(e)->Value), w(As<const Index>(e)->Index); break;
    case ExprKind::Slice: {
      auto* s = As<const Slice>(e);
      w(s->Value), w(s->Lo), w(s->Hi), w(s->Step);
      break;
    }
    case ExprKind::ListComp: w(As<const ListComp>(e)->Elt), clauses(As<const ListComp>(e)->Clauses); break;
    case ExprKind::SetComp: w(As<const SetComp>(e)->Elt), clauses(As<const SetComp>(e)->Clauses); break;
    case ExprKind::GenExp: w(As<const GenExp>(e)->Elt), clauses(As<const GenExp>(e)->Clauses); break;
    case ExprKind::DictComp: {
      auto* d = As<const DictComp>(e);
      w(d->Key), w(d->Val), clauses(d->Clauses);
      break;
    }
    default: break;
  }
}

// Attribute, subscript and slice targets bind no name and add nothing. The views point at the
// nodes' own text, so the set must not outlive the tree.
void targetNames(const Expr* t, std::unordered_set<std::string_view>& out) {
  if (auto* n = Dyn<const Name>(t)) {
    out.insert(n->Id);
  } else if (auto* tu = Dyn<const TupleLit>(t)) {
    for (auto* e : tu->Elts) targetNames(e, out);
  } else if (auto* l = Dyn<const ListLit>(t)) {
    for (auto* e : l->Elts) targetNames(e, out);
  } else if (auto* s = Dyn<const Starred>(t)) {
    targetNames(s->Value, out);
  }
}

}  // namespace

Status Parser::validateComp(std::initializer_list<Expr*> elts, const List<CompClause>& clauses) {
  if (compIterDepth > 0) return object::Ok();
  for (auto& c : clauses) {
    bool found = false;
    // Lambda bodies are included here: no assignment expression is allowed anywhere inside an
    // iterable.
    walkNamed(c.Iter, true, [&](const NamedExpr*) { found = true; });
    if (found)
      return object::Err("SyntaxError", "assignment expression cannot be used in a comprehension iterable expression");
  }
  std::unordered_set<std::string_view> all;
  for (auto& c : clauses) targetNames(c.Target, all);
  std::string_view bad;
  auto check = [&](const Expr* e, const std::unordered_set<std::string_view>& names) {
    walkNamed(e, false, [&](const NamedExpr* n) {
      // Keeps the first clash found, so the message names the earliest one in walk order.
      if (bad.empty() && names.count(n->Name)) bad = n->Name;
    });
  };
  for (auto* e : elts) check(e, all);
  // A condition is compared first with the variables of its own clause and those before it: `[x
  // for x in a if (x := 1)]` fails here with x.
  for (size_t i = 0; i < clauses.size; i++) {
    std::unordered_set<std::string_view> outer;
    for (size_t j = 0; j <= i; j++) targetNames(clauses[j].Target, outer);
    for (auto* c : clauses[i].Conds) check(c, outer);
  }
  if (!bad.empty())
    return object::Err("SyntaxError",
                       "assignment expression cannot rebind comprehension iteration variable '" + std::string(bad) + "'");
  // Then with the variables of later clauses, which has its own message. In `[0 for x in a if (y
  // := x) for y in b]`, y is not in the outer set {x} of clause 0 but is in its inner set {y}. bad
  // is still empty on entry, as the test above would have returned.
  for (size_t i = 0; i < clauses.size; i++) {
    std::unordered_set<std::string_view> inner;
    for (size_t j = i + 1; j < clauses.size; j++) targetNames(clauses[j].Target, inner);
    for (auto* c : clauses[i].Conds) check(c, inner);
  }
  if (!bad.empty())
    return object::Err("SyntaxError",
                       "comprehension inner loop cannot rebind assignment expression target '" + std::string(bad) + "'");
  // Comes last so that the more specific errors win; in a class body even an assignment expression
  // that clashes with nothing is refused.
  if (classDepth > 0) {
    bool found = false;
    auto any = [&](const NamedExpr*) { found = true; };
    for (auto* e : elts) walkNamed(e, false, any);
    for (auto& c : clauses)
      for (auto* k : c.Conds) walkNamed(k, false, any);
    if (found) return object::Err("SyntaxError", "assignment expression within a comprehension cannot be used in a class body");
  }
  return object::Ok();
}

}  // namespace parser
