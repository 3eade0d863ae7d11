// One tree-walking interpreter.
//
// Statements report a control kind (normal, return, break, continue);
// exceptions travel only as errors. A script function's locals live in a
// slot array of its call (sized from the scope analysis, on the C++ stack,
// so a call allocates no map); the locals nested functions capture live in
// the call's Env instead, where closures find them by name. Module and
// class bodies run on Envs directly.
//
// Frames have no object of their own: the current frame's name, number and
// position are fields saved and restored around each call. An error that
// leaves a frame gets one traceback entry for it on the exception itself
// (recordFrame, raise.cpp); the host's
// entry points add the " (line N)" suffix once (withLine).
//
// Limits: at most kMaxCallDepth nested script calls per interpreter, and
// MaxSteps statements per run or host call when the host sets it. A second,
// process-wide bound (kMaxNativeDepth) counts script calls of every
// interpreter on the thread, so recursion that hops between interpreters
// (generator bodies, module bodies) still ends in a RecursionError instead
// of exhausting the C++ stack.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ast/ast.h"
#include "eval/frame_code.h"
#include "eval/weakcallbacks.h"
#include "object/classes/class.h"
#include "object/core/bound.h"
#include "object/core/hooks.h"
#include "object/core/result.h"
#include "object/exceptions/handled.h"
#include "object/functions/function.h"
#include "object/functions/native.h"
#include "object/namespaces/env.h"
#include "scope/scope.h"

namespace eval {

using object::Result;
using object::Value;

struct WalkPlan;
struct CompiledBody;

// What a Function's body handle points to: the definition and its scope.
// The definition node owns the record (its Record, kept by the tree's
// arena), so the record lives exactly as long as the tree; a handle given
// out by codeFor shares the ownership of the whole program that holds the
// node, so a function keeps its tree alive.
struct Code {
  const ast::FuncDef* def = nullptr;     // a `def`
  const ast::Lambda* lambda = nullptr;   // or a lambda
  // The body's scope, analysed at the first need (a call), not at the
  // definition: most functions of a large script are defined and never
  // called, and the analysis is most of what a definition costs.
  const scope::FuncScope& Scope() const {
    if (!analysed) [[unlikely]] Analyse();
    return scope;
  }
  // The number of slots a call needs (the scope's locals).
  size_t Slots() const {
    if (!analysed) [[unlikely]] Analyse();
    return nslots;
  }
  bool isGen = false;
  // Parameters bind straight into the first slots without the general
  // binder when a call passes exactly len(params) positionals and nothing
  // else (no *args/**kwargs parameter, no keyword-only ones).
  bool simpleParams = false;
  // simpleParams of a plain function (no generator, no async): a call of
  // positionals only can be bound in its caller (TakesSlots).
  bool slotCall = false;
  // A plain function whose parameters are positionals then *args (no
  // keyword-only ones, no **kwargs): a call of at least len(params)
  // positionals binds them in order and the rest as the *args tuple.
  bool restCall = false;
  // The parameter names every function made from this code points at.
  std::vector<std::string> params;
  // The slots of the captured locals, in slot order (the call's cell Env
  // holds them in this order); laid out with the scope.
  mutable std::vector<uint32_t> cellSlots;
  mutable std::vector<std::string_view> cellNames;  // their names, in the same order
  // A generator function whose body can be walked without a fiber: how
  // (stepgen.h); null otherwise. Planned after the scope (the plan
  // compiles the body's expressions, which read the names' resolutions).
  const WalkPlan* Walk() const {
    Scope();
    return walk.get();
  }
  // The body compiled at the first call (compiled.h): a cache of the
  // record, made once and shared by every function of this code.
  mutable std::shared_ptr<const CompiledBody> compiled;
  // The code object its frames' traceback entries name (frame_code.h).
  mutable FrameCodeCache frameCode;

