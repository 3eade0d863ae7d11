// The syntax tree: the one representation of a program that the evaluator,
// the scope checks, the match lowering and the bytecode compiler read.
//
// Nodes are plain data in an Arena (arena.h): no behaviour, no parent links,
// no visitor; consumers switch on `kind`. Every expression, statement and
// pattern starts with its kind and its height (the longest path of nodes
// below it, itself included): the parser refuses trees higher than
// kMaxHeight, so every recursive walk over a parsed tree has a known bound.
//
// Names, texts and literal bodies are string views into the arena. Lists are
// fixed List<T> spans. A Program owns its arena; anything that keeps a node
// (a function value keeps its body) keeps the Program alive.
//
// Lowered code (with, except*, async for, imports, decorators, assert,
// f-strings, multi-item subscripts) reaches builtins through BuiltinRef,
// which no user binding can shadow, and keeps its hidden state in frame
// temporaries: Name/NamedExpr nodes with Temp > 0 ("<tmpN>"), stored by the
// evaluator in the running frame and never in a namespace. A lowering Block
// lists its temporaries in Temps; the evaluator clears them when the Block is
// left in any way. See docs/ARCHITECTURE.md, "Lowered code and reserved
// names".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ast/arena.h"
#include "ast/sitecache.h"
#include "token/token.h"

