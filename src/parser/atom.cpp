// Primaries and atoms: names, literals, displays, comprehensions,
// parenthesised forms, and the call, subscript and attribute trailers.
#include <string>

#include "lexer/literal_value.h"
#include "parser/state.h"
#include "token/quote.h"

namespace parser {

using namespace ast;

// Trailers bind from left to right: for a.b(c)[d], each round wraps the expression so far, giving
// the attribute, then the call, then the subscript.
Result<Expr*> Parser::atomExpr() {
  Expr* e = TRY(atom());
  for (;;) {
    switch (curType()) {
      case Type::LParen: e = TRY(callTrailer(e)); break;
      case Type::LBracket: e = TRY(subscriptTrailer(e)); break;
      case Type::Dot: {
        advance();
        if (curType() != Type::Name) return errHere("expected attribute name after '.'");
        e = mkAttr(e, copy(advance().literal));
        break;
      }
      default: return e;
    }
    // The chain grows in a loop rather than by recursion, so its height has to be checked after
    // every trailer.
    TRY(tooHigh(e));
  }
}

// Positional and starred arguments go to args, named and ** ones to kws, each list in source
// order.
Result<Expr*> Parser::callTrailer(Expr* callee) {
  // The line of the opening parenthesis is kept for the warning below, since the arguments may run
  // over several lines.
  int64_t line = advance().line;  // (
  std::vector<Expr*> args;
  std::vector<Keyword> kws;
  while (curType() != Type::RParen) {
    if (accept(Type::DoubleStar)) {
      // An empty name marks a ** argument, so it never matches in the repeated-name check.
      kws.push_back({{}, TRY(expr()), {}});
    } else if (accept(Type::Star)) {
      auto* s = mk<Starred>();
      s->Value = TRY(expr());
      args.push_back(seal(s));
    } else if (curType() == Type::Name && peek().type == Type::Assign) {
      std::string_view name = copy(advance().literal);
      advance();
      Expr* v = TRY(exprW(false, true));
      for (auto& k : kws)
        if (k.Name == name) return errHere("keyword argument repeated: " + std::string(name));
      kws.push_back({name, v, {}});
    } else {
      Expr* a = TRY(expr());
      // A generator expression may stand as an argument without parentheses of its own, as in f(x
      // for x in y).
      if (curType() == Type::For) {
        auto clauses = TRY(compClauses());
        TRY(validateComp({a}, clauses));
        auto* g = mk<GenExp>();
        g->Elt = a;
        g->Clauses = clauses;
        g->arena = &arena();
        a = seal(g);
      }
      // kws also holds ** entries, so f(**d, x) is refused as well as f(a=1, x). A starred
      // argument takes the branch above and may follow keywords.
      if (!kws.empty()) return errHere("positional argument follows keyword argument");
      args.push_back(a);
    }
    if (!accept(Type::Comma)) break;
  }
  TRY(expect(Type::RParen));
  warnNotCallable(callee, line);
  auto* c = mk<Call>();
  c->Func = callee;
  c->Args = list(args);
  c->Keywords = list(kws);
  return static_cast<Expr*>(seal(c));
}

// Reads one item between commas. Omitted bounds stay null: "1:" gives lo = 1 with isSlice set and
// hi and step null, while "1" gives just lo.
Result<Parser::SubItem> Parser::parseSubscriptItem() {
  SubItem it;
  Type t = curType();
  // Refuses an empty item, as in a[] or a[1,,2].
  if (t == Type::RBracket || t == Type::Comma) return errHere("unexpected token " + token::Quote(cur().literal));
  if (t != Type::Colon) it.lo = TRY(expr());
  if (!accept(Type::Colon)) return it;
  it.isSlice = true;
  t = curType();
  if (t != Type::Colon && t != Type::RBracket && t != Type::Comma) it.hi = TRY(expr());
  if (accept(Type::Colon)) {
    t = curType();
    if (t != Type::RBracket && t != Type::Comma) it.step = TRY(expr());
  }
  return it;
}

// Turns a slice inside a tuple subscript into a call of the builtin slice, with None for omitted
// bounds: in a[1:2, ::3] the items become slice(1, 2, None) and slice(None, None, 3).
Expr* Parser::subscriptElt(const SubItem& it) {
  if (!it.isSlice) return it.lo;
  auto orNone = [&](Expr* e) -> Expr* { return e != nullptr ? e : mk<NoneLit>(); };
  return mkCall(mkBuiltin("slice"), {orNone(it.lo), orNone(it.hi), orNone(it.step)});
}

// Gives one of three shapes: Index with a tuple if a comma follows the first item, Slice for a
// lone slice, otherwise a plain Index. The comma alone decides, so a[1,] is indexed by a tuple of
// one.
Result<Expr*> Parser::subscriptTrailer(Expr* value) {
  advance();  // [
  SubItem first = TRY(parseSubscriptItem());
  if (curType() == Type::Comma) {
    std::vector<Expr*> items{subscriptElt(first)};
    while (accept(Type::Comma)) {
      if (curType() == Type::RBracket) break;
      SubItem it = TRY(parseSubscriptItem());
      items.push_back(subscriptElt(it));
    }
    TRY(expect(Type::RBracket));
    auto* tup = mk<TupleLit>();
    tup->Elts = list(items);
    auto* ix = mk<Index>();
    ix->Value = value;
    ix->Index = seal(tup);
    return static_cast<Expr*>(seal(ix));
  }
  TRY(expect(Type::RBracket));
  if (first.isSlice) {
    auto* s = mk<Slice>();
    s->Value = value;
    // Omitted bounds stay null in a Slice node, unlike in subscriptElt.
    s->Lo = first.lo, s->Hi = first.hi, s->Step = first.step;
    return static_cast<Expr*>(seal(s));
  }
  auto* ix = mk<Index>();
  ix->Value = value;
  ix->Index = first.lo;
  return static_cast<Expr*>(seal(ix));
}

// Reads the remaining entries and the closing brace. The caller passes either empty lists, with
// the first entry still to read, or lists holding the first pair, in which case a comma or the
// brace must come next.
Result<Expr*> Parser::dictRest(std::vector<Expr*>& keys, std::vector<Expr*>& vals) {
  bool firstToRead = keys.empty();
  for (;;) {
    if (!firstToRead) {
      if (!accept(Type::Comma)) break;
      if (curType() == Type::RBrace) break;
    }
    firstToRead = false;
    if (accept(Type::DoubleStar)) {
      // A null key marks a ** entry whose value is the mapping to unpack; it keeps Keys and Vals
      // the same length.
      keys.push_back(nullptr);
      vals.push_back(TRY(expr()));
    } else {
      keys.push_back(TRY(expr()));
      TRY(expect(Type::Colon));
      vals.push_back(TRY(expr()));
    }
  }
  TRY(expect(Type::RBrace));
  auto* d = mk<DictLit>();
  d->Keys = list(keys);
  d->Vals = list(vals);
  return static_cast<Expr*>(seal(d));
}

Result<Expr*> Parser::atom() {
  // t is still read after advance(), so it goes on naming the atom's first token, not the current
  // one.
  const token::Token& t = cur();
  switch (t.type) {
    case Type::Name: {
      advance();
      return static_cast<Expr*>(mkName(copy(t.literal), t.line));
    }
    case Type::Int: {
      advance();
      // A literal that does not convert to int64 keeps its text in a BigLit: 9223372036854775807
      // can be an IntLit, one more cannot.
      if (auto v = lexer::IntLiteralToInt64(t.literal)) {
        auto* n = mk<IntLit>();
        n->Value = *v;
        return static_cast<Expr*>(n);
      }
      auto* b = mk<BigLit>();
      b->Value = copy(t.literal);
      return static_cast<Expr*>(b);
    }
    case Type::Float: {
      advance();
      auto* f = mk<FloatLit>();
      f->Value = lexer::FloatLiteralToDouble(t.literal);
      return static_cast<Expr*>(f);
    }
    case Type::Imag: {
      advance();
      auto* c = mk<ComplexLit>();
      c->Imag = lexer::FloatLiteralToDouble(t.literal);
      return static_cast<Expr*>(c);
    }
    case Type::String:
    case Type::FString:
    case Type::Bytes: return stringRun();
    case Type::True:
    case Type::False: {
      advance();
      auto* b = mk<BoolLit>();
      b->Value = t.type == Type::True;
      return static_cast<Expr*>(b);
    }
    case Type::None: advance(); return static_cast<Expr*>(mk<NoneLit>());
    case Type::Dot:
      if (peek().type == Type::Dot && peekAt(2).type == Type::Dot) {
        advance(), advance(), advance();
        return static_cast<Expr*>(mk<EllipsisLit>());
      }
      return errHere("unexpected token " + token::Quote(t.literal));
    case Type::LParen: {
      advance();
      // Empty parentheses are the empty tuple; otherwise it is the comma that makes a tuple, so
      // (x) is x and (x,) is a tuple of one.
      if (accept(Type::RParen)) return static_cast<Expr*>(mk<TupleLit>());
      Expr* e = TRY(exprOrStarred());
      bool starred = Is<Starred>(e);
      if (!starred && curType() == Type::For) {
        auto clauses = TRY(compClauses());
        TRY(validateComp({e}, clauses));
        TRY(expect(Type::RParen));
        auto* g = mk<GenExp>();
        g->Elt = e;
        g->Clauses = clauses;
        g->arena = &arena();
        return static_cast<Expr*>(seal(g));
      }
      if (!starred && curType() != Type::Comma) {
        TRY(expect(Type::RParen));
        // Returns the inner expression itself, so no node records the parentheses.
        return e;
      }
      std::vector<Expr*> elts{e};
      while (accept(Type::Comma)) {
        if (curType() == Type::RParen) break;
        elts.push_back(TRY(exprOrStarred()));
      }
      TRY(expect(Type::RParen));
      auto* tup = mk<TupleLit>();
      tup->Elts = list(elts);
      return static_cast<Expr*>(seal(tup));
    }
    case Type::LBracket: {
      advance();
      if (accept(Type::RBracket)) return static_cast<Expr*>(mk<ListLit>());
      Expr* e = TRY(exprOrStarred());
      if (!Is<Starred>(e) && curType() == Type::For) {
        auto clauses = TRY(compClauses());
        TRY(validateComp({e}, clauses));
        TRY(expect(Type::RBracket));
        auto* c = mk<ListComp>();
        c->Elt = e;
        c->Clauses = clauses;
        return static_cast<Expr*>(seal(c));
      }
      std::vector<Expr*> elts{e};
      while (accept(Type::Comma)) {
        if (curType() == Type::RBracket) break;
        elts.push_back(TRY(exprOrStarred()));
      }
      // Reached for [x, y for ...], where the clause follows more than one element; a dedicated
      // message is clearer than a missing bracket.
      if (curType() == Type::For) return errHere("did you forget parentheses around the comprehension target?");
      TRY(expect(Type::RBracket));
      auto* l = mk<ListLit>();
      l->Elts = list(elts);
      return static_cast<Expr*>(seal(l));
    }
    case Type::LBrace: {
      advance();
      // Empty braces are a dict, never a set.
      if (accept(Type::RBrace)) return static_cast<Expr*>(mk<DictLit>());
      std::vector<Expr*> keys, vals;
      // A leading ** can only start a dict, so dictRest reads everything, this first entry
      // included.
      if (curType() == Type::DoubleStar) return dictRest(keys, vals);
      Expr* k = TRY(exprOrStarred());
      bool starred = Is<Starred>(k);
      // The token after the first element settles the kind: a colon means a dict or dict
      // comprehension, anything else a set or set comprehension.
      if (starred || curType() != Type::Colon) {
        if (!starred && curType() == Type::For) {
          auto clauses = TRY(compClauses());
          TRY(validateComp({k}, clauses));
          TRY(expect(Type::RBrace));
          auto* c = mk<SetComp>();
          c->Elt = k;
          c->Clauses = clauses;
          return static_cast<Expr*>(seal(c));
        }
        std::vector<Expr*> elts{k};
        while (accept(Type::Comma)) {
          if (curType() == Type::RBrace) break;
          elts.push_back(TRY(exprOrStarred()));
        }
        if (curType() == Type::For) return errHere("did you forget parentheses around the comprehension target?");
        TRY(expect(Type::RBrace));
        auto* s = mk<SetLit>();
        s->Elts = list(elts);
        return static_cast<Expr*>(seal(s));
      }
      TRY(expect(Type::Colon));
      Expr* v = TRY(expr());
      // A comprehension is possible just after the first pair; key and value are validated
      // together against the clauses.
      if (curType() == Type::For) {
        auto clauses = TRY(compClauses());
        TRY(validateComp({k, v}, clauses));
        TRY(expect(Type::RBrace));
        auto* c = mk<DictComp>();
        c->Key = k;
        c->Val = v;
        c->Clauses = clauses;
        return static_cast<Expr*>(seal(c));
      }
      // With the first pair stored, dictRest sees non-empty lists and expects a comma or the
      // closing brace.
      keys.push_back(k);
      vals.push_back(v);
      return dictRest(keys, vals);
    }
    default: return errHere("unexpected token " + token::Quote(t.literal));
  }
}

// Joins adjacent literals into one node, first classifying the whole run and then building the
// value. atom() calls it on a string token, so the run is never empty.
Result<Expr*> Parser::stringRun() {
  size_t start = pos();
  bool allBytes = true, anyF = false;
  int64_t fline = 0;
  while (curType() == Type::String || curType() == Type::FString || curType() == Type::Bytes) {
    const token::Token& t = advance();
    if (t.type != Type::Bytes) allBytes = false;
    // Remembers the line of the first f-string, which stands for the whole joined body.
    if (t.type == Type::FString && !anyF) anyF = true, fline = t.line;
  }
  std::vector<const token::Token*> run;
  for (size_t i = start; i < pos(); i++) run.push_back(&toks_[i]);
  // A lone f-string goes through unchanged, with no joining or brace handling.
  if (run.size() == 1 && run[0]->type == Type::FString) return parseFString(run[0]->literal, run[0]->line);
  if (allBytes) {
    std::string v;
    for (auto* t : run) v += t->literal;
    auto* b = mk<BytesLit>();
    b->Value = copy(v);
    return static_cast<Expr*>(b);
  }
  if (!anyF) {
    if (run.size() == 1) return static_cast<Expr*>(mkStr(copy(run[0]->literal)));
    std::string v;
    for (auto* t : run) {
      // Bytes are refused next to any other kind, and the error carries the line of the first
      // bytes literal, not that of the run's start.
      if (t->type == Type::Bytes) return SyntaxErr("cannot mix bytes and nonbytes literals", t->line);
      v += t->literal;
    }
    return static_cast<Expr*>(mkStr(copy(v)));
  }
  std::string body;
  for (auto* t : run) {
    if (t->type == Type::Bytes) return SyntaxErr("cannot mix bytes and nonbytes literals", t->line);
    if (t->type == Type::FString) {
      body += t->literal;
      continue;
    }
    // The joined body is parsed as one f-string, so braces from plain strings are doubled to stay
    // literal: "a{b" f"{x}" becomes a{{b{x}. F-string pieces are added as they are, because their
    // braces have meaning.
    for (char c : t->literal) {
      body += c;
      if (c == '{' || c == '}') body += c;
    }
  }
  return parseFString(body, fline);
}

}  // namespace parser