 private:
  void Analyse() const;
  mutable scope::FuncScope scope;
  mutable std::shared_ptr<const WalkPlan> walk;
  mutable bool analysed = false;
  mutable uint32_t nslots = 0;
};

// The cell namespace of one call of code: the captured locals, bound from
// the call's slots, laid out by the code (object::Env::shape).
object::Ref<object::Env> NewCellEnv(const Code& code, const object::Function& fn, const Value* slots);

// Slot arrays up to this size live on the C++ stack.
constexpr size_t kStackValues = 64;

// Whether a call of fn with na positionals and nothing else binds them
// straight into the first slots, the parameters after them from their
// defaults: a plain function (no generator, no *args, **kwargs or
// keyword-only parameters) with a default for every parameter not passed.
inline bool TakesSlots(const object::Function& fn, size_t na) {
  auto* code = static_cast<const Code*>(fn.body.get());
  const size_t np = fn.params.size();
  return code->slotCall && na <= np && na + fn.defaultsRun >= np;
}
// The slots [na, n) of such a call, the first na already bound: the
// defaults of the parameters left, the other locals unbound.
inline void FillSlots(const object::Function& fn, Value* slots, size_t na, size_t n) {
  const size_t np = fn.params.size();
  for (size_t i = na; i < np; i++) new (&slots[i]) Value(fn.defaults[i]);
  for (size_t i = np; i < n; i++) new (&slots[i]) Value(Value::Unbound());
}
// The number of slots a call of fn needs.
inline size_t SlotCount(const object::Function& fn) {
  return static_cast<const Code*>(fn.body.get())->Slots();
}

enum class Ctl { Normal, Return, Break, Continue };

// The evaluated bounds of a slice; None where a bound is not written.
struct SliceBounds {
  Value lo, hi, step;
};

struct Frame;
class FiberGenerator;
struct CompiledArgs;

// Class statements, methods and zero-argument super(): the method context
// of one running call of a function that a class owns.
// The contexts form a list through the running calls' C++ frames (each
// lives in its call's MethodScope), so a method call pushes without
// touching the heap.
// Both pointers are borrowed: the call holds the function and its slot
// array throughout, so pushing costs no reference counts.
struct MethodCtx {
  const object::Function* fn = nullptr;  // the running function; its owner is the class
  const Value* self = nullptr;           // its first slot (the first parameter as it stands)
  MethodCtx* outer = nullptr;            // the next running method's, or null
};

// The pause sentinel: the error a call of `breakpoint()` produces. It is
// not an exception: no handler catches it and it ends the run quietly.
const object::Error& BreakpointError();
bool IsBreakpoint(const object::Error& err);

struct Frame;
// The value of a name the parser's lowerings call (BuiltinRef): a builtin
// a script cannot rebind (expr.cpp).
Result<Value> LoweredHelper(std::string_view name, Frame& f);
// An f-string field, format(value, spec), answered by the format engine
// when spec is a str; nullopt when the format builtin must be called.
std::optional<Result<Value>> FormatFieldDirect(object::Args args);

// A running frame's position for tracebacks: the statement most recently
// started in it, or, before its first one, line (the def's line; columns
// 0), with the frame's number and name. A call keeps its own on the C++
// stack and points the interpreter at it, so a call saves one pointer.
struct FramePos {
  const ast::Stmt* stmt = nullptr;
  int line = 0;
  int64_t id = 0;
  std::string_view name;  // points into a Function's name or a literal
};

class Interp {
 public:
  explicit Interp(object::OutputSink& out);
  // An interpreter over an existing global namespace (generator and
  // coroutine bodies).
  Interp(object::OutputSink& out, object::Ref<object::Env> globals);
  // Unbinds the process-wide hooks when they still call into this
  // interpreter (later runs in the process then start from no hooks).
  ~Interp();
  Interp(const Interp&) = delete;
  Interp& operator=(const Interp&) = delete;

  // Checks and runs a program in the global namespace. `file` names the
  // program in tracebacks; it becomes __file__ unless setFileGlobal is false
  // (embedded modules have no file).
  object::Status Run(const ast::ProgramRef& program, std::string file, bool setFileGlobal = true);
  // The value the last top-level statement of the last Run reported.
  const Value& LastValue() const { return lastValue_; }

  // Calls a global function by name with positional arguments (the host's
  // entry point); errors carry the line of the statement that ran last.
  Result<Value> CallGlobal(std::string_view name, object::Args args);

  // Installs this interpreter's hooks (Run and CallGlobal do it too); a host
  // calls it before tokenizing a program so that the text's syntax warnings
  // reach the `warnings` module.
  void BindRuntime() { bindRuntime(); }

  // Calls any callable value (the keyword call hook's dispatch).
  Result<Value> Call(const Value& fn, object::Args args, object::Kwargs kwargs);
  // The positional call hook's dispatch.
  Result<Value> CallPositional(const Value& fn, object::Args args);

  object::Ref<object::Env> global;
  object::OutputSink& out;
  // Statements per run or host call; 0 or less: no limit.
  int64_t MaxSteps = 0;