namespace ast {

// Trees higher than this are refused by the parser ("too deeply nested").
inline constexpr int kMaxHeight = 1000;

// Name::Res of a name no function scope has resolved.
inline constexpr int32_t kNoRes = INT32_MIN;

enum class ExprKind : uint8_t {
#define EXPR(name) name,
#include "ast/nodes.def"
};
enum class StmtKind : uint8_t {
#define STMT(name) name,
#include "ast/nodes.def"
};
enum class PatternKind : uint8_t {
#define PATTERN(name) name,
#include "ast/nodes.def"
};

const char* KindName(ExprKind k);
const char* KindName(StmtKind k);
const char* KindName(PatternKind k);

// `pauses`: evaluating the node can pause its generator body, because a
// yield runs in it in the same frame (set by IsGenerator, below). Only
// such nodes register the operands they have evaluated with the generator
// while the rest run, so that the collector sees what a paused body holds.
struct Expr {
  ExprKind kind;
  mutable bool pauses = false;
  uint16_t height = 1;
};
struct Stmt {
  StmtKind kind;
  mutable bool pauses = false;
  uint16_t height = 1;
  int32_t Line = 0;  // 1-based; 0 for statements made by a lowering and not stamped
};
struct Pattern {
  PatternKind kind;
  uint16_t height = 1;
};

template <ExprKind K>
struct ExprNode : Expr {
  static constexpr ExprKind kKind = K;
  ExprNode() : Expr{K} {}
};
template <StmtKind K>
struct StmtNode : Stmt {
  static constexpr StmtKind kKind = K;
  StmtNode() : Stmt{K} {}
};
template <PatternKind K>
struct PatternNode : Pattern {
  static constexpr PatternKind kKind = K;
  PatternNode() : Pattern{K} {}
};

// Checked downcasts: Dyn gives null for another kind, As asserts the kind.
template <class T, class B>
T* Dyn(B* n) {
  return n != nullptr && n->kind == T::kKind ? static_cast<T*>(n) : nullptr;
}
template <class T, class B>
T* As(B* n) {
  return static_cast<T*>(n);
}
template <class T, class B>
bool Is(const B* n) {
  return n != nullptr && n->kind == T::kKind;
}

using Exprs = List<Expr*>;
using Stmts = List<Stmt*>;
using Patterns = List<Pattern*>;
using Strings = List<std::string_view>;

struct FuncDef;

// ---- Node parts (records kept by value in lists) ----

struct CompClause {
  Expr* Target = nullptr;
  Expr* Iter = nullptr;
  Exprs Conds;
};
struct Keyword {
  std::string_view Name;  // empty for **value
  Expr* Value = nullptr;
  mutable InternedName Interned;  // the evaluator's cache (sitecache.h)
};
struct ExceptHandler {
  Expr* Type = nullptr;  // null for a bare except
  std::string_view Name;
  Stmts Body;
};
struct MatchCase {
  ast::Pattern* Pattern = nullptr;
  Expr* Guard = nullptr;
  Stmts Body;
};
struct WithItem {
  Expr* Context = nullptr;
  std::string_view Name;
  Expr* Target = nullptr;
  int32_t Line = 0, Col = 0, EndCol = 0;
};
struct ImportName {
  std::string_view Name;
  std::string_view Alias;
};
struct Diagnostic {
  std::string Msg;
  int32_t Line = 0;
};

// ---- Expressions ----

struct Name : ExprNode<ExprKind::Name> {
  std::string_view Id;
  int32_t Line = 0;
  int32_t Temp = 0;      // N > 0: the frame temporary "<tmpN>" of a lowering
  bool Consume = false;  // a temporary read for the last time: cleared once read
  // The evaluator's scope resolution of this occurrence (a slot number or
  // one of scope's codes), stored by the scope analysis of the function
  // that owns the node; kNoRes for module and class code.
  mutable int32_t Res = kNoRes;
  // The evaluator's cache of where a free, global or module-level read
  // last found the name (sitecache.h).
  mutable NameCache Cache;
  mutable CellCache Cells;
};
struct IntLit : ExprNode<ExprKind::IntLit> {
  int64_t Value = 0;
};
// An integer literal beyond int64: the INT token's text (base prefix kept,
// no underscores); lexer::IntLiteralToMpz gives its value.
struct BigLit : ExprNode<ExprKind::BigLit> {
  std::string_view Value;
};
struct FloatLit : ExprNode<ExprKind::FloatLit> {
  double Value = 0;
};
struct ComplexLit : ExprNode<ExprKind::ComplexLit> {
  double Imag = 0;
};
struct StrLit : ExprNode<ExprKind::StrLit> {
  std::string_view Value;
  mutable LiteralCache Shared;  // the evaluator's cache (sitecache.h)
};
struct BytesLit : ExprNode<ExprKind::BytesLit> {
  std::string_view Value;
};
struct BoolLit : ExprNode<ExprKind::BoolLit> {
  bool Value = false;
};
struct NoneLit : ExprNode<ExprKind::NoneLit> {};
struct EllipsisLit : ExprNode<ExprKind::EllipsisLit> {};
struct UnaryOp : ExprNode<ExprKind::UnaryOp> {
  token::Type Op{};
  Expr* X = nullptr;
};
struct BinOp : ExprNode<ExprKind::BinOp> {
  token::Type Op{};
  Expr* L = nullptr;
  Expr* R = nullptr;
};
struct BoolOp : ExprNode<ExprKind::BoolOp> {
  token::Type Op{};
  Expr* L = nullptr;
  Expr* R = nullptr;
};
struct Call : ExprNode<ExprKind::Call> {
  Expr* Func = nullptr;
  Exprs Args;
  List<Keyword> Keywords;
};
struct Starred : ExprNode<ExprKind::Starred> {
  Expr* Value = nullptr;
};
struct NamedExpr : ExprNode<ExprKind::NamedExpr> {
  std::string_view Name;
  Expr* Value = nullptr;
  int32_t Temp = 0;  // N > 0: binds the frame temporary "<tmpN>"
  mutable int32_t Res = kNoRes;  // as Name::Res
};
struct Yield : ExprNode<ExprKind::Yield> {
  Expr* Value = nullptr;
};
struct YieldFrom : ExprNode<ExprKind::YieldFrom> {
  Expr* Value = nullptr;
};
struct Await : ExprNode<ExprKind::Await> {
  Expr* Value = nullptr;
};
struct Lambda : ExprNode<ExprKind::Lambda> {
  Strings Params;
  Exprs Defaults;  // parallel to Params; null where a parameter has no default
  std::string_view VarArg;
  std::string_view KwArg;
  int32_t PosOnly = 0;
  int32_t KwOnly = 0;
  int32_t Line = 0;  // of the keyword: its calls' traceback entries name it
  Expr* Body = nullptr;
  Arena* arena = nullptr;  // the tree's own, which keeps Record
  // The evaluator's code record of this definition, made at its first
  // evaluation and kept by the arena: it dies with the tree; null before.
  mutable const void* Record = nullptr;
};
struct IfExp : ExprNode<ExprKind::IfExp> {
  Expr* Cond = nullptr;
  Expr* Then = nullptr;
  Expr* Else = nullptr;
};
struct ListLit : ExprNode<ExprKind::ListLit> {
  Exprs Elts;
};
struct TupleLit : ExprNode<ExprKind::TupleLit> {
  Exprs Elts;
};
struct SetLit : ExprNode<ExprKind::SetLit> {
  Exprs Elts;
};
struct DictLit : ExprNode<ExprKind::DictLit> {
  Exprs Keys;  // null key: a **value entry
  Exprs Vals;
};
struct ListComp : ExprNode<ExprKind::ListComp> {
  Expr* Elt = nullptr;
  List<CompClause> Clauses;
};
struct SetComp : ExprNode<ExprKind::SetComp> {
  Expr* Elt = nullptr;
  List<CompClause> Clauses;
};
struct DictComp : ExprNode<ExprKind::DictComp> {
  Expr* Key = nullptr;
  Expr* Val = nullptr;
  List<CompClause> Clauses;
};
struct GenExp : ExprNode<ExprKind::GenExp> {
  Expr* Elt = nullptr;
  List<CompClause> Clauses;
  Arena* arena = nullptr;  // where Desugar builds its nodes (the tree's own)

