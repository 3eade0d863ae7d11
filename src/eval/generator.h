// The evaluator's generator, coroutine and async-generator records.
//
// A call of a generator, coroutine or async-generator function binds its
// arguments at once into a SuspendedCall (the locals' slots on the heap and
// the captured-locals Env), so argument errors arise at the call. The body
// runs later on a body interpreter of its own, made at its first run from
// what the calling interpreter shares with it (globals, output, program):
// the calling interpreter may be gone by then (a module body's), and a
// suspended body's frames point at the interpreter they run on. The body's
// line, frame, handled exception and traceback are therefore its own; its
// call depth goes on from the innermost running body's (a resumption counts
// as one call), so recursion through generators ends in RecursionError.
//
// - a generator's body runs on its own fiber, started at the first
//   resumption; Resume and Yield hand values over in strict alternation
//   (bodies that a tree walk can pause run without one: stepgen.h);
// - a coroutine's body runs once, to its end, on the stack that first
//   drives or awaits it; there is no event loop and nothing interleaves;
// - an async generator wraps a generator; each of its asynchronous
//   operations returns a fresh coroutine that does one step when driven.
//
// A generator dropped unfinished is abandoned: its paused yield fails with
// an error that every handler and finally clause lets pass (execTry checks
// Interp::IsAbandoned), so the frames unwind and release what they hold and
// no more script code of the body runs.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "eval/fiber.h"
#include "eval/interp.h"
#include "object/iteration/generator.h"
#include "object/iteration/iter.h"

namespace eval {

// A call bound and not yet run.
struct SuspendedCall {
  object::Ref<object::Function> fn;
  std::unique_ptr<Value[]> slots;
  size_t nslots = 0;
  object::Ref<object::Env> cells;

  const Code* code() const { return static_cast<const Code*>(fn->body.get()); }
  // A frame over the bound locals.
  void enter(Frame& f) const;
  void traverse(object::Visitor& v) const;
  void clear();
};

// What a body interpreter shares with the interpreter that made the call.
struct BodyOrigin {
  object::Ref<object::Env> global;
  object::OutputSink* out = nullptr;
  ast::ProgramRef program;
  std::string file;

  explicit BodyOrigin(Interp& in) : global(in.global), out(&in.out), program(in.program), file(in.file) {}
  std::unique_ptr<Interp> makeInterp(const object::Function& fn) const;
};

// While a body runs: its interpreter is the innermost running body and its
// call depth goes on from the enclosing body's.
class BodyEntry {
 public:
  // locals is the body's locals() hook: it replaces the installed one for
  // the while, which goes back into it afterwards.
  BodyEntry(Interp& body, object::Hook<Value()>& locals);
  ~BodyEntry();
  BodyEntry(const BodyEntry&) = delete;
  BodyEntry& operator=(const BodyEntry&) = delete;
  // Whether entering one more body would pass the recursion limit.
  static bool TooDeep();

 private:
  Interp* prev_;
  object::Hook<Value()>& locals_;
};

// A generator function's call bound to its arguments.
Result<SuspendedCall> BindSuspendedCall(object::Function* fn, object::Args args, object::Kwargs kwargs);
// An error leaving a generator body: the body's frame recorded, a
// StopIteration turned into "generator raised StopIteration".
object::Error BodyError(Interp& body, object::Error err);

// What a paused body's C++ frames may hold (FiberGenerator::StackRoot):
// each reports the references it owns.
void ReportHeld(const Value& v, object::Visitor& visit);
void ReportHeld(const object::Stepper& s, object::Visitor& visit);
void ReportHeld(const std::vector<Value>& vs, object::Visitor& visit);
void ReportHeld(const std::vector<object::Kwarg>& ks, object::Visitor& visit);
void ReportHeld(const SliceBounds& b, object::Visitor& visit);
void ReportHeld(const Result<Ctl>& r, object::Visitor& visit);
template <class T>
void ReportHeld(const object::Ref<T>& r, object::Visitor& visit) {
  if (r) visit.Visit(r.get());
}
template <class T>
void ReportHeld(const std::vector<object::Ref<T>>& rs, object::Visitor& visit) {
  for (const auto& r : rs) ReportHeld(r, visit);
}

class FiberGenerator final : public object::Generator {
 public:
  FiberGenerator(Interp& creator, SuspendedCall call);
  ~FiberGenerator() override;
  void Traverse(object::Visitor& v) override;
  // Unwinds a suspended body as a dropped generator's is and lets go of
  // everything the record holds.
  void Clear() override;