  // internals shared by the evaluator's source files
  // Names, the commonest node, go straight to their load without the
  // general dispatch (whose frame is large).
  Result<Value> eval(const ast::Expr* e, Frame& f) {
    if (e->kind == ast::ExprKind::Name) return loadName(static_cast<const ast::Name*>(e), f);
    return evalNode(e, f);
  }
  Result<Value> evalNode(const ast::Expr* e, Frame& f);
  // The truth of a branch's test (if, while, a conditional expression):
  // each `and`/`or` operand's truth asked once, as the language's jumps
  // ask it, not again of the value the operator gives.
  Result<bool> evalTruth(const ast::Expr* e, Frame& f);
  Result<Ctl> exec(const ast::Stmt* s, Frame& f);
  // The prologue every statement runs first: one tick of the run bound
  // (object/bound.h), whose slow path also runs the callbacks of weak
  // references whose objects died and enforces the step limit (a bound of
  // the run), then the line and position records.
  object::Status beginStatement(const ast::Stmt* s) {
    if (--object::gBound.countdown < 0) [[unlikely]]
      if (auto st = StatementCheck(); st.is_error()) return st;
    markStatement(s);
    return object::Ok();
  }
  // The tick's slow path: the callbacks due, then the bound's check.
  [[gnu::noinline, gnu::cold]] static object::Status StatementCheck() {
    WeakCallbackPoint();
    return object::BoundCheck();
  }
  // Makes s the frame's current statement for tracebacks. Loops call it
  // again before each next item and each re-tested condition, so an error
  // there names the loop's line, not its body's last statement.
  void markStatement(const ast::Stmt* s) {
    if (s->Line > 0) {
      stmtLine = curLine = s->Line;
      pos->stmt = s;
    }
  }
  Result<Ctl> execBlock(const ast::Stmts& body, Frame& f);
  object::Status assign(const ast::Expr* target, Value v, Frame& f);
  Result<Value> instantiate(object::Class* c, object::Args args, object::Kwargs kwargs);
  Result<Value> callFunction(object::Function* fn, object::Args args, object::Kwargs kwargs);
  // Runs a call of fn whose slots are bound (the first na the positionals):
  // the depth limits, the frame, the body. The caller owns the slots.
  Result<Value> RunFunction(object::Function* fn, Value* slots, size_t na);
  // RunFunction's body, inline where it is included (run_function.h).
  inline Result<Value> runFunctionBody(object::Function* fn, Value* slots, size_t na);
  // A call of class c whose PlainInit is init: slots [1, na) hold the
  // positionals, [0] and [na, SlotCount(init)) are raw and made here (the
  // new instance, then as FillSlots); the caller owns the slots after.
  Result<Value> RunInit(object::Class* c, object::Function* init, Value* slots, size_t na);
  // A call's body run while a caller's error is parked (callFunction).
  Result<Value> runKeepingParked(const CompiledBody& body, Frame& f);
  object::Error recordFrame(object::Error err);
  object::Error withLine(object::Error err) const;
  // CallGlobal's call of the value it found.
  Result<Value> callGlobalValue(const Value& fn, object::Args args);
  Result<Value> makeFunction(std::shared_ptr<Code> code, Frame& f);
  Result<Ctl> execTry(const ast::Try* t, Frame& f);
  static Result<Value> evalBinary(token::Type op, const Value& a, const Value& b);
  // The shared str a string literal evaluates to (strliteral.cpp).
  static Value strLiteral(const ast::StrLit* lit);
  Result<Value> loadName(const ast::Name* n, Frame& f);
  object::Status storeName(const ast::Expr* node, std::string_view id, Value v, Frame& f);
  // Binds a name the way def, class, except-as and match captures do: in
  // the running namespace itself, declarations ignored.
  void bindLocal(std::string_view name, Value v, Frame& f);
  // The code record of a definition node, made at its first evaluation.
  static std::shared_ptr<Code> codeFor(const ast::FuncDef* d);
  static std::shared_ptr<Code> codeFor(const ast::Lambda* l);

  // Name lookup (names.cpp)
  Result<Value> lookupFree(const ast::Name* n, object::Env* start, Frame& f);
  object::Status storeCell(const ast::Expr* node, std::string_view id, object::Env* cells, Value v);
  object::Error nameError(std::string_view name, Frame& f);
  object::Error unboundLocal(std::string_view name);

  // Calls (call.cpp)
  Result<Value> evalCall(const ast::Call* c, Frame& f);
  // A node marked `pauses` (a yield runs inside it): what it has evaluated
  // stays visible to the collector while the yield has the body paused
  // (yieldoperands.cpp).
  Result<Value> evalPausing(const ast::Expr* e, Frame& f);
  // The same for an item, slice or attribute target of an assignment (the
  // value and the target's object) and an item or slice target of del.
  object::Status assignPausing(const ast::Expr* target, Value v, Frame& f);
  object::Status delPausing(const ast::Expr* target, Frame& f);
  // String concatenation chains and f-strings (expr.cpp)
  Result<Value> evalConcat(const ast::BinOp* top, Frame& f);