  // The generator function "<genexpr>" of parameter ".0" and the outermost
  // iterable, built on the first call and the same objects afterwards.
  std::pair<FuncDef*, Expr*> Desugar();

 private:
  FuncDef* def_ = nullptr;
  Expr* outer_ = nullptr;
};
struct Index : ExprNode<ExprKind::Index> {
  Expr* Value = nullptr;
  Expr* Index = nullptr;
};
struct Slice : ExprNode<ExprKind::Slice> {
  Expr* Value = nullptr;
  Expr* Lo = nullptr;
  Expr* Hi = nullptr;
  Expr* Step = nullptr;
};
struct Attribute : ExprNode<ExprKind::Attribute> {
  Expr* Value = nullptr;
  std::string_view Name;
  // The evaluator's caches (sitecache.h); Method and InstanceMethod serve
  // `obj.name(...)` calls, InstanceMethod also reads of properties.
  mutable InternedName Interned;
  mutable PerClass<FieldCache> Field;
  mutable NativeMethodCache Method;
  mutable PerClass<InstanceMethodCache> InstanceMethod;
  mutable ModuleAttrCache Module;
};
struct ClassNS : ExprNode<ExprKind::ClassNS> {
  Strings Names;
};
// A builtin reached by lowered code ("format", "BaseException",
// "__with_lookup__", ...): resolved in the builtins the running namespace
// sees, never in its locals, enclosing scopes or globals.
struct BuiltinRef : ExprNode<ExprKind::BuiltinRef> {
  std::string_view Name;
};

// ---- Statements ----

struct ExprStmt : StmtNode<StmtKind::ExprStmt> {
  Expr* X = nullptr;
  int32_t Col = 0, EndCol = 0;
};
struct Assign : StmtNode<StmtKind::Assign> {
  Expr* Target = nullptr;
  Expr* Value = nullptr;
  int32_t Col = 0, EndCol = 0;
};
struct AugAssign : StmtNode<StmtKind::AugAssign> {
  Expr* Target = nullptr;
  token::Type Op{};
  Expr* Value = nullptr;
};
struct AnnAssign : StmtNode<StmtKind::AnnAssign> {
  Expr* Target = nullptr;
  std::string_view Name;
  std::string_view Annot;
  Expr* Value = nullptr;
  bool Simple = false;
};
struct Return : StmtNode<StmtKind::Return> {
  Expr* Value = nullptr;
};
struct If : StmtNode<StmtKind::If> {
  Expr* Cond = nullptr;
  Stmts Body;
  Stmts Else;
};
struct While : StmtNode<StmtKind::While> {
  Expr* Cond = nullptr;
  Stmts Body;
  Stmts Else;
};
struct For : StmtNode<StmtKind::For> {
  Expr* Target = nullptr;
  Expr* Iter = nullptr;
  Stmts Body;
  Stmts Else;
};
struct FuncDef : StmtNode<StmtKind::FuncDef> {
  std::string_view Name;
  Strings Params;
  Exprs Defaults;  // parallel to Params; null where a parameter has no default
  std::string_view VarArg;
  std::string_view KwArg;
  int32_t PosOnly = 0;
  int32_t KwOnly = 0;
  Strings ParamTypes;  // parallel to Params; empty text: no annotation
  std::string_view RetType;
  std::string_view VarArgType;
  std::string_view KwArgType;
  Stmts Body;
  Exprs Decorators;  // always empty: decorators are lowered
  bool IsAsync = false;
  std::string_view BindAs;
  Arena* arena = nullptr;  // the tree's own, which keeps Record
  // The evaluator's code record of this definition, made at its first
  // evaluation and kept by the arena: it dies with the tree; null before.
  mutable const void* Record = nullptr;
  // The names the body binds (scope::AssignedNames), kept by the program
  // check that walked them anyway, so the first call's analysis does not
  // walk the body for them again; BoundKnown is false before. With them,
  // whether the body's own scope has a global or nonlocal statement.
  mutable Strings Bound;
  mutable bool BoundKnown = false;
  mutable bool Declares = true;
  // The parser read no yield anywhere in the body, nested scopes included,
  // so it is no generator and none of its nodes pauses; false when not known.
  bool YieldFree = false;

  std::string_view BindName() const { return BindAs.empty() ? Name : BindAs; }
};
struct ClassDef : StmtNode<StmtKind::ClassDef> {
  std::string_view Name;
  Exprs Bases;
  Expr* Metaclass = nullptr;
  Strings KwNames;
  Exprs KwVals;
  Stmts Body;
  std::string_view BindAs;
  // The evaluator has marked the body's comprehension names (once per node).
  mutable bool DynScanned = false;

