// The parser frame: entry point, cursor checks, the statement dispatcher,
// the two expression warnings and the node helpers shared by the lowerings.
#include <string>

#include "lexer/lexer.h"
#include "parser/parser.h"
#include "parser/state.h"
#include "token/quote.h"

namespace parser {

using namespace ast;

// bareMessage in fstring.cpp strips exactly this prefix and line suffix, so the two must change
// together.
Error SyntaxErr(std::string_view msg, int64_t line) {
  std::string t = "SyntaxError: ";
  t.append(msg).append(" (line ").append(std::to_string(line)).append(")");
  return Error::Text(std::move(t));
}

// Moves on only when the token matches; otherwise the cursor stays on the offending token, which
// the message quotes.
Status Parser::expect(Type t) {
  if (curType() == t) {
    advance();
    return object::Ok();
  }
  std::string msg = "expected ";
  msg.append(token::Name(t)).append(" but got ").append(token::Quote(cur().literal));
  return errHere(msg);
}

// Bounds the height of the finished tree, which operator loops can grow without recursing. Null
// passes.
Status Parser::tooHigh(const Expr* e) const {
  if (e != nullptr && e->height > kMaxHeight) return errHere("expression too deeply nested");
  return object::Ok();
}

Status Parser::tooHigh(const Stmt* s) const {
  if (s != nullptr && s->height > kMaxHeight) return errHere("too many statically nested blocks");
  return object::Ok();
}

// Angle brackets cannot occur in an identifier, so `<tmp3>` never collides with a name from the
// script.
std::string_view Parser::tempName(int32_t n) { return copy("<tmp" + std::to_string(n) + ">"); }

Name* Parser::mkName(std::string_view id, int64_t line) {
  auto* n = mk<Name>();
  n->Id = id;
  n->Line = int32_t(line);
  return n;
}

// The name comes from the same number as the one given to the storing NamedExpr, so the two agree.
// consume marks the read that clears the temporary.
Name* Parser::mkTemp(int32_t t, bool consume) {
  auto* n = mk<Name>();
  n->Id = tempName(t);
  n->Temp = t;
  n->Consume = consume;
  return n;
}

Expr* Parser::mkBuiltin(std::string_view name) {
  auto* b = mk<BuiltinRef>();
  b->Name = name;
  return b;
}

StrLit* Parser::mkStr(std::string_view s) {
  auto* n = mk<StrLit>();
  n->Value = s;
  n->Shared.arena = &arena_;
  return n;
}

// As in the other helpers that take children, seal comes last, once the children are set.
Call* Parser::mkCall(Expr* fn, std::initializer_list<Expr*> args) {
  auto* c = mk<Call>();
  c->Func = fn;
  c->Args = list(args);
  return seal(c);
}

Assign* Parser::mkAssign(Expr* target, Expr* value) {
  auto* a = mk<Assign>();
  a->Target = target;
  a->Value = value;
  return seal(a);
}

ExprStmt* Parser::mkExprStmt(Expr* x) {
  auto* s = mk<ExprStmt>();
  s->X = x;
  return seal(s);
}

Attribute* Parser::mkAttr(Expr* v, std::string_view name) {
  auto* a = mk<Attribute>();
  a->Value = v;
  a->Name = name;
  return seal(a);
}

namespace {

// Null means no warning. BoolLit and NoneLit are left out because `x is None` and `x is True` are
// valid identity tests.
const char* literalTypeName(const Expr* e) {
  switch (e->kind) {
    case ExprKind::StrLit: return "str";
    case ExprKind::BytesLit: return "bytes";
    case ExprKind::IntLit:
    case ExprKind::BigLit: return "int";
    case ExprKind::FloatLit: return "float";
    case ExprKind::ComplexLit: return "complex";
    case ExprKind::TupleLit: return "tuple";
    default: return nullptr;
  }
}

}  // namespace

void Parser::warnIsLiteral(Expr* l, Expr* r, bool negated, int64_t line) {
  const char* name = literalTypeName(l);
  // The left operand wins when both are literals: `1 is "a"` is reported as 'int'.
  if (name == nullptr) name = literalTypeName(r);
  if (name == nullptr) return;
  std::string msg = negated ? "\"is not\"" : "\"is\"";
  msg.append(" with '").append(name).append("' literal. Did you mean ");
  msg.append(negated ? "\"!=\"" : "\"==\"").append("?");
  warn(std::move(msg), line);
}

// Only warns; parsing goes on. The comma hint fits `[(1, 2) (3, 4)]`, where the second tuple reads
// as the arguments of a call.
void Parser::warnNotCallable(Expr* callee, int64_t line) {
  const char* name = nullptr;
  switch (callee->kind) {
    case ExprKind::StrLit: name = "str"; break;
    case ExprKind::BytesLit: name = "bytes"; break;
    case ExprKind::IntLit:
    case ExprKind::BigLit: name = "int"; break;
    case ExprKind::FloatLit: name = "float"; break;
    case ExprKind::ComplexLit: name = "complex"; break;
    case ExprKind::BoolLit: name = "bool"; break;
    case ExprKind::NoneLit: name = "NoneType"; break;
    case ExprKind::EllipsisLit: name = "ellipsis"; break;
    case ExprKind::TupleLit: name = "tuple"; break;
    case ExprKind::ListLit:
    case ExprKind::ListComp: name = "list"; break;
    case ExprKind::SetLit:
    case ExprKind::SetComp: name = "set"; break;
    case ExprKind::DictLit:
    case ExprKind::DictComp: name = "dict"; break;
    case ExprKind::GenExp: name = "generator"; break;
    default: return;
  }
  warn(std::string("'") + name + "' object is not callable; perhaps you missed a comma?", line);
}

Result<Stmts> Parser::parseModule() {
  std::vector<Stmt*> body;
  while (curType() != Type::Eof) {
    Stmt* s = TRY(statement());
    // Null stands for a lone newline or semicolon and adds nothing to the body.
    if (s != nullptr) body.push_back(s);
  }
  return list(body);
}

Result<Stmt*> Parser::statement() {
  // Taken before parsing, because afterwards the cursor is past the statement, for a compound one
  // possibly many lines on.
  int64_t line = cur().line;
  Stmt* s = TRY(statement0());
  if (s != nullptr) {
    SetStmtLine(s, int(line));
    TRY(tooHigh(s));
  }
  return s;
}

Result<Stmt*> Parser::statement0() {
  switch (curType()) {
    case Type::Newline:
    case Type::Semicolon: advance(); return static_cast<Stmt*>(nullptr);
    case Type::If: return ifStmt();
    case Type::While: return whileStmt();
    case Type::Def: return funcDef();
    case Type::For: return forStmtAsync(false);
    case Type::Class: return classDef();
    case Type::Try: return tryStmt();
    case Type::With: return withStmt(false);
    case Type::Async: return asyncStmt();
    case Type::At: return decorated();
    case Type::Name:
      // `match` is a keyword only by context and arrives as a name. If matchStmt leaves the flag
      // false, the text is read as a simple statement, so `match = 1` stays an assignment.
      if (cur().literal == "match") {
        bool isMatch = false;
        Stmt* s = TRY(matchStmt(isMatch));
        if (isMatch) return s;
      }
      break;
    default: break;
  }
  Stmt* s = TRY(simpleStmt());
  // The rest of the line is left to the next call, so `a; b` takes two. In `a;` the newline then
  // gives a null statement.
  if (accept(Type::Semicolon)) return s;
  // Must come before expect, whose general message would otherwise hide the specific one.
  TRY(missingParens(s));
  TRY(expect(Type::Newline));
  return s;
}

// For `print "x"` the simple statement is just the name `print`, with the cursor on the string.
// Any other leftover returns Ok and is left for expect to report.
Status Parser::missingParens(Stmt* s) {
  if (curType() == Type::Newline || curType() == Type::Eof) return object::Ok();
  if (auto* e = Dyn<ExprStmt>(s)) {
    if (auto* n = Dyn<Name>(e->X)) {
      if (n->Id == "print" || n->Id == "exec") {
        std::string name(n->Id);
        return errHere("Missing parentheses in call to '" + name + "'. Did you mean " + name + "(...)?");
      }
    }
  }
  return object::Ok();
}

Result<ProgramRef> Parse(const std::vector<token::Token>& tokens) {
  auto prog = std::make_shared<Program>();
  // The nodes are allocated in the program's own arena, so the tree lives and dies with the
  // program.
  prog->arena.SetOwner(prog);
  if (tokens.empty()) return prog;
  Parser p(tokens, prog->arena);
  // On a syntax error this returns at once, and the warnings gathered so far are dropped with the
  // parser.
  prog->Body = TRY(p.parseModule());
  prog->Warnings = std::move(p.warnings);
  return prog;
}

Result<ProgramRef> ParseSource(std::string_view source) {
  auto toks = TRY(lexer::Tokenize(source));
  // The token vector dies on return while the program lives on, so no node may point into it.
  return Parse(toks);
}

}  // namespace parser
