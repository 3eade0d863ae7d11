// The state of one parse and the declarations of every parsing operation.
//
// One Parser per call of Parse (and one per f-string replacement field),
// private to that call. The operations are split over the files of this
// folder by grammar area; all of them move forward through `toks` with one
// token of look-ahead and return a node or the first error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ast/ast.h"
#include "object/core/result.h"
#include "token/token.h"

namespace parser {

using object::Error;
using object::Result;
using object::Status;
using token::Type;

// Recursion units (expression entries, prefix operators, blocks, targets,
// patterns) one parse may nest; with the lexer's bracket limit this keeps
// the C++ stack use of a parse small and fixed.
inline constexpr int kMaxDepth = 400;
// Suites may nest this deep.
inline constexpr int kMaxBlockDepth = 100;

Error SyntaxErr(std::string_view msg, int64_t line);

class Parser {
 public:
  Parser(const std::vector<token::Token>& toks, ast::Arena& arena, int depth = 0)
      : toks_(toks), tok_(toks.data()), ntok_(toks.size()), arena_(arena), depth_(depth) {}

  // ---- cursor (frame.cpp) ----
  const token::Token& cur() const { return pos_ < ntok_ ? tok_[pos_] : tok_[ntok_ - 1]; }
  const token::Token& peek() const { return pos_ + 1 < ntok_ ? tok_[pos_ + 1] : tok_[ntok_ - 1]; }
  const token::Token& peekAt(size_t k) const { return pos_ + k < ntok_ ? tok_[pos_ + k] : tok_[ntok_ - 1]; }
  Type curType() const { return cur().type; }
  const token::Token& advance() {
    const token::Token& t = cur();
    if (pos_ < ntok_) pos_++;
    return t;
  }
  bool accept(Type t) {
    if (curType() != t) return false;
    advance();
    return true;
  }
  Status expect(Type t);
  Error errHere(std::string_view msg) const { return SyntaxErr(msg, cur().line); }

  // ---- frame and statements (frame.cpp, simple.cpp, compound.cpp) ----
  Result<ast::Stmts> parseModule();
  Result<ast::Stmt*> statement();
  Result<ast::Stmt*> statement0();
  Result<ast::Stmt*> simpleStmt();
  Status missingParens(ast::Stmt* s);
  Result<ast::Stmts> block();
  Result<ast::Stmt*> ifStmt();
  Result<ast::Stmt*> whileStmt();
  Result<ast::Stmt*> classDef();
  Result<ast::Stmts> optElse();
  Result<ast::Stmt*> forStmtAsync(bool async);
  ast::Stmt* asyncForDesugar(ast::Expr* target, ast::Expr* iter, ast::Stmts body, ast::Stmts orelse, int32_t line);
  Result<ast::Stmt*> funcDef();
  Result<ast::Stmt*> asyncStmt();
  Result<ast::Stmt*> decorated();
  Result<ast::Stmt*> tryStmt();
  ast::Stmt* desugarTryStar(ast::Stmts body, std::vector<ast::ExceptHandler>& handlers, ast::Stmts orelse,
                            ast::Stmts final);
  Result<ast::Stmt*> withStmt(bool async);
  Result<ast::WithItem> withItem();
  bool parenWithItems(std::vector<ast::WithItem>& items);
  Result<ast::Stmts> desugarWith(const ast::WithItem* items, size_t n, ast::Stmts body, bool async,
                                 std::vector<int32_t>& temps);
  ast::Stmts desugarWithItem(const ast::WithItem& it, const int32_t* temps, ast::Stmts body, bool async);
  Result<ast::Stmt*> importStmt();
  Result<ast::Stmt*> fromImportStmt();
  Result<std::string> dottedName();
  Result<ast::Stmt*> matchStmt(bool& isMatch);

  // ---- expressions (expr.cpp, atom.cpp) ----
  Result<ast::Expr*> expr() { return exprW(true, true); }
  Result<ast::Expr*> exprW(bool allowWalrus, bool diagnoseWalrus);
  Result<ast::Expr*> exprList();
  Result<ast::Expr*> exprOrStarred();
  Result<ast::Expr*> lambdaExpr();
  Result<ast::Expr*> orExpr();
  Result<ast::Expr*> andExpr();
  Result<ast::Expr*> notExpr();
  Result<ast::Expr*> comparison();
  Result<ast::Expr*> binary(int minPrec);
  Result<ast::Expr*> factor();
  Result<ast::Expr*> power();
  Result<ast::Expr*> atomExpr();
  Result<ast::Expr*> atom();
  Result<ast::Expr*> stringRun();
  Result<ast::Expr*> callTrailer(ast::Expr* callee);
  Result<ast::Expr*> subscriptTrailer(ast::Expr* value);
  Result<ast::Expr*> dictRest(std::vector<ast::Expr*>& keys, std::vector<ast::Expr*>& vals);
  struct SubItem {
    ast::Expr* lo = nullptr;
    ast::Expr* hi = nullptr;
    ast::Expr* step = nullptr;
    bool isSlice = false;
  };
  Result<SubItem> parseSubscriptItem();
  ast::Expr* subscriptElt(const SubItem& it);