  std::string_view BindName() const { return BindAs.empty() ? Name : BindAs; }
};
struct With : StmtNode<StmtKind::With> {
  List<WithItem> Items;
  Stmts Body;
};
struct Try : StmtNode<StmtKind::Try> {
  Stmts Body;
  List<ExceptHandler> Handlers;
  Stmts Orelse;
  Stmts Final;
};
struct Block : StmtNode<StmtKind::Block> {
  Stmts Body;
  // Frame temporaries of the lowering that made this Block: cleared when
  // the Block is left, normally or not, so they keep nothing alive.
  List<int32_t> Temps;
};
struct Import : StmtNode<StmtKind::Import> {
  List<ImportName> Names;
};
struct ImportFrom : StmtNode<StmtKind::ImportFrom> {
  std::string_view Module;
  List<ImportName> Names;
  bool Star = false;
};
struct ImportStar : StmtNode<StmtKind::ImportStar> {
  Expr* Module = nullptr;
};
struct Global : StmtNode<StmtKind::Global> {
  Strings Names;
};
struct Nonlocal : StmtNode<StmtKind::Nonlocal> {
  Strings Names;
};
struct Del : StmtNode<StmtKind::Del> {
  Exprs Targets;
};
struct Raise : StmtNode<StmtKind::Raise> {
  Expr* Exc = nullptr;
  Expr* Cause = nullptr;
};
struct Match : StmtNode<StmtKind::Match> {
  Expr* Subject = nullptr;
  List<MatchCase> Cases;
  Arena* arena = nullptr;  // the tree's own, which keeps what Lowered points to
  // The evaluator's lowered cases, built on the first execution and kept
  // by the arena; null before.
  mutable const void* Lowered = nullptr;
};
struct Break : StmtNode<StmtKind::Break> {};
struct Continue : StmtNode<StmtKind::Continue> {};
struct Pass : StmtNode<StmtKind::Pass> {};

// ---- Patterns ----

struct PatCapture : PatternNode<PatternKind::PatCapture> {
  std::string_view Name;
};
struct PatAs : PatternNode<PatternKind::PatAs> {
  Pattern* Sub = nullptr;
  std::string_view Name;
};
struct PatOr : PatternNode<PatternKind::PatOr> {
  Patterns Alts;
};
struct PatSequence : PatternNode<PatternKind::PatSequence> {
  Patterns Elts;
  int32_t StarIdx = -1;
  std::string_view StarName;
};
struct PatMapping : PatternNode<PatternKind::PatMapping> {
  Exprs Keys;
  Patterns Vals;
  std::string_view Rest;
};
struct PatClass : PatternNode<PatternKind::PatClass> {
  Expr* Cls = nullptr;
  Patterns Pos;
  Strings KwNames;
  Patterns KwVals;
};
struct PatValue : PatternNode<PatternKind::PatValue> {
  ast::Expr* Expr = nullptr;
};

// ---- The parse result ----

struct Program {
  Stmts Body;
  std::vector<Diagnostic> Warnings;
  Arena arena;  // owns every node of Body
};
using ProgramRef = std::shared_ptr<Program>;

// ---- Helpers ----

// The statement's line (0 for a null statement).
int StmtLine(const Stmt* s);
// Stores the line into every statement kind except Return, AugAssign and
// AnnAssign, whose lines the simple-statement parser sets itself.
void SetStmtLine(Stmt* s, int line);
struct StmtPosition {
  int line = 0, col = 0, end_col = 0;
};
// Line and column span: the span for ExprStmt and Assign, else 0 and 0.
StmtPosition StmtPos(const Stmt* s);

// Whether a yield of this body (outside nested functions, classes, lambdas
// and comprehensions) makes its function a generator; marks every node of
// it that such a yield runs in (`pauses`).
bool IsGenerator(const Stmts& body);
// The same for a lambda's body: `lambda: (yield)` is a generator function.
bool IsGenerator(const Expr* lambda_body);
// Names bound by assignment expressions, each once, in order of first
// appearance; parser temporaries are left out.
std::vector<std::string_view> WalrusTargets(std::initializer_list<const Expr*> exprs);
std::vector<std::string_view> WalrusTargets(const Exprs& exprs);
// The docstring: the first statement's plain string literal, else empty.
std::string_view DocOf(const Stmts& body);
// Rewrites the private names of a class body in place.
void Mangle(Arena& arena, std::string_view class_name, const Stmts& body);

// Height bookkeeping used by the parser and the lowerings: the node's height
// from its children's.
void SetHeight(Expr* e);
void SetHeight(Stmt* s);
void SetHeight(Pattern* p);

// The number N of a frame temporary "<tmpN>", 0 for any other name.
int32_t TempNumber(std::string_view name);

// The text form of a tree, as `korvo ast` prints it.
std::string Dump(const Program& p);
std::string DumpExpr(const Expr* e);
std::string DumpStmts(const Stmts& body);

}  // namespace ast
