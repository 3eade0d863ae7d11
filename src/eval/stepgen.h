// Generators whose bodies run on the resumer's stack, without a fiber.
//
// A body qualifies when nothing in it can be paused except at points where
// a tree walk can stop and restart cheaply: a generator expression's loops
// around its one yield (genexpr.cpp), or a generator function whose every
// yield is a whole statement inside if/while/for blocks (walkgen.cpp). A
// resumption then runs the body forward from its recorded position to the
// next yield on the resumer's own stack, so it costs a call instead of two
// stack switches; every other body keeps its fiber (generator.cpp).
//
// What a script sees is exactly what the fiber-run body gives: the same
// body interpreter (frame name, lines in tracebacks, call depth), the
// arguments bound at the call, a value sent to a just-started generator
// dropped, "generator already executing" for a body that resumes or closes
// itself, a StopIteration escaping the body turned into RuntimeError, an
// error end reported again by later steps, and the return value as the
// StopIteration value. No handler or finally clause can enclose a paused
// yield of such a body, so throw() and close() end it at once: throw()
// with the thrown exception (recorded in the body's frame), close() cleanly.
//
// The record owns the body's frame and the positions of its loops, so the
// collector sees everything a paused body holds.
#pragma once

#include "eval/generator.h"

namespace eval {

class StepGenerator : public object::Generator {
 public:
  StepGenerator(Interp& creator, SuspendedCall call);
  ~StepGenerator() override;
  void Traverse(object::Visitor& v) override;
  void Clear() override;

  Result<object::Resumed> Resume(const Value& send, const Value& exc) override;
  object::Status Close() override;
  Value StopValue() const override { return retVal_; }
  // Records of this kind alive in the process; for tests.
  static size_t LiveCount();

 protected:
  // Runs the body from where it stopped (its start the first time) to its
  // next yield or its end. exc, when not None, is raised at the paused
  // yield; send is the value that yield evaluates to. A return stores
  // retVal_.
  virtual Result<object::Resumed> step(Interp& in, Frame& f, const Value& send, const Value& exc) = 0;
  // What the body's position holds (loop cursors): reported, and dropped
  // when the body ends.
  virtual void traversePosition(object::Visitor& v) const = 0;
  virtual void dropPosition() = 0;

  Value retVal_;

 private:
  Result<object::Resumed> end(object::Error err);
  void release();

  BodyOrigin origin_;
  std::unique_ptr<Interp> interp_;
  object::Hook<Value()> locals_;  // its locals() hook
  SuspendedCall call_;
  Frame frame_;  // over call_'s slots once started
  bool started_ = false, running_ = false, done_ = false;
  std::optional<object::Error> err_;  // how the body ended, reported again by later steps
};

// The walk of a generator function's body, made once per definition;
// null when the body needs a fiber (walkgen.cpp). Reads the marks
// ast::IsGenerator left on the body, so that runs first.
std::shared_ptr<const WalkPlan> PlanWalk(const ast::FuncDef& def);
// The generator of a call whose code has a walk.
Value NewWalkGenerator(Interp& creator, SuspendedCall call);

}  // namespace eval
