// Compound statements: suites, if, while, class, for and async for, def and
// async, decorators, try (with the except* lowering) and with.
//
// The lowerings keep every hidden value in frame temporaries that the
// produced Block lists in Temps, so nothing lowered ever lands in a
// namespace and everything is released when the statement is left.
#include <string>

#include "parser/state.h"

namespace parser {

using namespace ast;

namespace {

// Saves and clears the except* context around a nested function or class
// body, whose break, continue and return do not leave the clause.
struct StarScope {
  Parser& p;
  bool in;
  int loops;
  explicit StarScope(Parser& p) : p(p), in(p.inStarBody), loops(p.starLoopDepth) {
    p.inStarBody = false;
    p.starLoopDepth = 0;
  }
  ~StarScope() {
    p.inStarBody = in;
    p.starLoopDepth = loops;
  }
};

// Counts a loop body opened inside an except* clause.
struct LoopBody {
  Parser& p;
  explicit LoopBody(Parser& p) : p(p) { p.starLoopDepth++; }
  ~LoopBody() { p.starLoopDepth--; }
};

}  // namespace

Result<Stmts> Parser::block() {
  std::vector<Stmt*> body;
  if (curType() == Type::Newline) {
    if (blockDepth >= kMaxBlockDepth)
      return Error::Text("IndentationError: too many levels of indentation (line " + std::to_string(cur().line) + ")");
    TRY(expect(Type::Newline));
    TRY(expect(Type::Indent));
    blockDepth++;
    while (curType() != Type::Dedent && curType() != Type::Eof) {
      auto s = statement();
      if (s.is_error()) {
        blockDepth--;
        return s.take_error();
      }
      if (s.value() != nullptr) body.push_back(s.value());
    }
    blockDepth--;
    TRY(expect(Type::Dedent));
    return list(body);
  }
  while (curType() != Type::Newline && curType() != Type::Eof) {
    int64_t line = cur().line;
    Stmt* s = TRY(simpleStmt());
    if (s != nullptr) {
      SetStmtLine(s, int(line));
      body.push_back(s);
    }
    if (!accept(Type::Semicolon)) break;
  }
  if (!body.empty()) TRY(missingParens(body.back()));
  TRY(expect(Type::Newline));
  return list(body);
}

Result<Stmts> Parser::optElse() {
  if (!accept(Type::Else)) return Stmts{};
  TRY(expect(Type::Colon));
  return block();
}

Result<Stmt*> Parser::ifStmt() {
  // An elif chain is read in a loop and nested afterwards, innermost first.
  struct Part {
    Expr* cond;
    Stmts body;
  };
  std::vector<Part> parts;
  Stmts orelse;
  do {
    advance();  // if / elif
    Expr* cond = TRY(expr());
    TRY(expect(Type::Colon));
    Stmts body = TRY(block());
    parts.push_back({cond, body});
  } while (curType() == Type::Elif);
  if (accept(Type::Else)) {
    TRY(expect(Type::Colon));
    orelse = TRY(block());
  }
  If* node = nullptr;
  for (size_t i = parts.size(); i-- > 0;) {
    auto* n = mk<If>();
    n->Cond = parts[i].cond;
    n->Body = parts[i].body;
    n->Else = node != nullptr ? list<Stmt*>({node}) : orelse;
    node = seal(n);
  }
  return static_cast<Stmt*>(node);
}

Result<Stmt*> Parser::whileStmt() {
  advance();
  auto* w = mk<While>();
  w->Cond = TRY(expr());
  TRY(expect(Type::Colon));
  {
    LoopBody lb(*this);
    w->Body = TRY(block());
  }
  w->Else = TRY(optElse());
  return static_cast<Stmt*>(seal(w));
}

Result<Stmt*> Parser::classDef() {
  advance();  // class
  if (curType() != Type::Name) return errHere("expected class name");
  auto* c = mk<ClassDef>();
  c->Name = copy(advance().literal);
  std::vector<Expr*> bases, kwVals;
  std::vector<std::string_view> kwNames;
  if (accept(Type::LParen)) {
    while (curType() != Type::RParen) {
      if (curType() == Type::Name && peek().type == Type::Assign) {
        std::string_view name = copy(advance().literal);
        advance();
        Expr* v = TRY(expr());
        if (name == "metaclass") {
          c->Metaclass = v;
        } else {
          kwNames.push_back(name);
          kwVals.push_back(v);
        }
      } else {
        bases.push_back(TRY(expr()));
      }
      if (!accept(Type::Comma)) break;
    }
    TRY(expect(Type::RParen));
  }
  TRY(expect(Type::Colon));
  StarScope star(*this);
  classDepth++;
  auto body = block();
  classDepth--;
  c->Body = TRY(std::move(body));
  Mangle(arena(), c->Name, c->Body);
  c->Bases = list(bases);
  c->KwNames = list(kwNames);
  c->KwVals = list(kwVals);
  return static_cast<Stmt*>(seal(c));
}

Result<Stmt*> Parser::forStmtAsync(bool async) {
  int64_t line = advance().line;  // for
  Expr* target = TRY(targetList());
  TRY(expect(Type::In));
  Expr* iter = TRY(exprList());
  TRY(expect(Type::Colon));
  Stmts body;
  {
    LoopBody lb(*this);
    body = TRY(block());
  }
  Stmts orelse = TRY(optElse());
  if (async) return asyncForDesugar(target, iter, body, orelse, int32_t(line));
  auto* f = mk<For>();
  f->Target = target;
  f->Iter = iter;
  f->Body = body;
  f->Else = orelse;
  return static_cast<Stmt*>(seal(f));
}

// async for TARGET in ITER: BODY else: ELSE becomes
//   T = ITER.__aiter__(); F = True
//   while F:
//       try: TARGET = await T.__anext__()
//       except StopAsyncIteration: F = False; continue
//       BODY
//   else: ELSE
// so ELSE runs after the loop, where its break and continue reach the
// enclosing loop, and a break in BODY skips it.
Stmt* Parser::asyncForDesugar(Expr* target, Expr* iter, Stmts body, Stmts orelse, int32_t line) {
  int32_t t = freshTemp();
  int32_t f = freshTemp();
  auto boolLit = [&](bool v) {
    auto* b = mk<BoolLit>();
    b->Value = v;
    return b;
  };
  auto* await = mk<Await>();
  await->Value = mkCall(mkAttr(mkTemp(t), "__anext__"), {});
  auto* tr = mk<Try>();
  tr->Body = list<Stmt*>({mkAssign(target, seal(await))});
  ExceptHandler h;
  h.Type = mkBuiltin("StopAsyncIteration");
  h.Body = list<Stmt*>({mkAssign(mkTemp(f), boolLit(false)), mk<Continue>()});
  tr->Handlers = list({h});
  std::vector<Stmt*> loopBody{seal(tr)};
  loopBody.insert(loopBody.end(), body.begin(), body.end());
  auto* w = mk<While>();
  w->Cond = mkTemp(f);
  w->Body = list(loopBody);
  w->Else = orelse;
  // The loop's own statements carry the line of its `for`.
  Stmt* init = mkAssign(mkTemp(t), mkCall(mkAttr(iter, "__aiter__"), {}));
  Stmt* flag = mkAssign(mkTemp(f), boolLit(true));
  for (Stmt* s : {init, flag, static_cast<Stmt*>(w), static_cast<Stmt*>(tr), tr->Body[0], h.Body[0], h.Body[1]})
    s->Line = line;
  auto* b = mk<Block>();
  b->Body = list<Stmt*>({init, flag, seal(w)});
  b->Temps = list({t, f});
  return seal(b);
}

Result<Stmt*> Parser::funcDef() {
  advance();  // def
  if (curType() != Type::Name) return errHere("expected function name");
  auto* fd = mk<FuncDef>();
  fd->arena = &arena();
  fd->Name = copy(advance().literal);
  TRY(expect(Type::LParen));
  std::vector<std::string_view> params, types;
  std::vector<Expr*> defaults;
  std::vector<std::string_view> seen;
  bool defaultSeen = false, kwOnly = false, bareStar = false;
  auto record = [&](std::string_view name) -> Status {
    for (auto s : seen)
      if (s == name) {
        advance();
        return errHere("duplicate argument '" + std::string(name) + "' in function definition");
      }
    seen.push_back(name);
    advance();
    return object::Ok();
  };
  for (;;) {
    Type t = curType();
    if (t == Type::RParen) break;
    if (t == Type::DoubleStar) {
      advance();
      if (bareStar) return errHere("named arguments must follow bare *");
      if (curType() != Type::Name) return errHere("expected name after '**'");
      std::string_view name = copy(cur().literal);
      TRY(record(name));
      fd->KwArg = name;
      if (accept(Type::Colon)) fd->KwArgType = TRY(annot({Type::Comma, Type::RParen}));
      accept(Type::Comma);
      break;
    }
    if (t == Type::Star) {
      advance();
      if (curType() == Type::Name) {
        std::string_view name = copy(cur().literal);
        TRY(record(name));
        fd->VarArg = name;
        if (accept(Type::Colon)) fd->VarArgType = TRY(annot({Type::Comma, Type::RParen}));
      } else {
        bareStar = true;
      }
      if (!accept(Type::Comma)) break;
      kwOnly = true;
      defaultSeen = false;
      continue;
    }
    if (t == Type::Slash) {
      advance();
      fd->PosOnly = int32_t(params.size());
      if (!accept(Type::Comma)) break;
      continue;
    }
    if (t != Type::Name) return errHere("expected parameter name");
    std::string_view name = copy(cur().literal);
    params.push_back(name);
    TRY(record(name));
    if (kwOnly) fd->KwOnly++;
    std::string_view type;
    if (accept(Type::Colon)) {
      type = TRY(annot({Type::Comma, Type::RParen, Type::Assign, Type::Walrus}));
      if (curType() == Type::Walrus) return errHere("invalid syntax");
    }
    types.push_back(type);
    Expr* def = nullptr;
    if (accept(Type::Assign)) {
      def = TRY(exprW(false, true));
      defaultSeen = true;
    } else if (defaultSeen && !kwOnly) {
      return errHere("non-default argument follows default argument");
    }
    defaults.push_back(def);
    bareStar = false;
    if (!accept(Type::Comma)) break;
  }
  if (curType() == Type::RParen && bareStar) return errHere("named arguments must follow bare *");
  TRY(expect(Type::RParen));
  if (accept(Type::Arrow)) fd->RetType = TRY(annot({Type::Colon}));
  TRY(expect(Type::Colon));
  {
    StarScope star(*this);
    int saved = classDepth;
    classDepth = 0;
    const uint64_t yieldsBefore = yieldsRead;
    auto body = block();
    classDepth = saved;
    fd->Body = TRY(std::move(body));
    fd->YieldFree = yieldsRead == yieldsBefore;
  }
  fd->Params = list(params);
  fd->Defaults = list(defaults);
  fd->ParamTypes = list(types);
  return static_cast<Stmt*>(seal(fd));
}

Result<Stmt*> Parser::asyncStmt() {
  advance();  // async
  switch (curType()) {
    case Type::Def: {
      Stmt* s = TRY(funcDef());
      As<FuncDef>(s)->IsAsync = true;
      return s;
    }
    case Type::For: return forStmtAsync(true);
    case Type::With: return withStmt(true);
    default: return errHere("expected 'def', 'for', or 'with' after 'async'");
  }
}

// @D1 ... @Dn def N becomes
//   T1 = D1; ...; Tn = Dn; def N (bound as B); N = T1(...Tn(B)...)
// with T1..Tn and B frame temporaries that the Block releases.
Result<Stmt*> Parser::decorated() {
  std::vector<Expr*> decos;
  while (accept(Type::At)) {
    decos.push_back(TRY(expr()));
    TRY(expect(Type::Newline));
  }
  bool async = accept(Type::Async);
  Stmt* def;
  std::string_view name;
  if (curType() == Type::Def) {
    def = TRY(funcDef());
    As<FuncDef>(def)->IsAsync = async;
    name = As<FuncDef>(def)->Name;
  } else if (curType() == Type::Class && !async) {
    def = TRY(classDef());
    name = As<ClassDef>(def)->Name;
  } else {
    return errHere("expected 'def' or 'class' after decorator");
  }
  std::vector<int32_t> temps;
  std::vector<Stmt*> body;
  for (auto* d : decos) {
    temps.push_back(freshTemp());
    body.push_back(mkAssign(mkTemp(temps.back()), d));
  }
  int32_t b = freshTemp();
  if (auto* f = Dyn<FuncDef>(def)) f->BindAs = tempName(b);
  else As<ClassDef>(def)->BindAs = tempName(b);
  body.push_back(def);
  Expr* applied = mkTemp(b);
  for (size_t i = decos.size(); i-- > 0;) applied = mkCall(mkTemp(temps[i]), {applied});
  body.push_back(mkAssign(mkName(name, 0), applied));
  temps.push_back(b);
  auto* blk = mk<Block>();
  blk->Body = list(body);
  blk->Temps = list(temps);
  return static_cast<Stmt*>(seal(blk));
}

Result<Stmt*> Parser::tryStmt() {
  int64_t line = advance().line;  // try
  TRY(expect(Type::Colon));
  Stmts body = TRY(block());
  std::vector<ExceptHandler> handlers;
  enum { kNone, kPlain, kStar } kind = kNone;
  bool anyStar = false, lastBare = false;
  while (accept(Type::Except)) {
    if (lastBare) return errHere("default 'except:' must be last");
    bool star = accept(Type::Star);
    if (kind != kNone && (kind == kStar) != star)
      return errHere("cannot have both 'except' and 'except*' on the same 'try'");
    kind = star ? kStar : kPlain;
    anyStar |= star;
    ExceptHandler h;
    if (star && curType() == Type::Colon) return errHere("except* must specify an exception type");
    if (curType() != Type::Colon) {
      Expr* type = TRY(expr());
      if (curType() == Type::Comma) {
        std::vector<Expr*> types{type};
        while (accept(Type::Comma)) {
          if (curType() == Type::Colon) break;
          types.push_back(TRY(expr()));
        }
        if (curType() == Type::As) return errHere("multiple exception types must be parenthesized when using 'as'");
        auto* tup = mk<TupleLit>();
        tup->Elts = list(types);
        type = seal(tup);
      }
      h.Type = type;
      if (accept(Type::As)) {
        if (curType() != Type::Name) return errHere("expected name after 'as'");
        h.Name = copy(advance().literal);
      }
    }
    lastBare = h.Type == nullptr;
    TRY(expect(Type::Colon));
    if (star) {
      bool savedIn = inStarBody;
      int savedLoops = starLoopDepth;
      inStarBody = true;
      starLoopDepth = 0;
      auto b = block();
      inStarBody = savedIn;
      starLoopDepth = savedLoops;
      h.Body = TRY(std::move(b));
    } else {
      h.Body = TRY(block());
    }
    handlers.push_back(h);
  }
  Stmts orelse, final;
  if (accept(Type::Else)) {
    TRY(expect(Type::Colon));
    orelse = TRY(block());
  }
  if (accept(Type::Finally)) {
    TRY(expect(Type::Colon));
    final = TRY(block());
  }
  if (handlers.empty() && final.empty()) return Error::Text("SyntaxError: try without except or finally");
  if (anyStar) {
    Stmt* s = desugarTryStar(body, handlers, orelse, final);
    As<Block>(s)->Body[0]->Line = int32_t(line);
    return s;
  }
  auto* t = mk<Try>();
  t->Body = body;
  t->Handlers = list(handlers);
  t->Orelse = orelse;
  t->Final = final;
  return static_cast<Stmt*>(seal(t));
}

// try: BODY except* T1 as N1: B1 ... becomes
//   try: BODY
//   except BaseException as A:
//       B = A; C = []
//       D, B = __eg_split__(B, T1)
//       if D is not None:
//           N1 = D
//           try: B1
//           except BaseException as E1: C.append(D if E1 is A else E1)
//       ...
//       __eg_reraise__(A, B, C)
// A bare raise in a clause re-raises A, the whole caught exception; the
// clause's handler stores the clause's own part D instead, so what is left
// unmatched in B is raised once, not twice. The clause test is against
// None, not D's truth: a group class with a false __bool__ or __len__ would
// otherwise be neither handled nor raised again.
Stmt* Parser::desugarTryStar(Stmts body, std::vector<ExceptHandler>& handlers, Stmts orelse, Stmts final) {
  int32_t a = freshTemp(), b = freshTemp(), c = freshTemp(), d = freshTemp();
  std::vector<int32_t> temps{a, b, c, d};
  std::vector<Stmt*> hb{mkAssign(mkTemp(b), mkTemp(a)), mkAssign(mkTemp(c), seal(mk<ListLit>()))};
  for (auto& h : handlers) {
    auto* pair = mk<TupleLit>();
    pair->Elts = list<Expr*>({mkTemp(d), mkTemp(b)});
    hb.push_back(mkAssign(seal(pair), mkCall(mkBuiltin("__eg_split__"), {mkTemp(b), h.Type})));
    int32_t e = freshTemp();
    temps.push_back(e);
    auto* is = mk<BinOp>();
    is->Op = Type::Is;
    is->L = mkTemp(e);
    is->R = mkTemp(a);
    auto* pick = mk<IfExp>();
    pick->Cond = seal(is);
    pick->Then = mkTemp(d);
    pick->Else = mkTemp(e);
    ExceptHandler collect;
    collect.Type = mkBuiltin("BaseException");
    collect.Name = tempName(e);
    collect.Body = list<Stmt*>({mkExprStmt(mkCall(mkAttr(mkTemp(c), "append"), {seal(pick)}))});
    auto* inner = mk<Try>();
    inner->Body = h.Body;
    inner->Handlers = list({collect});
    std::vector<Stmt*> ifBody;
    if (!h.Name.empty()) ifBody.push_back(mkAssign(mkName(h.Name, 0), mkTemp(d)));
    ifBody.push_back(seal(inner));
    auto* matched = mk<BinOp>();
    matched->Op = Type::Is;
    matched->L = mkTemp(d);
    matched->R = seal(mk<NoneLit>());
    auto* notNone = mk<UnaryOp>();
    notNone->Op = Type::Not;
    notNone->X = seal(matched);
    auto* test = mk<If>();
    test->Cond = seal(notNone);
    test->Body = list(ifBody);
    hb.push_back(seal(test));
  }
  hb.push_back(mkExprStmt(mkCall(mkBuiltin("__eg_reraise__"), {mkTemp(a), mkTemp(b), mkTemp(c)})));
  ExceptHandler all;
  all.Type = mkBuiltin("BaseException");
  all.Name = tempName(a);
  all.Body = list(hb);
  auto* t = mk<Try>();
  t->Body = body;
  t->Handlers = list({all});
  t->Orelse = orelse;
  t->Final = final;
  auto* blk = mk<Block>();
  blk->Body = list<Stmt*>({seal(t)});
  blk->Temps = list(temps);
  return seal(blk);
}

Result<WithItem> Parser::withItem() {
  const token::Token& first = cur();
  WithItem it;
  it.Line = int32_t(first.line);
  it.Col = int32_t(first.col - 1);
  it.Context = TRY(expr());
  const token::Token& last = toks_[pos() - 1];
  it.EndCol = int32_t(last.col + int64_t(last.literal.size()) - 1);
  if (accept(Type::As)) {
    Expr* target = TRY(atomExpr());
    if (auto st = validateTarget(target); st.is_error())
      return Error::Text(st.error().text() + " (line " + std::to_string(cur().line) + ")");
    it.Target = target;
  }
  return it;
}

// A failed attempt is read again as one expression item, so it leaves no
// warnings or temporaries behind.
bool Parser::parenWithItems(std::vector<WithItem>& items) {
  size_t start = pos();
  int32_t tmpStart = tmpCount;
  size_t warnStart = warnings.size();
  auto fail = [&] {
    setPos(start);
    tmpCount = tmpStart;
    warnings.resize(warnStart);
    items.clear();
    return false;
  };
  advance();  // (
  while (curType() != Type::RParen) {
    auto it = withItem();
    if (it.is_error()) return fail();
    items.push_back(it.value());
    if (!accept(Type::Comma)) break;
  }
  if (items.empty() || curType() != Type::RParen || peek().type != Type::Colon) return fail();
  advance();
  return true;
}

Result<Stmt*> Parser::withStmt(bool async) {
  advance();  // with
  std::vector<WithItem> items;
  if (curType() != Type::LParen || !parenWithItems(items)) {
    do {
      items.push_back(TRY(withItem()));
    } while (accept(Type::Comma));
  }
  TRY(expect(Type::Colon));
  Stmts body = TRY(block());
  std::vector<int32_t> temps;
  auto* b = mk<Block>();
  b->Body = TRY(desugarWith(items.data(), items.size(), body, async, temps));
  b->Temps = list(temps);
  return static_cast<Stmt*>(seal(b));
}

// One item of `with C as V: BODY` becomes
//   T1 = C; T3 = __with_lookup__(T1, "__exit__"); T2 = __with_lookup__(T1, "__enter__")
//   V = T2(); T4 = False
//   try: BODY (the remaining items lowered around it)
//   except BaseException as T5:
//       T4 = True
//       if not T3(type(T5), T5, T5.__traceback__): raise
//   finally:
//       if not T4: T3(None, None, None)
Result<Stmts> Parser::desugarWith(const WithItem* items, size_t n, Stmts body, bool async,
                                 std::vector<int32_t>& temps) {
  // The first item gets the lowest temporaries; the items are then lowered
  // from the innermost out, each around the statements of the next.
  size_t first = temps.size();
  for (size_t i = 0; i < 5 * n; i++) temps.push_back(freshTemp());
  for (size_t i = n; i-- > 0;) {
    body = desugarWithItem(items[i], &temps[first + 5 * i], body, async);
    TRY(tooHigh(body[body.size - 1]));
  }
  return body;
}

Stmts Parser::desugarWithItem(const WithItem& it, const int32_t* tn, Stmts body, bool async) {
  int32_t t1 = tn[0], t2 = tn[1], t3 = tn[2], t4 = tn[3], t5 = tn[4];
  auto maybeAwait = [&](Expr* e) -> Expr* {
    if (!async) return e;
    auto* a = mk<Await>();
    a->Value = e;
    return seal(a);
  };
  auto lookup = [&](std::string_view method) -> Expr* {
    auto* c = mk<Call>();
    c->Func = mkBuiltin("__with_lookup__");
    if (async) {
      auto* t = mk<BoolLit>();
      t->Value = true;
      c->Args = list<Expr*>({mkTemp(t1), mkStr(method), t});
    } else {
      c->Args = list<Expr*>({mkTemp(t1), mkStr(method)});
    }
    return seal(c);
  };
  auto boolLit = [&](bool v) {
    auto* b = mk<BoolLit>();
    b->Value = v;
    return b;
  };
  auto atItem = [&](auto* s) {
    s->Line = it.Line;
    s->Col = it.Col;
    s->EndCol = it.EndCol;
    return s;
  };
  auto notOf = [&](Expr* x) {
    auto* u = mk<UnaryOp>();
    u->Op = Type::Not;
    u->X = x;
    return seal(u);
  };
  std::vector<Stmt*> out;
  out.push_back(atItem(mkAssign(mkTemp(t1), it.Context)));
  out.push_back(atItem(mkAssign(mkTemp(t3), lookup(async ? "__aexit__" : "__exit__"))));
  out.push_back(atItem(mkAssign(mkTemp(t2), lookup(async ? "__aenter__" : "__enter__"))));
  Expr* enter = maybeAwait(mkCall(mkTemp(t2), {}));
  if (it.Target) out.push_back(atItem(mkAssign(it.Target, enter)));
  else out.push_back(atItem(mkExprStmt(enter)));
  out.push_back(mkAssign(mkTemp(t4), boolLit(false)));

  Expr* excExit = maybeAwait(mkCall(mkTemp(t3), {mkCall(mkBuiltin("type"), {mkTemp(t5)}), mkTemp(t5),
                                                 mkAttr(mkTemp(t5), "__traceback__")}));
  auto* reraise = mk<If>();
  reraise->Cond = notOf(excExit);
  reraise->Body = list<Stmt*>({mk<Raise>()});
  ExceptHandler h;
  h.Type = mkBuiltin("BaseException");
  h.Name = tempName(t5);
  h.Body = list<Stmt*>({mkAssign(mkTemp(t4), boolLit(true)), seal(reraise)});

  Expr* normalExit = maybeAwait(mkCall(mkTemp(t3), {mk<NoneLit>(), mk<NoneLit>(), mk<NoneLit>()}));
  auto* fin = mk<If>();
  fin->Cond = notOf(mkTemp(t4));
  fin->Body = list<Stmt*>({atItem(mkExprStmt(normalExit))});

  auto* t = mk<Try>();
  t->Body = body;
  t->Handlers = list({h});
  t->Final = list<Stmt*>({seal(fin)});
  out.push_back(seal(t));
  return list(out);
}

}  // namespace parser
