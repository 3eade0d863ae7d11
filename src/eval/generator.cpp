// Generators: the suspended call, the fiber-backed record and the
// evaluator's yield, yield from and generator expressions.
#include "eval/generator.h"

#include <exception>
#include <new>

#include "eval/compiled.h"
#include "eval/stepgen.h"
#include "object/functions/args.h"
#include "object/operators/equality.h"
#include "object/exceptions/exc.h"
#include "object/exceptions/handled.h"
#include "object/exceptions/raise.h"
#include "object/iteration/iter.h"
#include "object/containers/tuple.h"

namespace eval {

using namespace object;

namespace {

// Whether an error carries an exception instance of exactly this class.
bool raisedExactly(const Error& err, const char* cls) {
  if (!err.is_raised()) return false;
  auto* inst = err.exc().dyn<Instance>();
  return inst != nullptr && inst->cls() == FindExceptionClass(cls);
}

// "RuntimeError: generator raised StopIteration", chained to the
// StopIteration that the body let out.
Error stopIterationEscaped(const Error& err) {
  Value stop = err.exc();
  Ref<Instance> rt = NewExc("RuntimeError", "generator raised StopIteration");
  rt->SetField("__cause__", stop);
  rt->SetField("__context__", stop);
  rt->SetField("__suppress_context__", Value::Bool(true));
  return Error::Raised(Value(rt));
}

}  // namespace

Result<SuspendedCall> BindSuspendedCall(Function* fn, Args args, Kwargs kwargs) {
  SuspendedCall c;
  c.fn = Ref<Function>(fn);
  const scope::FuncScope& sc = c.code()->Scope();
  c.nslots = sc.locals.size();
  c.slots = std::make_unique<Value[]>(c.nslots ? c.nslots : 1);
  for (size_t i = 0; i < c.nslots; i++) c.slots[i] = Value::Unbound();
  TRY(BindArgsToSlots(SignatureOf(*fn), args, kwargs, c.slots.get()));
  if (sc.hasCells) c.cells = NewCellEnv(*c.code(), *fn, c.slots.get());
  return c;
}

Error BodyError(Interp& body, Error err) {
  err = body.recordFrame(std::move(err));
  return raisedExactly(err, "StopIteration") ? stopIterationEscaped(err) : std::move(err);
}

// --- SuspendedCall and BodyState ---------------------------------------------

void SuspendedCall::enter(Frame& f) const {
  f.slots = slots.get();
  f.code = code();
  f.closure = fn->env.get();
  f.walrus = fn->walrusEnv.get();
  f.env = cells.get();
}

void SuspendedCall::traverse(Visitor& v) const {
  if (fn) v.Visit(fn.get());
  if (cells) v.Visit(cells.get());
  for (size_t i = 0; i < nslots; i++)
    if (slots[i].IsHeap()) v.Visit(slots[i].obj());
}

void SuspendedCall::clear() {
  slots.reset();
  nslots = 0;
  cells = nullptr;
}

std::unique_ptr<Interp> BodyOrigin::makeInterp(const Function& fn) const {
  auto in = std::make_unique<Interp>(*out, global);
  in->program = program;
  in->file = file;
  in->pos->id = ++in->frameSeq;
  in->pos->name = fn.name;  // the Function outlives its body's interpreter
  in->curLine = in->pos->line = int(fn.firstLine);
  return in;
}

namespace {
Interp* g_innermostBody = nullptr;
// Read at every resumption: the table itself, not its accessor.
object::Hooks& g_hooks = hooks();
}  // namespace

object::Hook<Value()> Interp::localsHook() {
  return {[](void* in) { return static_cast<Interp*>(in)->localsDict(); }, this};
}

bool BodyEntry::TooDeep() { return g_innermostBody && g_innermostBody->callDepth >= kMaxCallDepth; }

BodyEntry::BodyEntry(Interp& body, object::Hook<Value()>& locals) : prev_(g_innermostBody), locals_(locals) {
  body.callDepth = (prev_ ? prev_->callDepth : 0) + 1;
  g_innermostBody = &body;
  g_hooks.namespace_dict.swap(locals_);  // the member swap: no moves through a temporary
}

BodyEntry::~BodyEntry() {
  g_hooks.namespace_dict.swap(locals_);
  g_innermostBody = prev_;
}

// --- FiberGenerator ----------------------------------------------------------

namespace {
// Not a name a script can raise: no class of this name exists.
constexpr std::string_view kAbandonedText = "<generator abandoned>";
}  // namespace

bool Interp::IsAbandoned(const Error& err) { return err.text() == kAbandonedText; }

namespace {
size_t g_liveGenerators = 0;
}  // namespace

size_t FiberGenerator::LiveCount() { return g_liveGenerators; }

FiberGenerator::FiberGenerator(Interp& creator, SuspendedCall call)
    : Generator(call.fn->name), origin_(creator), call_(std::move(call)) {
  g_liveGenerators++;
}

FiberGenerator::~FiberGenerator() {
  // The suspended frames go first: they point into the slots.
  abandon();
  g_liveGenerators--;
}

void FiberGenerator::Traverse(Visitor& v) {
  call_.traverse(v);
  if (origin_.global) v.Visit(origin_.global.get());
  for (const Value* x : {&retVal_, &inVal_, &inExc_, &outVal_, &handled_})
    if (x->IsHeap()) v.Visit(x->obj());
  if (err_) err_->Traverse(v);
  if (outErr_) outErr_->Traverse(v);
  // A paused body's stack: its frame's temporaries and result, and the
  // registered roots. A running body's are outside references to the
  // collector (the resumer holds the generator anyway).
  if (running_ || !fiber_.live()) return;
  if (frame_) {
    for (const Value& t : frame_->temps)
      if (t.IsHeap()) v.Visit(t.obj());
    for (const Value* x : {&frame_->ret, &frame_->value})
      if (x->IsHeap()) v.Visit(x->obj());
  }
  for (const Root& r : roots_) r.report(r.held, v);
}

void ReportHeld(const Value& x, Visitor& v) {
  if (x.IsHeap()) v.Visit(x.obj());
}
void ReportHeld(const Stepper& s, Visitor& v) { s.Traverse(v); }
void ReportHeld(const std::vector<Value>& xs, Visitor& v) {
  for (const Value& x : xs) ReportHeld(x, v);
}
void ReportHeld(const std::vector<Kwarg>& ks, Visitor& v) {
  // The names are interned strs: leaves, never part of a cycle.
  for (const Kwarg& k : ks) ReportHeld(k.value, v);
}
void ReportHeld(const SliceBounds& b, Visitor& v) {
  for (const Value* x : {&b.lo, &b.hi, &b.step}) ReportHeld(*x, v);
}
void ReportHeld(const Result<Ctl>& r, Visitor& v) {
  if (r.is_error()) r.error().Traverse(v);
}

void FiberGenerator::Clear() {
  if (running_) return;  // never garbage: Resume holds it
  done_ = true;
  release();
  call_.fn = nullptr;
  origin_.global = nullptr;
  for (Value* x : {&retVal_, &inVal_, &inExc_, &outVal_}) Value old = std::exchange(*x, Value());
  std::optional<Error> e = std::move(err_), o = std::move(outErr_);
  err_.reset();
  outErr_.reset();
}

// Ends a suspended body without running any more of its script code: its
// Yield fails with the abandon error, which passes every handler and
// finally clause on its way out. A body that yields all the same is
// unwound by force.
void FiberGenerator::abandon() {
  if (!fiber_.live()) return;
  abandoning_ = true;
  running_ = true;
  Value handled = HandledException();  // an except clause left on the way out restores its own
  fiber_.Resume();
  HandledException() = std::move(handled);
  running_ = false;
  fiber_.Abandon();
}

void FiberGenerator::release() {
  abandon();
  call_.clear();
  locals_ = nullptr;
  interp_.reset();
  handled_ = Value();
}

Result<Resumed> FiberGenerator::Resume(const Value& send, const Value& exc) {
  if (running_) return RaiseNew("ValueError", "generator already executing");
  if (done_) {
    if (!exc.IsNone()) return Error::Raised(exc);
    if (err_) return *err_;
    return Resumed{};
  }
  if (!started_ && !exc.IsNone()) {
    // Thrown into before it ever ran: the body never starts.
    done_ = true;
    err_ = Error::Raised(exc);
    release();
    return *err_;
  }
  if (BodyEntry::TooDeep()) return RecursionLimit();
  if (!started_) {
    interp_ = origin_.makeInterp(*call_.fn);
    locals_ = interp_->localsHook();
    // A value sent to a generator that has not started is dropped.
    if (!fiber_.Start([this] { runBody(); })) return Err("MemoryError", "cannot allocate a generator stack");
    started_ = true;
  } else {
    // Both are None after every hand-over: a plain next() writes nothing.
    if (!send.IsNone()) inVal_ = send;
    if (!exc.IsNone()) inExc_ = exc;
  }
  Ref<FiberGenerator> keep(this);
  running_ = true;
  {
    // The handled exception (sys.exc_info()) is one value for the process:
    // while the body runs it is the body's own when it is handling one,
    // else the resumer's; the resumer gets its own back afterwards.
    Value& handled = HandledException();
    Value resumers = std::move(handled);
    if (handled_.IsNone()) handled = resumers;
    else handled = std::move(handled_);
    BodyEntry entry(*interp_, locals_);
    fiber_.Resume();
    if (!(handled.IsNone() && resumers.IsNone()) && !Identity(handled, resumers)) handled_ = std::move(handled);
    handled = std::move(resumers);
  }
  running_ = false;
  if (!outDone_) return Resumed{std::exchange(outVal_, Value()), true};
  done_ = true;
  err_ = std::move(outErr_);
  outErr_.reset();
  release();
  if (err_) return *err_;
  return Resumed{};
}

Result<Value> FiberGenerator::Yield(Value v) {
  outVal_ = std::move(v);
  fiber_.Suspend();
  if (abandoning_) return Error::Text(std::string(kAbandonedText));
  if (!inExc_.IsNone()) return Error::Raised(std::exchange(inExc_, Value()));
  return std::exchange(inVal_, Value());
}

// Runs on the fiber. Nothing may escape it but the forced unwind of an
// abandoned body.
void FiberGenerator::runBody() {
  try {
    Frame f;
    call_.enter(f);
    f.gen = this;
    frame_ = &f;
    interp_->curFrame = &f;
    const Code* code = call_.code();
    // A generator lambda returns its body's value, as `return` would.
    Result<Ctl> r = Ctl::Normal;
    if (code->def) {
      // Compiled as a function body is, with the statements and expressions
      // a yield can pause handed to the tree walker (CompileBlock).
      if (code->compiled == nullptr) code->compiled = CompileBody(*code);
      Flow flow = RunBlock(code->compiled->body, *interp_, f);
      if (flow == Flow::Error) r = TakeParked(*interp_);
      else r = Ctl(uint8_t(flow));
    } else if (auto v = interp_->eval(code->lambda->Body, f); v.is_error()) {
      r = v.take_error();
    } else {
      f.ret = std::move(v.value());
      r = Ctl::Return;
    }
    if (r.is_error() && Interp::IsAbandoned(r.error())) {
      // dropped: nothing to report
    } else if (r.is_error()) {
      outErr_ = BodyError(*interp_, r.take_error());
    } else if (r.value() == Ctl::Return) {
      retVal_ = std::move(f.ret);
    }
    frame_ = nullptr;
  } catch (const boost::context::detail::forced_unwind&) {
    frame_ = nullptr;
    roots_.clear();
    throw;
  } catch (const std::bad_alloc&) {
    frame_ = nullptr;
    outErr_ = RaiseBare("MemoryError");
  } catch (const std::exception& e) {
    frame_ = nullptr;
    outErr_ = Err("RuntimeError", std::string("internal interpreter error: ") + e.what());
  }
  outDone_ = true;
}

Status FiberGenerator::Close() {
  if (done_) return Ok();
  if (!started_) {
    done_ = true;
    release();
    return Ok();
  }
  Ref<Instance> exit = NewExc("GeneratorExit", "");
  SetExcArgs(exit.get(), {});
  auto r = Resume(Value(), Value(exit));
  if (r.is_error()) {
    const Error& e = r.error();
    if (!raisedExactly(e, "GeneratorExit") && !raisedExactly(e, "StopIteration")) return r.take_error();
    // A clean close: the generator has ended, not failed.
    err_.reset();
    return Ok();
  }
  if (r.value().more) {
    // It yielded again: abandon the body where it stands.
    done_ = true;
    release();
    return RaiseNew("RuntimeError", "generator ignored GeneratorExit");
  }
  return Ok();
}

// --- calls of generator, coroutine and async-generator functions ---------------

Result<Value> Interp::makeSuspendedCall(Function* fn, Args args, Kwargs kwargs) {
  RegisterGeneratorMethods();
  SuspendedCall call = TRY(BindSuspendedCall(fn, args, kwargs));
  bool isGen = call.code()->isGen;
  if (!isGen) return Value(New<ScriptCoroutine>(*this, std::move(call)));
  if (call.code()->Walk()) return NewWalkGenerator(*this, std::move(call));
  auto gen = New<FiberGenerator>(*this, std::move(call));
  if (fn->isAsync) return Value(New<ScriptAsyncGenerator>(std::move(gen)));
  return Value(std::move(gen));
}

// --- yield, yield from, generator expressions -----------------------------------

Result<Value> Interp::evalYield(const ast::Yield* y, Frame& f) {
  if (f.gen == nullptr) return Err("SyntaxError", "'yield' outside function");
  Value v = y->Value ? TRY(eval(y->Value, f)) : Value();
  return f.gen->Yield(std::move(v));
}

Result<Value> Interp::evalYieldFrom(const ast::YieldFrom* y, Frame& f) {
  if (f.gen == nullptr) return Err("SyntaxError", "'yield' outside function");
  Value src = TRY(eval(y->Value, f));
  FiberGenerator::StackRoot keepSrc(f.gen, &src);
  if (auto* inner = src.dyn<Generator>()) {
    // Delegation: sent values and thrown exceptions go on to the inner
    // generator; its return value is the value of the expression.
    Value send, pending;
    while (true) {
      // Moved out, not copied: nothing the paused body does not report is
      // held across the yield.
      Resumed r = TRY(inner->Resume(std::exchange(send, Value()), std::exchange(pending, Value())));
      if (!r.more) return inner->StopValue();
      auto got = f.gen->Yield(std::move(r.value));
      if (got.is_error() && IsAbandoned(got.error())) return got.take_error();
      if (got.is_error()) pending = AsException(got.error());
      else send = got.take_value();
    }
  }
  Stepper next = TRY(Stepper::Open(src));
  FiberGenerator::StackRoot keepNext(f.gen, &next);
  while (true) {
    IterStep s = TRY(next.Next());
    if (!s.more) return Value();
    TRY(f.gen->Yield(std::move(s.value)));
  }
}

}  // namespace eval