  // Attributes and method calls (attribute.cpp)
  Result<Value> evalAttribute(const ast::Attribute* a, Frame& f);
  object::Status assignAttribute(const ast::Attribute* a, Value v, Frame& f);
  // The same on an evaluated receiver, through the site's field cache.
  Result<Value> readAttribute(const ast::Attribute* a, const Value& obj);
  object::Status writeAttribute(const ast::Attribute* a, const Value& obj, Value v);
  // The same read for getattr with a default and hasattr: nothing where
  // the read would raise AttributeError, and a miss the site has seen
  // before on the class is told without running the protocol.
  Result<std::optional<Value>> lookupAttribute(const ast::Attribute* a, const Value& obj);
  object::Status deleteAttribute(const ast::Attribute* a, Frame& f);
  // cargs: the site's compiled receiver and arguments (compiled bodies).
  Result<Value> evalMethodCall(const ast::Call* c, const ast::Attribute* a, Frame& f,
                               const CompiledArgs* cargs = nullptr);
  // Every method call evalMethodCall's fast path leaves, obj its receiver.
  Result<Value> methodCallRest(const ast::Call* c, const ast::Attribute* a, Frame& f, const CompiledArgs* cargs,
                               Value obj);

  // Comprehensions (comprehension.cpp)
  Result<Value> evalComprehension(const ast::Expr* e, Frame& f);

  // The match statement (match.cpp)
  Result<Ctl> execMatch(const ast::Match* m, Frame& f);

  // Exceptions (raise.cpp): the raise statement, and the implicit context an
  // error gets when it leaves a handler or a finally block run for another
  // exception (handled).
  Result<Ctl> execRaise(const ast::Raise* r, Frame& f);
  object::Error chainTo(object::Error err, const Value& handled);

  // Deletion (exec.cpp)
  object::Status execDel(const ast::Expr* target, Frame& f);

  // Subscription, slicing and augmented assignment (subscript.cpp).
  Result<SliceBounds> evalSliceBounds(const ast::Slice* s, Frame& f);
  Result<Value> evalSubscript(const ast::Expr* e, Frame& f);  // Index or Slice
  object::Status assignSubscript(const ast::Expr* target, Value v, Frame& f);
  object::Status delSubscript(const ast::Expr* target, Frame& f);
  Result<Ctl> execAugAssign(const ast::AugAssign* a, Frame& f);

  // The step limit of a run or host call: a bound of its own while it
  // runs, which fails every later statement once passed; none without a
  // limit.
  void openStepBound(std::optional<object::BoundScope>& b) const {
    if (MaxSteps > 0) b.emplace(0.0, MaxSteps, std::string());
  }
  // Source evaluation (exec, eval, string annotations): statement mode
  // returns None; globals/locals are Dicts or None.
  Result<Value> evalSource(std::string_view text, bool statement, const Value& globals,
                           const Value& locals);
  // The module namespace names declared global resolve in: the function's
  // defining module, or the exec()/eval() globals the text runs with.
  object::Env* globalsOf(const Frame& f) const;
  // `del NAME` of a name not in the frame's slots (r is its resolution).
  object::Status deleteName(int32_t r, std::string_view id, Frame& f);

  int curLine = 0;
  // The current frame's position: the module's (or a generator body's)
  // own, or the running call's. Tracebacks derive the line and columns
  // from the statement when they need them (framePosition).
  FramePos modulePos;
  FramePos* pos = &modulePos;
  // Apart from curLine: side by side, the statement's two line stores
  // became one vector store that cost an instruction more.
  int stmtLine = 0;
  void framePosition(int& line, int& col, int& endCol) const;
  // Frame numbers come from one sequence per thread: a generator body's
  // interpreter and its resumer's must never number two frames alike, or
  // a traceback entry of one would be taken for the other's.
  static inline thread_local int64_t frameSeq = 0;
  FrameCodeCache moduleCode;   // the module frame's code object (frame_code.h)
  int callDepth = 0;
  Value& curExc = object::HandledException();  // process-wide, see handled.h
  Frame* curFrame = nullptr;  // the innermost running function call's frame
  std::string file;
  ast::ProgramRef program;
  // The error a failing compiled statement hands to its caller (compiled.h).
  std::optional<object::Error> parked;

  // Class statements, annotations and zero-argument super() (classdef.cpp,
  // annotate.cpp, methodctx.cpp).
  Result<Ctl> execClassDef(const ast::ClassDef* c, Frame& f);
  object::Status recordAnnotation(const ast::AnnAssign* a, Frame& f);
  Result<Value> zeroArgSuper();
  MethodCtx* methods = nullptr;  // the innermost running method's, or null

