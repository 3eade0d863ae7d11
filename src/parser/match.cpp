// The match statement and its patterns. `match` is a soft keyword: when the
// line does not read as a match statement the cursor is put back and the
// dispatcher parses it as a simple statement.
#include <string>

#include "parser/state.h"
#include "token/quote.h"

namespace parser {

using namespace ast;

// Builds a Match node by recursive descent: the subject first, then one MatchCase per clause with
// its pattern, optional guard and body. Patterns go from parsePattern, which handles unbracketed
// sequences, through starOrPattern and orPattern to closedPattern, which picks a form from the
// current token and, for names, the one after it. Sequence, mapping and class forms lead back into
// orPattern, whose depth guard therefore covers nested patterns. A null statement with isMatch
// false tells the caller to parse the line another way; an error returned once isMatch is true is
// a real syntax error.
Result<Stmt*> Parser::matchStmt(bool& isMatch) {
  // A line that is not a match statement is parsed again from its start,
  // so what the attempt recorded is rolled back with the cursor.
  size_t start = pos();
  int32_t tmpStart = tmpCount;
  size_t warnStart = warnings.size();
  auto fallback = [&]() -> Result<Stmt*> {
    setPos(start);
    tmpCount = tmpStart;
    warnings.resize(warnStart);
    isMatch = false;
    return static_cast<Stmt*>(nullptr);
  };
  int64_t line = advance().line;
  auto first = expr();
  // The error is dropped, not reported: `match = 1` fails here on the `=`, yet it is a valid
  // assignment when read from the start.
  if (first.is_error()) return fallback();
  Expr* subject = first.value();
  if (curType() == Type::Comma) {
    std::vector<Expr*> items{subject};
    while (accept(Type::Comma)) {
      // A trailing comma still makes a tuple, so `match a,:` has a one-element tuple as its
      // subject.
      if (curType() == Type::Colon) break;
      auto more = expr();
      if (more.is_error()) return fallback();
      items.push_back(more.value());
    }
    auto* t = mk<TupleLit>();
    t->Elts = list(items);
    subject = seal(t);
  }
  // The colon decides. `match(x)` alone on a line also reads as a name followed by an expression,
  // but without a colon it has to be parsed again as a call.
  if (curType() != Type::Colon) return fallback();
  // The attempt is committed from here on: later errors go to the caller and nothing is rolled
  // back.
  isMatch = true;
  advance();
  TRY(expect(Type::Newline));
  TRY(expect(Type::Indent));
  std::vector<MatchCase> cases;
  while (curType() == Type::Name && cur().literal == "case") cases.push_back(TRY(caseClause()));
  if (cases.empty()) return errHere("match statement requires at least one 'case'");
  TRY(expect(Type::Dedent));
  auto* m = mk<Match>();
  m->arena = &arena();
  m->Line = int32_t(line);
  m->Subject = subject;
  m->Cases = list(cases);
  return static_cast<Stmt*>(seal(m));
}

// Expects the cursor on the word `case`, which the loop in matchStmt has checked. The guard is
// read after the whole pattern, so it applies to all alternatives of an or-pattern.
Result<MatchCase> Parser::caseClause() {
  advance();  // case
  MatchCase c;
  c.Pattern = TRY(parsePattern());
  if (accept(Type::If)) c.Guard = TRY(expr());
  TRY(expect(Type::Colon));
  c.Body = TRY(block());
  return c;
}

namespace {

// Elts includes the starred element, and starIdx is its position there, or -1 when there is none.
// `a, *b, c` gives three elements with starIdx 1 and starName `b`.
Pattern* sequenceOf(Parser& p, std::vector<Pattern*>& elts, int starIdx, std::string_view starName) {
  auto* s = p.mk<PatSequence>();
  s->Elts = p.list(elts);
  s->StarIdx = starIdx;
  s->StarName = starName;
  return p.seal(s);
}

}  // namespace

Result<Pattern*> Parser::parsePattern() {
  bool star = false;
  std::string_view starName;
  Pattern* first = TRY(starOrPattern(star, starName));
  if (curType() != Type::Comma) {
    // A lone `*rest` is still a sequence pattern, so it is wrapped with star index 0; any other
    // single pattern is returned as it is.
    if (!star) return first;
    std::vector<Pattern*> elts{first};
    return sequenceOf(*this, elts, 0, starName);
  }
  std::vector<Pattern*> elts{first};
  int starIdx = star ? 0 : -1;
  std::string_view name = star ? starName : std::string_view();
  while (accept(Type::Comma)) {
    // A trailing comma ends the list before the colon or guard. `case a,:` thus becomes a
    // one-element sequence, not the bare capture `a`.
    if (curType() == Type::Colon || curType() == Type::If) break;
    bool s = false;
    std::string_view n;
    Pattern* p = TRY(starOrPattern(s, n));
    if (s) {
      if (starIdx >= 0) return errHere("multiple starred elements in sequence pattern");
      // Taken before the push below, so the size is the index this element is about to get.
      starIdx = int(elts.size());
      name = n;
    }
    elts.push_back(p);
  }
  return sequenceOf(*this, elts, starIdx, name);
}

// Reports a star through the two out-parameters. When there is no star, starName is left
// untouched, so callers read it only if star is true.
Result<Pattern*> Parser::starOrPattern(bool& star, std::string_view& starName) {
  if (accept(Type::Star)) {
    if (curType() != Type::Name) return errHere("expected name after '*' in pattern");
    star = true;
    starName = copy(advance().literal);
    // A placeholder that takes the star's slot in the element list, keeping the positions of the
    // elements after it in step with the source. The real name travels in starName.
    auto* c = mk<PatCapture>();
    c->Name = "_";
    return static_cast<Pattern*>(c);
  }
  star = false;
  return orPattern();
}

Result<Pattern*> Parser::orPattern() {
  // The guard counts one level for as long as this call runs, and its destructor takes the level
  // back on every return path, errors included.
  Deeper guard(*this);
  if (guard.tooDeep()) return errHere("pattern too deeply nested");
  std::vector<Pattern*> alts{TRY(closedPattern())};
  while (accept(Type::Pipe)) alts.push_back(TRY(closedPattern()));
  Pattern* p = alts[0];
  // A single alternative stays unwrapped, so a PatOr has at least two.
  if (alts.size() > 1) {
    auto* o = mk<PatOr>();
    o->Alts = list(alts);
    p = seal(o);
  }
  // Read after the alternatives, so `1 | 2 as x` binds `x` to the whole choice: a PatAs around the
  // PatOr.
  if (accept(Type::As)) {
    if (curType() != Type::Name) return errHere("expected name after 'as' in pattern");
    auto* a = mk<PatAs>();
    a->Sub = p;
    a->Name = copy(advance().literal);
    p = seal(a);
  }
  return p;
}

// Expects the cursor on a name. Attributes nest to the left: `a.b.c` becomes the attribute `c` of
// the attribute `b` of `a`.
Result<Expr*> Parser::dottedValue() {
  const token::Token& t = advance();
  Expr* e = mkName(copy(t.literal), t.line);
  while (accept(Type::Dot)) {
    if (curType() != Type::Name) return errHere("expected name after '.' in pattern");
    e = mkAttr(e, copy(advance().literal));
  }
  return e;
}

Result<Pattern*> Parser::closedPattern() {
  const token::Token& t = cur();
  auto value = [&](Expr* e) {
    auto* v = mk<PatValue>();
    v->Expr = e;
    return static_cast<Pattern*>(seal(v));
  };
  switch (t.type) {
    case Type::Name: {
      // The dot separates the two meanings of a name: `Color.RED` is a value to compare with,
      // while a plain `red` captures. Either one followed by `(` is a class pattern.
      if (peek().type == Type::Dot) {
        Expr* d = TRY(dottedValue());
        if (curType() == Type::LParen) return classPattern(d);
        return value(d);
      }
      advance();
      // `t` refers to an element of the token list, so it still names the class after the cursor
      // has moved on.
      if (curType() == Type::LParen) return classPattern(mkName(copy(t.literal), t.line));
      auto* c = mk<PatCapture>();
      c->Name = copy(t.literal);
      return static_cast<Pattern*>(c);
    }
    case Type::Int:
    case Type::Float:
    case Type::String:
    case Type::FString:
    case Type::True:
    case Type::False:
    case Type::None: return value(TRY(atom()));
    // Negative numbers arrive as two tokens, so `-1` is built as a unary minus over the literal.
    case Type::Minus: {
      advance();
      auto* u = mk<UnaryOp>();
      u->Op = Type::Minus;
      u->X = TRY(atom());
      return value(seal(u));
    }
    case Type::LParen: return sequencePattern(Type::LParen, Type::RParen);
    case Type::LBracket: return sequencePattern(Type::LBracket, Type::RBracket);
    case Type::LBrace: return mappingPattern();
    default: return errHere("invalid pattern at " + token::Quote(t.literal));
  }
}

Result<Pattern*> Parser::sequencePattern(Type open, Type close) {
  advance();
  std::vector<Pattern*> elts;
  int starIdx = -1;
  std::string_view starName;
  bool comma = false;
  while (curType() != close) {
    bool s = false;
    std::string_view n;
    Pattern* p = TRY(starOrPattern(s, n));
    if (s) {
      if (starIdx >= 0) return errHere("multiple starred elements in sequence pattern");
      starIdx = int(elts.size());
      starName = n;
    }
    elts.push_back(p);
    if (!accept(Type::Comma)) break;
    comma = true;
  }
  TRY(expect(close));
  // Parentheses without a comma only group: `(a)` is the pattern `a` itself. `(a,)`, `(*a)`, `()`
  // and `[a]` all stay sequences.
  if (open == Type::LParen && elts.size() == 1 && !comma && starIdx < 0) return elts[0];
  return sequenceOf(*this, elts, starIdx, starName);
}

// Keys and values are pushed in pairs, so Keys[i] belongs to Vals[i].
Result<Pattern*> Parser::mappingPattern() {
  advance();  // {
  std::vector<Expr*> keys;
  std::vector<Pattern*> vals;
  std::string_view rest;
  while (curType() != Type::RBrace) {
    if (accept(Type::DoubleStar)) {
      if (curType() != Type::Name) return errHere("expected name after '**' in mapping pattern");
      rest = copy(advance().literal);
      accept(Type::Comma);
      // The rest capture has to come last: after it and an optional comma the loop ends, and any
      // further entry fails the check for the closing brace.
      break;
    }
    Expr* key;
    if (curType() == Type::Name && peek().type == Type::Dot) key = TRY(dottedValue());
    else key = TRY(atom());
    TRY(expect(Type::Colon));
    keys.push_back(key);
    vals.push_back(TRY(orPattern()));
    if (!accept(Type::Comma)) break;
  }
  TRY(expect(Type::RBrace));
  auto* m = mk<PatMapping>();
  m->Keys = list(keys);
  m->Vals = list(vals);
  m->Rest = rest;
  return static_cast<Pattern*>(seal(m));
}

// Takes the class expression already built by closedPattern, with the cursor on `(`. `Point(1,
// y=2)` gives one positional pattern, and the name `y` paired by index with the pattern `2`.
Result<Pattern*> Parser::classPattern(Expr* cls) {
  advance();  // (
  std::vector<Pattern*> pos, kwVals;
  std::vector<std::string_view> kwNames;
  while (curType() != Type::RParen) {
    // The token after the name tells `y=2` from a positional capture `y`, since both start with a
    // name.
    if (curType() == Type::Name && peek().type == Type::Assign) {
      kwNames.push_back(copy(advance().literal));
      advance();
      kwVals.push_back(TRY(orPattern()));
    } else {
      if (!kwNames.empty()) return errHere("positional sub-pattern follows keyword in class pattern");
      pos.push_back(TRY(orPattern()));
    }
    if (!accept(Type::Comma)) break;
  }
  TRY(expect(Type::RParen));
  auto* c = mk<PatClass>();
  c->Cls = cls;
  c->Pos = list(pos);
  c->KwNames = list(kwNames);
  c->KwVals = list(kwVals);
  return static_cast<Pattern*>(seal(c));
}

}  // namespace parser
