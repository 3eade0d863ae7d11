// Coroutines, await and async generators.
#include "eval/generator.h"

#include "object/functions/builtinmethod.h"
#include "object/classes/class.h"
#include "object/exceptions/exc.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/exceptions/raise.h"
#include "object/text/str.h"

namespace eval {

using namespace object;

// --- ScriptCoroutine ---------------------------------------------------------

ScriptCoroutine::ScriptCoroutine(Interp& creator, SuspendedCall call)
    : Coroutine(call.fn->name), origin_(std::in_place, creator), call_(std::move(call)) {}

ScriptCoroutine::ScriptCoroutine(std::string name, AsyncStep step)
    : Coroutine(std::move(name)), step_(std::move(step)) {}

void ScriptCoroutine::Traverse(Visitor& v) {
  call_.traverse(v);
  if (origin_ && origin_->global) v.Visit(origin_->global.get());
  if (step_) {
    if (step_->gen) v.Visit(step_->gen.get());
    for (const Value* x : {&step_->send, &step_->exc})
      if (x->IsHeap()) v.Visit(x->obj());
    for (const Value& x : step_->args)
      if (x.IsHeap()) v.Visit(x.obj());
  }
  if (result_.IsHeap()) v.Visit(result_.obj());
  if (err_) err_->Traverse(v);
}

void ScriptCoroutine::Clear() {
  if (running_) return;  // never garbage: Drive holds it
  done_ = true;
  std::optional<AsyncStep> step = std::move(step_);
  step_.reset();
  SuspendedCall call = std::move(call_);
  call_.fn = nullptr;
  call_.nslots = 0;
  origin_.reset();
  Value r = std::exchange(result_, Value());
  std::optional<Error> e = std::move(err_);
  err_.reset();
}

Result<Value> ScriptCoroutine::Drive() {
  if (!done_) {
    done_ = true;
    running_ = true;
    Ref<ScriptCoroutine> keep(this);
    auto r = step_ ? runStep() : call_.fn ? runBody() : Result<Value>(Value());
    running_ = false;
    step_.reset();
    call_.clear();
    call_.fn = nullptr;
    origin_.reset();
    if (r.is_error()) err_ = r.take_error();
    else result_ = r.take_value();
  } else if (running_) {
    // Awaited from inside its own body: it has no outcome to give yet.
    return Err("RuntimeError", "coroutine is being awaited already");
  }
  if (err_) return *err_;
  return result_;
}

void ScriptCoroutine::Close() {
  if (done_) return;
  done_ = true;
  step_.reset();
  call_.clear();
  call_.fn = nullptr;
  origin_.reset();
  result_ = Value();
}

// The body runs here, on the driving stack, as a call nested in the driver.
Result<Value> ScriptCoroutine::runBody() {
  if (BodyEntry::TooDeep() || StackExhausted()) return RecursionLimit();
  std::unique_ptr<Interp> in = origin_->makeInterp(*call_.fn);
  object::Hook<Value()> locals = in->localsHook();
  BodyEntry entry(*in, locals);
  Frame f;
  call_.enter(f);
  in->curFrame = &f;
  auto r = in->execBlock(call_.code()->def->Body, f);
  if (r.is_error()) return in->recordFrame(r.take_error());
  if (r.value() == Ctl::Return) return std::move(f.ret);
  return Value();
}

namespace {

Error stopAsyncIteration() {
  Ref<Instance> stop = NewExc("StopAsyncIteration", "");
  SetExcArgs(stop.get(), {});
  return Error::Raised(Value(stop));
}

}  // namespace

// One step of an async generator: the yielded value, or StopAsyncIteration
// at the end; athrow's exception is built here, so a missing or unfit
// argument fails at the await, not at the call.
Result<Value> ScriptCoroutine::runStep() {
  AsyncStep& s = *step_;
  Ref<FiberGenerator> g = s.gen;
  if (s.op == AsyncStep::Op::Close) {
    TRY(g->Close());
    return Value();
  }
  Value exc = s.exc;
  if (s.op == AsyncStep::Op::Throw) {
    if (s.args.empty()) return RaiseNew("TypeError", "athrow() missing argument");
    exc = TRY(excFromThrow(s.args));
  }
  Resumed r = TRY(g->Resume(s.send, exc));
  if (!r.more) return stopAsyncIteration();
  return std::move(r.value);
}

// --- await -------------------------------------------------------------------

namespace {

// Drains a generator: what it yields is dropped; its return value, or the
// last yielded value when it returned None, is the result.
Result<Value> drain(Generator* g) {
  Value last;
  while (true) {
    Resumed r = TRY(g->Resume(Value(), Value()));
    if (!r.more) break;
    last = std::move(r.value);
  }
  Value ret = g->StopValue();
  return ret.IsNone() ? last : ret;
}

}  // namespace

Result<Value> AwaitValue(const Value& x) {
  Value cur = x;
  while (true) {
    if (auto* c = cur.dyn<ScriptCoroutine>()) return c->Drive();
    if (auto* g = cur.dyn<Generator>()) return drain(g);
    // Anything else: its __await__, called and awaited in turn; a value
    // without one is its own result.
    auto* inst = cur.dyn<Instance>();
    const Value* aw = inst ? ClassLookup(inst->cls(), "__await__") : nullptr;
    if (aw == nullptr || !hooks().call) return cur;
    Value fn = *aw;
    Value args[1] = {cur};
    cur = TRY(hooks().call(fn, args));
  }
}

Result<Value> Interp::evalAwait(const ast::Await* a, Frame& f) { return AwaitValue(TRY(eval(a->Value, f))); }

// --- ScriptAsyncGenerator -----------------------------------------------------

ScriptAsyncGenerator::ScriptAsyncGenerator(Ref<FiberGenerator> gen)
    : AsyncGenerator(gen->name), gen_(std::move(gen)) {}

void ScriptAsyncGenerator::Traverse(Visitor& v) { v.Visit(gen_.get()); }

// A coroutine that resumes the generator once (or throws into it) when
// driven: the yielded value, or StopAsyncIteration at the end.
Value ScriptAsyncGenerator::step(std::string suffix, Value send, Value exc) {
  return Value(New<ScriptCoroutine>(name + suffix, AsyncStep{AsyncStep::Op::Send, gen_, std::move(send), std::move(exc), {}}));
}

Value ScriptAsyncGenerator::ANext() { return step(".__anext__", Value(), Value()); }
Value ScriptAsyncGenerator::ASend(Value v) { return step(".asend", std::move(v), Value()); }

Value ScriptAsyncGenerator::AClose() {
  return Value(New<ScriptCoroutine>(name + ".aclose", AsyncStep{AsyncStep::Op::Close, gen_, Value(), Value(), {}}));
}

Value ScriptAsyncGenerator::AThrow(std::vector<Value> args) {
  return Value(New<ScriptCoroutine>(name + ".athrow", AsyncStep{AsyncStep::Op::Throw, gen_, Value(), Value(), std::move(args)}));
}

}  // namespace eval