  // --- generators, coroutines and async generators (generator*.cpp, coroutine*.cpp) ---
  // The call of a generator, coroutine or async-generator function: binds
  // the arguments now and returns the object whose body runs later.
  Result<Value> makeSuspendedCall(object::Function* fn, object::Args args, object::Kwargs kwargs);
  Result<Value> evalYield(const ast::Yield* y, Frame& f);
  Result<Value> evalYieldFrom(const ast::YieldFrom* y, Frame& f);
  Result<Value> evalAwait(const ast::Await* a, Frame& f);
  Result<Value> evalGenExp(const ast::GenExp* g, Frame& f);
  // The error with which a dropped generator's suspended body is unwound:
  // it passes every handler and finally clause.
  static bool IsAbandoned(const object::Error& err);
  // locals() of this interpreter, for the hook while a body of its runs.
  object::Hook<Value()> localsHook();

 private:
  void bindRuntime();
  Value localsDict() const;

  Value lastValue_;
  // The top-level statement Run is executing: the one expression statement
  // whose value is kept.
  const ast::Stmt* topStatement_ = nullptr;
};

// The items of a display: a starred item contributes every value of its
// iterable (expr.cpp).
object::Status EvalDisplayItems(Interp& in, const ast::Exprs& elts, Frame& f, std::vector<Value>& items);
// `**m` in a dict display: m's entries set into out, m a dict (expr.cpp).
object::Status SpreadMapping(object::Dict& out, const Value& m);

// The arguments of a call expression: starred items expanded, ** dicts
// spread.
object::Status collectCallArgs(Interp& in, const ast::Call* c, Frame& f, std::vector<Value>& args,
                               std::vector<object::Kwarg>& kwargs);

// Tokenizes, parses and scope-checks source text (the parse hook of
// compile()).
object::Status CheckSource(std::string_view text);

// One running body: a module or class body (env only) or a function call
// (slots plus, when it has captured locals, a cell Env).
struct Frame {
  Value* slots = nullptr;
  const Code* code = nullptr;
  object::Env* env = nullptr;      // module/class namespace, or the call's cell Env
  object::Env* closure = nullptr;  // the function's defining Env
  object::Env* comp = nullptr;     // the innermost running comprehension's Env
  object::Env* walrus = nullptr;   // a generator expression's host for assignment expressions
  const std::unordered_map<const ast::Expr*, int32_t>* dyn = nullptr;  // module/class comprehension names
  std::vector<Value> temps;
  Value ret;
  Value value;  // the value the last expression statement reported
  FiberGenerator* gen = nullptr;  // the generator whose body this frame runs (generator.cpp)

  // The namespace code in this frame runs in (comprehension scope first).
  object::Env* Scope() const { return comp ? comp : env ? env : closure; }
};

// Pushes the method context of a call of fn for as long as it lives, when
// fn has an owner class and the call has a first positional argument.
// Most calls have no owner: they test one field and build no context.
class MethodScope {
 public:
  inline MethodScope(Interp& in, const object::Function& fn, object::Args args);
  inline ~MethodScope();
  MethodScope(const MethodScope&) = delete;
  MethodScope& operator=(const MethodScope&) = delete;

 private:
  Interp& in_;
  MethodCtx ctx_;
};

// The owner hook: marks fn (and up to seven functions beneath it through
// __wrapped__) as belonging to owner.
void recordOwner(const Value& fn, object::Class* owner);
// A def's parameter and return annotation texts into its function.
void setFunctionAnnotations(object::Function& fn, const ast::FuncDef& d);

// The maximum number of nested script-function calls.
// The error of a call past the depth limits: a RecursionError, or the run
// bound's stop when that came due meanwhile (a script that catches the
// RecursionError and recurses again still meets the deadline).
object::Error RecursionLimit();
// The maximum number of nested script-function calls on one interpreter.
inline constexpr int kMaxCallDepth = 1000;
// The maximum number of nested script-function calls of all interpreters
// on one thread.
inline constexpr int kMaxNativeDepth = 4000;

MethodScope::MethodScope(Interp& in, const object::Function& fn, object::Args args) : in_(in) {
  if (!fn.owner.Is(object::Kind::Class) || args.empty()) return;
  ctx_.fn = &fn;
  ctx_.self = &args[0];
  ctx_.outer = in_.methods;
  in_.methods = &ctx_;
}

MethodScope::~MethodScope() {
  if (ctx_.fn != nullptr) in_.methods = ctx_.outer;
}

}  // namespace eval
