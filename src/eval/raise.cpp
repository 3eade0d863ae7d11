// The raise statement and the exception bookkeeping of try statements:
// implicit chaining when an error leaves a handler or a finally block, and
// the traceback entry an error gets when it leaves a frame.
#include "eval/raise.h"

#include "eval/generator.h"
#include "eval/interp.h"
#include "object/exceptions/exc.h"
#include "object/classes/instance.h"
#include "object/exceptions/raise.h"
#include "object/namespaces/intern.h"
#include "object/text/str.h"
#include "object/exceptions/traceback.h"

namespace eval {

using namespace object;

Result<Value> RaiseCause(const Value& cause) {
  Value c = TRY(EnsureExcInstance(cause));
  // A cause is an exception or None: `raise X from 5` is a mistake.
  if (!c.IsNone() && !IsExceptionInstance(c)) return RaiseNew("TypeError", "exception causes must derive from BaseException");
  return c;
}

Error RaiseEvaluated(Interp& in, Value exc, bool hasCause, Value cause) {
  const bool wasClass = exc.Is(Kind::Class);
  Result<Value> made = EnsureExcInstance(exc);
  if (made.is_error()) return made.take_error();
  exc = made.take_value();
  // A class whose construction yields no exception (a __new__ returning
  // something else) cannot be raised; it is not called a second time.
  if (wasClass && !IsExceptionInstance(exc)) return RaiseNew("TypeError", "exceptions must derive from BaseException");
  if (auto* inst = exc.dyn<Instance>(); inst != nullptr && IsExceptionInstance(exc)) {
    static const Ref<Str> context = Intern("__context__"), causeName = Intern("__cause__"),
                          suppress = Intern("__suppress_context__");
    // The raise replaces an earlier context, unless exc is on the chain
    // that starts at the handled exception (that would close a cycle).
    if (!in.curExc.IsNone() && in.curExc.obj() != exc.obj() && !OnContextChain(in.curExc, exc.obj()))
      inst->SetField(context, in.curExc);
    if (hasCause) {
      inst->SetField(causeName, cause);
      inst->SetField(suppress, Value::Bool(true));
    }
  }
  return object::Raise(exc);
}

Result<Ctl> Interp::execRaise(const ast::Raise* r, Frame& f) {
  Value cause;
  if (r->Cause != nullptr) cause = TRY(RaiseCause(TRY(eval(r->Cause, f))));
  if (r->Exc == nullptr) {
    if (curExc.IsNone()) return Err("RuntimeError", "No active exception to re-raise");
    return object::Raise(curExc);
  }
  // The cause runs first, so it stays visible to the collector while a
  // yield in the exception pauses the body.
  FiberGenerator::StackRoot keepCause(r->pauses ? f.gen : nullptr, &cause);
  Value exc = TRY(eval(r->Exc, f));
  return RaiseEvaluated(*this, std::move(exc), r->Cause != nullptr, std::move(cause));
}

Error Interp::chainTo(Error err, const Value& handled) {
  Value exc = AsException(err);
  if (!SetImplicitContext(exc, handled)) return err;
  // Travels on as the instance that now carries its context; a text error
  // keeps its first text for display.
  return Error::Raised(exc, err.text());
}

object::Value FrameCodeCache::Get(const Env& g, std::string_view name) {
  // Only globals that end the chain are cached: an outer namespace could
  // gain a `__file__` without moving this one's stamp.
  const bool cacheable = g.parent == nullptr;
  if (cacheable && stamp_ == g.KeyStamp() && name == name_) {
    if (place_ == nullptr) return code_;
    if (place_->Identical(file_)) return code_;
  }
  const Value* place = g.Get("__file__");
  std::string_view fileName;
  if (place != nullptr)
    if (auto* s = place->dyn<Str>()) fileName = s->view();
  Value code = SharedCodeObject(fileName, name);
  if (cacheable) {
    stamp_ = g.KeyStamp();
    place_ = place;
    file_ = place != nullptr ? *place : Value();
    name_.assign(name);
    code_ = code;
  }
  return code;
}

Error Interp::recordFrame(Error err) {
  if (IsBreakpoint(err)) return err;
  Value exc = AsException(err);
  // The code object names the file of the module that defined the running
  // code, which for a function imported from elsewhere is not this
  // interpreter's.
  const Env* g = curFrame != nullptr ? globalsOf(*curFrame) : global.get();
  FrameCodeCache& cache = curFrame != nullptr && curFrame->code != nullptr ? curFrame->code->frameCode : moduleCode;
  Value code = cache.Get(*g, pos->name.empty() ? std::string_view("<module>") : pos->name);
  int line, col, endCol;
  framePosition(line, col, endCol);
  PushTracebackCode(exc, std::move(code), line, col, endCol, pos->id, col < endCol);
  if (err.is_raised()) return err;
  return Error::Raised(exc, err.text());
}

}  // namespace eval
