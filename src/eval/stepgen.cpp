// The resumption protocol of generators stepped on the resumer's stack
// (stepgen.h): the same checks, ends and hand-overs as the fiber-run
// record's, around a body that a subclass steps.
#include "eval/stepgen.h"

#include "object/exceptions/exc.h"
#include "object/exceptions/raise.h"

namespace eval {

using namespace object;

namespace {
size_t g_liveStepGenerators = 0;
}  // namespace

size_t StepGenerator::LiveCount() { return g_liveStepGenerators; }

StepGenerator::StepGenerator(Interp& creator, SuspendedCall call)
    : Generator(call.fn->name), origin_(creator), call_(std::move(call)) {
  g_liveStepGenerators++;
}

StepGenerator::~StepGenerator() { g_liveStepGenerators--; }

void StepGenerator::Traverse(Visitor& v) {
  call_.traverse(v);
  if (origin_.global) v.Visit(origin_.global.get());
  if (retVal_.IsHeap()) v.Visit(retVal_.obj());
  if (err_) err_->Traverse(v);
  // The frame and the position belong to the record, running or not.
  for (const Value& t : frame_.temps)
    if (t.IsHeap()) v.Visit(t.obj());
  for (const Value* x : {&frame_.ret, &frame_.value})
    if (x->IsHeap()) v.Visit(x->obj());
  traversePosition(v);
}

void StepGenerator::Clear() {
  if (running_) return;  // never garbage: Resume holds it
  done_ = true;
  release();
  call_.fn = nullptr;
  origin_.global = nullptr;
  Value r = std::exchange(retVal_, Value());
  std::optional<Error> e = std::move(err_);
  err_.reset();
}

Result<Resumed> StepGenerator::Resume(const Value& send, const Value& exc) {
  if (running_) return RaiseNew("ValueError", "generator already executing");
  if (done_) {
    if (!exc.IsNone()) return Error::Raised(exc);
    if (err_) return *err_;
    return Resumed{};
  }
  if (!started_ && !exc.IsNone()) return end(Error::Raised(exc));  // the body never starts
  if (BodyEntry::TooDeep() || StackExhausted()) return RecursionLimit();
  if (!started_) {
    // A value sent to a generator that has not started is dropped.
    started_ = true;
    interp_ = origin_.makeInterp(*call_.fn);
    locals_ = interp_->localsHook();
    call_.enter(frame_);
    interp_->curFrame = &frame_;
  }
  Ref<StepGenerator> keep(this);
  running_ = true;
  Result<Resumed> r = Resumed{};
  {
    BodyEntry entry(*interp_, locals_);
    r = step(*interp_, frame_, send, exc);
  }
  running_ = false;
  if (r.is_error()) return end(BodyError(*interp_, r.take_error()));
  if (!r.value().more) {
    done_ = true;
    release();
  }
  return r;
}

Status StepGenerator::Close() {
  if (running_) return RaiseNew("ValueError", "generator already executing");
  if (!done_) {
    // GeneratorExit at the paused yield leaves the body as it is: a clean end.
    done_ = true;
    release();
  }
  return Ok();
}

Result<Resumed> StepGenerator::end(Error err) {
  done_ = true;
  release();
  err_ = err;
  return err;
}

void StepGenerator::release() {
  dropPosition();
  std::vector<Value> temps = std::move(frame_.temps);
  frame_.temps.clear();
  Value ret = std::exchange(frame_.ret, Value()), value = std::exchange(frame_.value, Value());
  frame_.slots = nullptr;
  call_.clear();
  locals_ = nullptr;
  interp_.reset();
}

}  // namespace eval
