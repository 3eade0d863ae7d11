// Function bodies compiled once into trees of handler records.
//
// At its first call a script function's body is turned into records, one
// per node, each holding the handler for its node's shape (a local slot
// load, an int comparison with a constant, a call of plain positional
// arguments, an assignment to a slot, ...) and its compiled children. Every
// later call of every function made from the same code runs the records:
// one indirect call per node instead of the general dispatch, with the
// node's facts (slot numbers, operators, lines) decided once.
//
// The records run over the same frames, namespaces and site caches as the
// tree walker and call the same protocol functions, so they change how a
// node is reached, never what it does. A node kind without a handler of
// its own becomes a record that hands the node to the tree walker
// (Interp::eval / Interp::exec), which is always correct.
//
// Records live in an arena that lives as long as the code record (its
// tree's, or for a generator expression's parts the body's own) and hold only node
// pointers, numbers and handler addresses, and borrowed pointers to the
// tuples of literals the arena keeps (which can hold no record that can
// change, so they are untracked): the collector has nothing to see in
// them. Statement handlers return a Flow; a failing one
// parks its error on the interpreter (Interp::park) for the caller to take.
#pragma once

#include <cstdint>
#include <memory>

#include "ast/arena.h"
#include "eval/interp.h"

namespace eval {

// How a compiled statement ended.
enum class Flow : uint8_t { Normal, Return, Break, Continue, Error };

struct CExpr;
using ExprFn = Result<Value> (*)(const CExpr*, Interp&, Frame&);
struct CExpr {
  ExprFn run;
  const ast::Expr* node;
};
inline Result<Value> RunExpr(const CExpr* e, Interp& in, Frame& f) { return e->run(e, in, f); }

struct CStmt;
using StmtFn = Flow (*)(const CStmt*, Interp&, Frame&);
struct CStmt {
  StmtFn run;
  const ast::Stmt* node;
};

struct CBlock {
  const CStmt* const* items = nullptr;
  uint32_t n = 0;
};

// Parks an error on the interpreter for the caller of a compiled
// statement, which takes it with TakeParked.
inline Flow Park(Interp& in, object::Error e) {
  in.parked.emplace(std::move(e));
  return Flow::Error;
}
inline object::Error TakeParked(Interp& in) {
  object::Error e = std::move(*in.parked);
  in.parked.reset();
  return e;
}

// The last statement's outcome is the block's: its call is the last thing
// done, so a handler ending in a block (an if's branch) jumps to it.
inline Flow RunBlock(const CBlock& b, Interp& in, Frame& f) {
  if (b.n == 0) return Flow::Normal;
  const CStmt* const* s = b.items;
  for (const CStmt* const* last = s + b.n - 1; s != last; s++) {
    Flow c = (*s)->run(*s, in, f);
    if (c != Flow::Normal) return c;
  }
  return (*s)->run(*s, in, f);
}

// RunBlock out of line (compile_stmt.cpp).
[[gnu::noinline]] Flow RunBlockOutOfLine(const CBlock& b, Interp& in, Frame& f);
// A loop's body: a single statement called straight, more through the
// block's loop out of line; inlined into a loop's own, the block's loop
// keeps its pointers on the stack around every statement's call.
inline Flow RunLoopBody(const CBlock& b, Interp& in, Frame& f) {
  if (b.n == 1) return b.items[0]->run(b.items[0], in, f);
  return RunBlockOutOfLine(b, in, f);
}

struct CCond;  // a branch's test (compile_cond.h)

// The compiled form of one code record's body.
struct CompiledBody {
  ast::Arena arena;               // a generator expression's records (a function's are in its tree's)
  CBlock body;                    // a def's statements
  const CExpr* lambda = nullptr;  // or a lambda's expression
  // Or a generator expression's parts (genexpr.cpp): per clause its
  // iterable (the first clause's comes as the parameter) and conditions,
  // and the element.
  const CExpr* const* genIters = nullptr;
  const CCond* const* const* genConds = nullptr;
  const CExpr* genElt = nullptr;
};

// A function's body, its records in the arena of the tree that holds it.
std::unique_ptr<CompiledBody> CompileBody(const Code& code);
// The parts of a generator expression, over its lowered function's frame.
std::unique_ptr<CompiledBody> CompileGenExp(const ast::GenExp* g);

// Compilers of the two halves (compile_expr.cpp, compile_stmt.cpp).
const CExpr* CompileExpr(ast::Arena& a, const ast::Expr* e);
CBlock CompileBlock(ast::Arena& a, const ast::Stmts& body);
struct FloatExpr;
// The float form (float_expr.h) of a compiled expression and its ordinary
// handler; false when it has none.
bool FloatFormOf(const CExpr* e, const FloatExpr*& fx, const CExpr*& general);
// Whether e is `x is None` or `x is not None` of a local slot: the slot,
// the line its read marks, and whether the test is `is not`.
bool LocalNoneTest(const CExpr* e, int32_t& slot, int32_t& line, bool& negated);

// A compiled read of a local slot, and the handler such records run.
struct XSlot : CExpr {
  int32_t slot;
  int32_t line;  // the line its read marks, or 0
};
extern const ExprFn kSlotHandler;

// Whether evaluating e runs no code: a local read or a literal.
bool InertExpr(const CExpr* e);

// Whether e reads a name of the defining namespaces (a module's function,
// class or constant, a builtin): the name and the line its read marks.
bool FreeNameRead(const CExpr* e, const ast::Name*& name, int32_t& line);

// `x.__class__` (the application's cheap type test): a value of a built-in
// kind whose attribute reads nothing can take over answers its type at
// once, what the general read ends in; instances, classes, modules and
// callables take the general read.
inline bool PlainClassOf(const Value& v) {
  if (!v.IsHeap()) return !v.IsUnbound();
  switch (v.obj()->kind()) {
    case object::Kind::Str: case object::Kind::List: case object::Kind::Tuple: case object::Kind::Dict:
    case object::Kind::Set: case object::Kind::BigInt: case object::Kind::Bytes:
      return true;
    default:
      return false;
  }
}
// Whether e is `x.__class__` of a local x read that way: x's read, or null.
const XSlot* LocalClassRead(const CExpr* e);

// An argument of a compiled call: a bound local read in place (most
// arguments are locals), anything else (an unbound local's error too)
// through its handler.
[[gnu::always_inline]] inline Result<Value> RunArgument(const CExpr* e, Interp& in, Frame& f) {
  if (e->run == kSlotHandler) {
    auto* x = static_cast<const XSlot*>(e);
    if (x->line > 0) in.curLine = x->line;
    const Value& v = f.slots[x->slot];
    if (!v.IsUnbound()) [[likely]]
      return v;
  }
  return RunExpr(e, in, f);
}

// The arguments of a compiled method call site, for evalMethodCall: the
// positionals (a starred item's operand in its place), then the keywords'
// values, in source order.
struct CompiledArgs {
  const CExpr* recv;
  const CExpr* const* args;
  bool positional = false;  // plain positionals only: no keywords, no *value
  // When the receiver is a local (`self`): its slot and the line its read
  // marks, so the call reads it without a handler call of its own.
  int32_t recvSlot = -1;
  int32_t recvLine = 0;
};

// The receiver of a compiled method call site: a bound local straight from
// its slot, anything else (an unbound local's error too) through its handler.
[[gnu::always_inline]] inline Result<Value> RunReceiver(const CompiledArgs& p, Interp& in, Frame& f) {
  if (p.recvSlot >= 0) {
    if (p.recvLine > 0) in.curLine = p.recvLine;
    const Value& v = f.slots[p.recvSlot];
    if (!v.IsUnbound()) [[likely]]
      return v;
  }
  return RunExpr(p.recv, in, f);
}

// A compiled method call site and its handlers (attribute.cpp).
struct XMethodCall : CExpr {
  CompiledArgs parts;
};
Result<Value> RunMethodCall(const CExpr* e, Interp& in, Frame& f);
Result<Value> RunNativeMethodCall(const CExpr* e, Interp& in, Frame& f);
// The item records of a compiled tuple display that makes its tuple at
// run time (no starred item, not all literals); false for anything else.
bool TupleDisplayItems(const CExpr* e, const CExpr* const*& items, uint32_t& n);
// The handler of a native method site that does its method's work itself
// (method_direct.cpp) for the site's cache, argument count and compiled
// receiver and arguments, or null.
ExprFn DirectMethodHandler(const ast::NativeMethodCache& mc, uint32_t nargs, const CompiledArgs& p);

}  // namespace eval
