// Expression entry (yield, lambda, named and conditional expressions) and
// the operator ladder from `or` down to `**` and `await`.
//
// The binary levels from `|` down to the multiplicative operators share one
// precedence-climbing loop: the same left-nested trees as one method per
// level, with fewer calls per operand. Comparison chains are lowered here to
// `and` links of single comparisons; a middle operand that is not a name or
// a simple literal is kept in a frame temporary so it is evaluated once, and
// its second read clears the temporary.
#include "parser/state.h"

namespace parser {

using namespace ast;

// Reads one expression at the loosest level. allowWalrus lets `name := value` be read here;
// diagnoseWalrus makes a `:=` left after the expression an error here, otherwise it stays for the
// caller.
Result<Expr*> Parser::exprW(bool allowWalrus, bool diagnoseWalrus) {
  Deeper guard(*this);
  if (guard.tooDeep()) return errHere("expression too deeply nested");
  Type t = curType();
  if (t == Type::Yield) {
    yieldsRead++;
    advance();
    if (accept(Type::From)) {
      auto* y = mk<YieldFrom>();
      y->Value = TRY(expr());
      return static_cast<Expr*>(seal(y));
    }
    auto* y = mk<Yield>();
    // A bare `yield` ends at any token that closes or separates the construct around it. Anything
    // else starts a list, so `yield 1, 2` yields one tuple.
    switch (curType()) {
      case Type::Eof:
      case Type::Newline:
      case Type::RParen:
      case Type::RBracket:
      case Type::RBrace:
      case Type::Comma:
      case Type::Semicolon: return static_cast<Expr*>(y);
      default: break;
    }
    y->Value = TRY(exprList());
    return static_cast<Expr*>(seal(y));
  }
  if (t == Type::Lambda) {
    Expr* l = TRY(lambdaExpr());
    // The lambda body is read with both flags false, so a `:=` after it is first noticed here.
    if (curType() == Type::Walrus)
      return errHere(allowWalrus ? "cannot use assignment expressions with lambda" : "invalid syntax");
    return l;
  }
  // A name can start any expression, so the token after it decides. Only a plain name is accepted
  // as target.
  if (allowWalrus && t == Type::Name && peek().type == Type::Walrus) {
    std::string_view name = copy(advance().literal);
    advance();
    auto* n = mk<NamedExpr>();
    n->Name = name;
    // The value may not hold another bare `:=`: in `a := b := 1` this call reads `b`, meets the
    // second `:=` and reports invalid syntax.
    n->Value = TRY(exprW(false, true));
    return static_cast<Expr*>(seal(n));
  }
  Expr* x = TRY(orExpr());
  if (accept(Type::If)) {
    auto* i = mk<IfExp>();
    i->Then = x;
    // The condition stops at the `or` level, so an unbracketed conditional cannot stand inside it.
    i->Cond = TRY(orExpr());
    TRY(expect(Type::Else));
    i->Else = TRY(expr());
    x = seal(i);
  }
  if (diagnoseWalrus && curType() == Type::Walrus) {
    if (Is<TupleLit>(x)) return errHere("cannot use assignment expressions with tuple");
    if (Is<Attribute>(x)) return errHere("cannot use assignment expressions with attribute");
    return errHere("invalid syntax");
  }
  TRY(tooHigh(x));
  return x;
}

Result<Expr*> Parser::exprOrStarred() {
  if (accept(Type::Star)) {
    auto* s = mk<Starred>();
    s->Value = TRY(expr());
    return static_cast<Expr*>(seal(s));
  }
  return expr();
}

// Tokens that may follow a trailing comma. Assign is among them so that `a, = b` reads a
// one-element tuple as its target.
static bool exprListEnd(Type t) {
  switch (t) {
    case Type::Eof:
    case Type::Newline:
    case Type::Assign:
    case Type::RParen:
    case Type::RBracket:
    case Type::RBrace:
    case Type::Colon: return true;
    default: return false;
  }
}

// The comma makes the tuple: `1` comes back as it is, `1,` as a tuple of one and `1, 2` as a tuple
// of two.
Result<Expr*> Parser::exprList() {
  Expr* first = TRY(exprOrStarred());
  if (curType() != Type::Comma) return first;
  std::vector<Expr*> elts{first};
  while (accept(Type::Comma)) {
    if (exprListEnd(curType())) break;
    elts.push_back(TRY(exprOrStarred()));
  }
  auto* t = mk<TupleLit>();
  t->Elts = list(elts);
  return static_cast<Expr*>(seal(t));
}

Result<Expr*> Parser::lambdaExpr() {
  const int64_t line = advance().line;  // lambda
  std::vector<std::string_view> params;
  // Runs parallel to params, with null for a parameter without default: `lambda a, b=1: a` gives
  // [a, b] and [null, 1].
  std::vector<Expr*> defaults;
  auto* l = mk<Lambda>();
  l->arena = &arena();
  l->Line = int32_t(line);
  bool seenDefault = false, kwOnly = false;
  while (curType() != Type::Colon) {
    // Nothing may follow the `**` parameter but one comma; after the break, anything except the
    // colon fails in expect.
    if (accept(Type::DoubleStar)) {
      if (curType() != Type::Name) return errHere("expected name after '**'");
      l->KwArg = copy(advance().literal);
      accept(Type::Comma);
      break;
    }
    if (accept(Type::Star)) {
      if (curType() == Type::Name) l->VarArg = copy(advance().literal);
      // Both `*args` and a bare `*` make every later parameter keyword-only.
      kwOnly = true;
      if (accept(Type::Comma)) continue;
      break;
    }
    if (accept(Type::Slash)) {
      // Counts the parameters read so far, so `lambda a, b, /, c: 0` stores 2.
      l->PosOnly = int32_t(params.size());
      if (accept(Type::Comma)) continue;
      break;
    }
    if (curType() != Type::Name) return errHere("expected lambda parameter name");
    params.push_back(copy(advance().literal));
    if (kwOnly) l->KwOnly++;
    if (accept(Type::Assign)) {
      defaults.push_back(TRY(exprW(false, true)));
      seenDefault = true;
    } else {
      // Keyword-only parameters are exempt, since they are not matched by position: `lambda *,
      // a=1, b: 0` is accepted.
      if (seenDefault && !kwOnly) return errHere("non-default argument follows default argument");
      defaults.push_back(nullptr);
    }
    if (!accept(Type::Comma)) break;
  }
  TRY(expect(Type::Colon));
  int saved = classDepth;
  // The body is a function scope of its own, so the enclosing class depth must not reach it. The
  // result is held untested until the old depth is back, so an error cannot leave it at zero.
  classDepth = 0;
  auto body = exprW(false, false);
  classDepth = saved;
  l->Body = TRY(std::move(body));
  l->Params = list(params);
  l->Defaults = list(defaults);
  return static_cast<Expr*>(seal(l));
}

// `a or b or c` becomes `(a or b) or c`. The loop adds tree height without recursing, which the
// Deeper guard cannot see, so the height is tested at each step.
Result<Expr*> Parser::orExpr() {
  Expr* left = TRY(andExpr());
  while (curType() == Type::Or) {
    advance();
    auto* b = mk<BoolOp>();
    b->Op = Type::Or;
    b->L = left;
    b->R = TRY(andExpr());
    left = seal(b);
    TRY(tooHigh(left));
  }
  return left;
}

Result<Expr*> Parser::andExpr() {
  Expr* left = TRY(notExpr());
  while (curType() == Type::And) {
    advance();
    auto* b = mk<BoolOp>();
    b->Op = Type::And;
    b->L = left;
    b->R = TRY(notExpr());
    left = seal(b);
    TRY(tooHigh(left));
  }
  return left;
}

// The operand may be a whole comparison, so `not a == b` negates the equality. Each `not` recurses
// once and is therefore counted by the guard.
Result<Expr*> Parser::notExpr() {
  if (curType() != Type::Not) return comparison();
  Deeper guard(*this);
  if (guard.tooDeep()) return errHere("expression too deeply nested");
  advance();
  auto* u = mk<UnaryOp>();
  u->Op = Type::Not;
  u->X = TRY(notExpr());
  return static_cast<Expr*>(seal(u));
}

// Relies on the order of the token enum: whatever lies between Eq and GreaterEq is taken as a
// comparison operator.
static bool isCmpOp(Type t) { return t >= Type::Eq && t <= Type::GreaterEq; }

// Kinds that can be read twice without repeating work or side effects. A kind not listed, such as
// BigLit, merely costs a temporary.
bool isPureOperand(const Expr* e) {
  switch (e->kind) {
    case ExprKind::Name:
    case ExprKind::IntLit:
    case ExprKind::FloatLit:
    case ExprKind::ComplexLit:
    case ExprKind::StrLit:
    case ExprKind::BytesLit:
    case ExprKind::BoolLit:
    case ExprKind::NoneLit: return true;
    default: return false;
  }
}

// In `a < f() < c`, with temporary 0, the first link is `a < (<tmp0> := f())` and the second
// `<tmp0> < c`. `and` runs the first link before the second, so the temporary is set before it is
// read.
Result<Expr*> Parser::comparison() {
  Expr* left = TRY(binary(1));
  Expr* chain = nullptr;
  auto startsComparison = [&] {
    Type t = curType();
    return isCmpOp(t) || t == Type::In || t == Type::Is || (t == Type::Not && peek().type == Type::In);
  };
  // The operand for this comparison and the left operand of the next one.
  auto chainOperand = [&](Expr* e) -> std::pair<Expr*, Expr*> {
    // Call this only once the operand is fully read: the current token then tells whether the
    // chain goes on. The last operand needs no temporary.
    if (!startsComparison() || isPureOperand(e)) return {e, e};
    int32_t t = freshTemp();
    auto* n = mk<NamedExpr>();
    n->Name = tempName(t);
    n->Temp = t;
    n->Value = e;
    return {seal(n), mkTemp(t, true)};
  };
  auto bin = [&](Type op, Expr* l, Expr* r) {
    auto* b = mk<BinOp>();
    b->Op = op;
    b->L = l;
    b->R = r;
    return seal(b);
  };
  auto notOf = [&](Expr* x) {
    auto* u = mk<UnaryOp>();
    u->Op = Type::Not;
    u->X = x;
    return seal(u);
  };
  for (;;) {
    Type t = curType();
    Expr* cmp;
    Expr* next;
    if (t == Type::Not && peek().type == Type::In) {
      advance(), advance();
      Expr* r = TRY(binary(1));
      auto [here, nl] = chainOperand(r);
      cmp = notOf(bin(Type::In, left, here));
      next = nl;
    } else if (t == Type::Is) {
      // Keeps the line of `is` for the warning, as the cursor moves on while the right operand is
      // read.
      int64_t line = advance().line;
      bool negated = accept(Type::Not);
      Expr* r = TRY(binary(1));
      auto [here, nl] = chainOperand(r);
      warnIsLiteral(left, here, negated, line);
      cmp = bin(Type::Is, left, here);
      if (negated) cmp = notOf(cmp);
      next = nl;
    } else if (isCmpOp(t) || t == Type::In) {
      advance();
      Expr* r = TRY(binary(1));
      auto [here, nl] = chainOperand(r);
      cmp = bin(t, left, here);
      next = nl;
    } else {
      break;
    }
    if (chain == nullptr) {
      chain = cmp;
    } else {
      auto* b = mk<BoolOp>();
      b->Op = Type::And;
      b->L = chain;
      b->R = cmp;
      chain = seal(b);
      TRY(tooHigh(chain));
    }
    left = next;
  }
  // Without any comparison operator the operand passes through unchanged.
  return chain != nullptr ? chain : left;
}

// A higher number binds tighter; 0 means not a binary operator and ends the climb, so real levels
// must start at 1.
static int binaryPrec(Type t) {
  switch (t) {
    case Type::Pipe: return 1;
    case Type::Caret: return 2;
    case Type::Amp: return 3;
    case Type::LShift:
    case Type::RShift: return 4;
    case Type::Plus:
    case Type::Minus: return 5;
    case Type::Star:
    case Type::Slash:
    case Type::DoubleSlash:
    case Type::Percent:
    case Type::At: return 6;
    default: return 0;
  }
}

Result<Expr*> Parser::binary(int minPrec) {
  Expr* left = TRY(factor());
  for (;;) {
    Type op = curType();
    int prec = binaryPrec(op);
    if (prec == 0 || prec < minPrec) return left;
    advance();
    // Asking for one level tighter gives left nesting: in `a - b - c` the inner call (minimum 6)
    // returns `b` at the second minus (5), and the loop then builds `(a - b) - c`. In `a + b * c`
    // it takes all of `b * c`.
    Expr* right = TRY(binary(prec + 1));
    auto* b = mk<BinOp>();
    b->Op = op;
    b->L = left;
    b->R = right;
    left = seal(b);
    TRY(tooHigh(left));
  }
}

// A sign binds looser than a power on its right: `-x ** 2` reads the operand through power() and
// negates the result.
Result<Expr*> Parser::factor() {
  Type t = curType();
  if (t != Type::Plus && t != Type::Minus && t != Type::Tilde) return power();
  Deeper guard(*this);
  if (guard.tooDeep()) return errHere("expression too deeply nested");
  advance();
  auto* u = mk<UnaryOp>();
  u->Op = t;
  u->X = TRY(factor());
  return static_cast<Expr*>(seal(u));
}

Result<Expr*> Parser::power() {
  if (curType() == Type::Await) {
    Deeper guard(*this);
    if (guard.tooDeep()) return errHere("expression too deeply nested");
    advance();
    auto* a = mk<Await>();
    a->Value = TRY(power());
    return static_cast<Expr*>(seal(a));
  }
  Expr* base = TRY(atomExpr());
  if (!accept(Type::DoubleStar)) return base;
  // Taken only after `**` was seen, so a plain operand uses no depth here.
  Deeper guard(*this);
  if (guard.tooDeep()) return errHere("expression too deeply nested");
  auto* b = mk<BinOp>();
  b->Op = Type::DoubleStar;
  b->L = base;
  // Reading the right side through factor() allows `2 ** -1` and nests to the right: `2 ** 3 ** 2`
  // is `2 ** (3 ** 2)`.
  b->R = TRY(factor());
  return static_cast<Expr*>(seal(b));
}

}  // namespace parser
