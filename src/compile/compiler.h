// The compiler's record of one code object under compilation, shared by
// the driver, the statement and the expression compilers.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ast/ast.h"
#include "code/code.h"
#include "matchpat/mpat.h"
#include "object/core/result.h"

namespace compile {

using object::Result;
using object::Status;

// The captures of one Compile call: for each function node, the names of
// its locals that nested code uses. The first pass fills it; the second
// pass (known) makes those names cells.
struct CellInfo {
  bool known = false;
  std::unordered_map<const void*, std::set<std::string>> byNode;
  ast::Arena arena;  // nodes the compiler makes itself (a lambda's return)
};

struct Loop {
  int64_t continueTo = 0;
  std::vector<int64_t> breaks;
  bool isFor = false;
  size_t protDepth = 0;
  int64_t handlerDepth = 0, inFlightExc = 0, pendingReturn = 0;
};

// An open protected block; body is its finally clause, null for none.
struct ProtEntry {
  const ast::Stmts* body = nullptr;
};

// The "%T" text of a node kind: "*ast.Call"; "<nil>" for no node.
std::string KindText(const ast::Expr* e);
std::string KindText(const ast::Stmt* s);

struct Compiler {
  Compiler* parent = nullptr;
  std::unique_ptr<code::Code> c = std::make_unique<code::Code>();
  bool isModule = false;
  bool isClassBody = false;
  const void* node = nullptr;
  CellInfo* cells = nullptr;
  std::unordered_map<std::string, int64_t> localIdx, freeIdx, cellIdx, nameIdx, constCache;
  std::unordered_set<std::string> cellvars, nonlocals, globals;
  std::vector<Loop> loops;
  std::vector<ProtEntry> prot;
  int64_t handlerDepth = 0, inFlightExc = 0, pendingReturn = 0;
  int64_t curLine = 0, curCol = 0, curEndCol = 0;

  // Emission.
  void emit(code::Op op, int64_t arg = 0);
  int64_t here() const { return int64_t(c->instrs.size()); }
  void patch(int64_t at, int64_t target) { c->instrs[at].arg = target; }
  Status block(const ast::Stmts& body);

  // Constants.
  int64_t constIdx(object::Value v);
  int64_t constCode(std::unique_ptr<code::Code> code);
  int64_t noneIdx() { return constIdx(object::Value::None()); }
  int64_t strIdx(std::string_view s);
  // A lowered pattern always takes a new slot (match.cpp).
  int64_t constPattern(std::shared_ptr<const matchpat::MPat> pat);
  bool literalConst(const ast::Expr* e, int64_t& idx);

  // Names.
  void loadName(const std::string& name);
  void storeName(const std::string& name);
  int64_t derefIndex(const std::string& name);
  int64_t globalName(const std::string& name);
  int64_t addFree(const std::string& name);
  bool localOf(const std::string& name, int64_t& slot) const;

  // Statements (stmt.cpp).
  Status stmt(const ast::Stmt* s);
  Status assign(const ast::Expr* target, const ast::Expr* value);
  Status storeTarget(const ast::Expr* target);
  // Attribute, subscript and slice targets of a store or a delete: their
  // operands, then the matching operation; false for any other target.
  Result<bool> accessTarget(const ast::Expr* target, code::Op attr, code::Op subscr, code::Op slice);
  Status unpackInto(const ast::Exprs& elts);
  Status exprOrNone(const ast::Expr* e);
  Status compileIf(const ast::If* s);
  Status compileWhile(const ast::While* s);
  Status compileFor(const ast::For* s);
  Status compileDel(const ast::Expr* target);
  Status compileTry(const ast::Try* s);
  Status compileTryCore(const ast::Try* s);
  Status compileReturn(const ast::Return* s);
  Status compileLoopExit(bool isBreak);
  Status reemitFinally(size_t i);
  Status classDef(const ast::ClassDef* d);  // classdef.cpp
  Status compileMatch(const ast::Match* m);  // match.cpp

  // Expressions (expr.cpp).
  Status expr(const ast::Expr* e);
  Status compileCall(const ast::Call* call);
  Status compileBinOp(const ast::BinOp* b);
  // Displays with starred or `**` items; convert names the callable
  // ("tuple", "set") that turns the joined list into the display's type.
  Status buildUnpackedSeq(const ast::Exprs& elts, std::string_view convert);
  Status buildUnpackedMap(const ast::Exprs& keys, const ast::Exprs& vals);
  Status comprehension(ast::Expr* elt, ast::Expr* val, const ast::List<ast::CompClause>& clauses, int kind,
                       const ast::Expr* node);
  Status genExp(const ast::GenExp* g);
  ast::Stmts withWalrusDecl(const ast::Stmts& body, const std::vector<const ast::Expr*>& exprs);
  Status emitMakeFunction(std::string_view name, const ast::Strings& params, const ast::Exprs& defaults,
                          std::string_view varArg, std::string_view kwArg, int64_t posOnly, int64_t kwOnly,
                          const ast::Stmts& body, const void* node, const ast::FuncDef* def);
};

// The names `:=` binds in e; outside comprehensions only when collect is set.
void CollectExprWalrus(const ast::Expr* e, bool collect, std::vector<std::string>& out);
// The `:=` targets inside the comprehensions of a body's own expressions.
void ScopeCompWalrus(const ast::Stmts& body, std::vector<std::string>& out);

// The names that `del` statements of a class body delete (classdef.cpp).
void DeletedNames(const ast::Stmts& body, std::unordered_set<std::string_view>& out);

// Compiles one nested body into its own code object (driver.cpp).
struct FunctionSpec {
  std::string name;
  std::vector<std::string> params;
  std::string varArg, kwArg;
  int64_t posOnly = 0, kwOnly = 0;
  std::vector<int64_t> defaultIdx;
  const ast::Stmts* body = nullptr;
  const void* node = nullptr;
  const ast::FuncDef* def = nullptr;      // for a def: flags, annotations, line
  const ast::ClassDef* cls = nullptr;     // for a class body
  const ast::Expr* compExpr = nullptr;    // a comprehension or generator expression
};
object::Result<std::unique_ptr<code::Code>> CompileFunction(const FunctionSpec& spec, Compiler* parent);

}  // namespace compile