  Result<object::Resumed> Resume(const Value& send, const Value& exc) override;
  // Called by the body, on its fiber, for every yield.
  Result<Value> Yield(Value v);
  object::Status Close() override;
  Value StopValue() const override { return retVal_; }
  // Generator records alive in the process; for tests.
  static size_t LiveCount();

  // Registers what a C++ frame of the body holds on the fiber's stack (a
  // for loop's iterable and cursor, yield from's source, the operands an
  // expression has evaluated when a yield inside it runs) for as long as
  // that frame lives; while the body is paused, Traverse reports it, so a
  // cycle through it is freed. No-op outside a body (gen null). Each kind
  // of holder has a ReportHeld overload below.
  class StackRoot {
   public:
    template <class T>
    StackRoot(FiberGenerator* gen, const T* held) : gen_(gen) {
      if (gen_) gen_->roots_.push_back({held, [](const void* p, object::Visitor& v) { ReportHeld(*static_cast<const T*>(p), v); }});
    }
    ~StackRoot() {
      if (gen_) gen_->roots_.pop_back();
    }
    StackRoot(const StackRoot&) = delete;
    StackRoot& operator=(const StackRoot&) = delete;

   private:
    FiberGenerator* gen_;
  };

 private:
  struct Root {
    const void* held;
    void (*report)(const void* held, object::Visitor& v);
  };
  void runBody();
  void abandon();
  void release();

  BodyOrigin origin_;
  std::unique_ptr<Interp> interp_;  // outlives the fiber: suspended frames point at it
  object::Hook<Value()> locals_;   // its locals() hook
  SuspendedCall call_;
  Fiber fiber_;
  bool started_ = false, running_ = false, done_ = false, abandoning_ = false;
  Value handled_;  // the exception the paused body is handling, or None
  std::optional<object::Error> err_;
  Value retVal_;
  // hand-over between resumer and body
  Value inVal_, inExc_, outVal_;
  bool outDone_ = false;
  std::optional<object::Error> outErr_;
  // The body's frame and what its C++ frames hold, on the fiber's stack.
  const Frame* frame_ = nullptr;
  std::vector<Root> roots_;
};

// The one step an async generator's awaitable does when driven, kept as
// fields (not a closure) so the collector sees what it holds.
struct AsyncStep {
  enum class Op : uint8_t { Send, Throw, Close };
  Op op = Op::Send;
  object::Ref<FiberGenerator> gen;
  Value send, exc;          // Send: the value sent in, or the exception thrown in
  std::vector<Value> args;  // Throw: athrow's arguments, made an exception when driven
};

class ScriptCoroutine final : public object::Coroutine {
 public:
  // A coroutine over a script body, or over one step of an async generator.
  ScriptCoroutine(Interp& creator, SuspendedCall call);
  ScriptCoroutine(std::string name, AsyncStep step);
  void Traverse(object::Visitor& v) override;
  void Clear() override;

  Result<Value> Drive();
  void Close();
  bool done() const { return done_; }

 private:
  Result<Value> runBody();

  Result<Value> runStep();

  std::optional<BodyOrigin> origin_;
  SuspendedCall call_;
  std::optional<AsyncStep> step_;
  bool done_ = false, running_ = false;
  Value result_;
  std::optional<object::Error> err_;
};

class ScriptAsyncGenerator final : public object::AsyncGenerator {
 public:
  explicit ScriptAsyncGenerator(object::Ref<FiberGenerator> gen);
  void Traverse(object::Visitor& v) override;
  std::optional<Value> Attr(std::string_view attr) override;

  Value ANext();
  Value ASend(Value v);
  Value AThrow(std::vector<Value> args);
  Value AClose();

 private:
  Value step(std::string suffix, Value send, Value exc);
  object::Ref<FiberGenerator> gen_;
};

// What `await x` gives.
Result<Value> AwaitValue(const Value& x);

// Registers the methods of generators, coroutines and async generators
// (once; called when the first such object is made).
void RegisterGeneratorMethods();

}  // namespace eval