  // ---- targets and comprehensions (targets.cpp) ----
  Result<ast::Expr*> targetList();
  Result<ast::Expr*> targetAtom();
  Result<ast::List<ast::CompClause>> compClauses();
  Status validateComp(std::initializer_list<ast::Expr*> elts, const ast::List<ast::CompClause>& clauses);

  // ---- annotations (annot.cpp) ----
  Result<std::string_view> annot(std::initializer_list<Type> stops);
  bool parseTypeAnnot(std::string& out);
  bool parseTypeUnit(std::string& out);
  bool parseTypeAtom(std::string& out);
  bool parseTypeList(Type close, std::string& out);
  std::string annotSpan(size_t from, size_t to) const;

  // ---- f-strings (fstring.cpp) ----
  Result<ast::Expr*> parseFString(std::string_view body, int64_t line);
  Result<ast::Expr*> fstringPieces(std::string_view body);
  Result<ast::Expr*> parseSubExpr(std::string_view text);

  // ---- match (match.cpp) ----
  Result<ast::MatchCase> caseClause();
  Result<ast::Pattern*> parsePattern();
  Result<ast::Pattern*> starOrPattern(bool& star, std::string_view& starName);
  Result<ast::Pattern*> orPattern();
  Result<ast::Pattern*> closedPattern();
  Result<ast::Expr*> dottedValue();
  Result<ast::Pattern*> sequencePattern(Type open, Type close);
  Result<ast::Pattern*> mappingPattern();
  Result<ast::Pattern*> classPattern(ast::Expr* cls);

  // ---- node construction (frame.cpp) ----
  template <class T>
  T* mk() {
    return arena_.New<T>();
  }
  // Sets the node's height; callers that can grow a tree without recursing
  // check it against ast::kMaxHeight with tooHigh().
  template <class T>
  T* seal(T* n) {
    ast::SetHeight(n);
    return n;
  }
  Status tooHigh(const ast::Expr* e) const;
  Status tooHigh(const ast::Stmt* s) const;
  ast::Name* mkName(std::string_view id, int64_t line);
  ast::Name* mkTemp(int32_t n, bool consume = false);
  ast::Expr* mkBuiltin(std::string_view name);
  ast::StrLit* mkStr(std::string_view s);
  ast::Call* mkCall(ast::Expr* fn, std::initializer_list<ast::Expr*> args);
  ast::Assign* mkAssign(ast::Expr* target, ast::Expr* value);
  ast::ExprStmt* mkExprStmt(ast::Expr* x);
  ast::Attribute* mkAttr(ast::Expr* v, std::string_view name);
  template <class T>
  ast::List<T> list(const std::vector<T>& v) {
    return ast::List<T>::Of(arena_, v);
  }
  template <class T>
  ast::List<T> list(std::initializer_list<T> v) {
    return ast::List<T>::Of(arena_, v);
  }
  std::string_view copy(std::string_view s) { return arena_.Copy(s); }

  // A fresh temporary: its number (also its name "<tmpN>").
  int32_t freshTemp() { return ++tmpCount; }
  std::string_view tempName(int32_t n);

  void warn(std::string msg, int64_t line) { warnings.push_back({std::move(msg), int32_t(line)}); }
  void warnIsLiteral(ast::Expr* l, ast::Expr* r, bool negated, int64_t line);
  void warnNotCallable(ast::Expr* callee, int64_t line);

  // Bounded recursion: a guard per recursion unit.
  struct Deeper {
    Parser& p;
    explicit Deeper(Parser& p) : p(p) { p.depth_++; }
    ~Deeper() { p.depth_--; }
    bool tooDeep() const { return p.depth_ > kMaxDepth; }
  };

  size_t pos() const { return pos_; }
  void setPos(size_t p) { pos_ = p; }
  int depth() const { return depth_; }
  ast::Arena& arena() { return arena_; }

  // Yield expressions read on this thread, sub-parsers' (f-string fields)
  // included: a def whose body leaves the count as it was has none.
  static inline thread_local uint64_t yieldsRead = 0;
  int32_t tmpCount = 0;
  int classDepth = 0;
  int compIterDepth = 0;
  std::vector<ast::Diagnostic> warnings;

  // except* bodies may not be left by break, continue or return: the
  // clause being read (if any) and the loops opened inside it.
  bool inStarBody = false;
  int starLoopDepth = 0;
  int blockDepth = 0;

 private:
  const std::vector<token::Token>& toks_;
  // The list's storage and length, read by every cursor step.
  const token::Token* tok_;
  size_t ntok_;
  ast::Arena& arena_;
  size_t pos_ = 0;
  int depth_;
};

// Shared helpers of the expression and statement files.
bool isPureOperand(const ast::Expr* e);
object::Status validateTarget(const ast::Expr* e);
object::Status validateSeqTarget(const ast::Exprs& elts);
std::string annotString(const ast::Expr* e);
bool isAugOp(Type t, Type& op);

}  // namespace parser
