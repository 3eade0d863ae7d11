// The body of a script call over bound slots: the depth limits, the frame,
// the body, the way back.
//
// Interp::RunFunction runs it out of line for every caller; the compiled
// call site of plain positionals, where most script calls start, has it
// inline, so the usual call pays for one C++ frame instead of two.
#pragma once

#include "eval/compiled.h"
#include "eval/fiber.h"
#include "eval/interp.h"
#include "object/functions/function.h"

namespace eval {

// Script calls of every interpreter on this thread.
inline thread_local int tNativeDepth = 0;

// Restores the caller's frame state and the depth counts when a call ends,
// also when an internal fault unwinds through it, so the engine stays
// usable after the fault is reported.
struct CallBookkeeping {
  explicit CallBookkeeping(Interp& in) : in(in), line(in.curLine), pos(in.pos), frame(in.curFrame) {}
  ~CallBookkeeping() {
    in.curFrame = frame;
    in.callDepth--;
    tNativeDepth--;
    in.curLine = line;
    in.pos = pos;
  }
  Interp& in;
  int line;
  FramePos* pos;
  Frame* frame;
};

[[gnu::always_inline]] inline Result<Value> Interp::runFunctionBody(object::Function* fn, Value* slots, size_t na) {
  auto* code = static_cast<const Code*>(fn->body.get());
  if (callDepth >= kMaxCallDepth || tNativeDepth >= kMaxNativeDepth || StackExhausted()) [[unlikely]]
    return RecursionLimit();
  Frame f;
  f.slots = slots;
  f.code = code;
  f.closure = fn->env.get();
  f.walrus = fn->walrusEnv.get();
  object::Ref<object::Env> cells;
  if (code->Scope().hasCells) {
    cells = NewCellEnv(*code, *fn, slots);
    f.env = cells.get();
  }

  // The method context reads the first parameter's slot (as super() reads
  // the first local).
  MethodScope method(*this, *fn, object::Args(slots, na));
  FramePos here{nullptr, int(fn->firstLine), ++frameSeq, fn->name};
  CallBookkeeping restore(*this);
  callDepth++;
  tNativeDepth++;
  pos = &here;
  curFrame = &f;
  // The body runs compiled, made at the code's first call.
  if (code->compiled == nullptr) [[unlikely]]
    code->compiled = CompileBody(*code);
  const CompiledBody& body = *code->compiled;
  if (body.lambda != nullptr) {
    // A lambda's body is no statement: a native loop calling one (a sort's
    // key) counts toward the run bound through its calls.
    if (auto t = object::BoundTick(); t.is_error()) [[unlikely]]
      return recordFrame(t.take_error());
    Result<Value> v = RunExpr(body.lambda, *this, f);
    if (v.is_error()) [[unlikely]]
      return recordFrame(v.take_error());
    return v;
  }
  // An error parked by a caller's statement that is still unwinding (a
  // destructor can run script code) stays where it is.
  if (parked.has_value()) [[unlikely]]
    return runKeepingParked(body, f);
  // RunBlock's loop, written here: the compiler would not inline it again.
  Flow r = Flow::Normal;
  for (uint32_t i = 0; i < body.body.n && r == Flow::Normal; i++) {
    const CStmt* s = body.body.items[i];
    r = s->run(s, *this, f);
  }
  if (r == Flow::Return) return std::move(f.ret);
  if (r == Flow::Error) return recordFrame(TakeParked(*this));
  return Value();
}

}  // namespace eval
