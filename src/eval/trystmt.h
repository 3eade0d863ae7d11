// The try statement, shared by the tree walker (exec.cpp) and compiled
// bodies (compile_stmt.cpp), so both run the same rules: the error's frame
// entry, handler matching in order, the handled exception while a handler
// runs, implicit chaining, the else block, and the finally block with the
// pending outcome.
//
// The blocks are a policy object:
//   Result<Ctl> Body(), Orelse(), Final()    runs that block;
//   Result<Ctl> Handler(size_t i)             runs handler i's body;
//   Result<Value> HandlerType(size_t i)       evaluates handler i's type;
//   void Bind(size_t i, const Value& exc)     binds handler i's name.
#pragma once

#include <new>
#include <type_traits>

#include "eval/generator.h"
#include "eval/interp.h"
#include "object/exceptions/exc.h"
#include "object/exceptions/raise.h"

namespace eval {

template <class Blocks>
Result<Ctl> FinishTry(Interp& in, Frame& f, const ast::Try* t, Blocks& blocks, Result<Ctl> pending);

// Runs a try statement's body (f gives a Result<Ctl> or a Flow): an
// allocation that failed in it (std::bad_alloc: a container that could not
// grow, the server's heap bound) ends the body with MemoryError raised
// there, so the statement's handlers and finally clause see it as any
// other error. The frames between are unwound by their destructors.
template <class F>
auto CatchingAllocFailure(Interp& in, F&& body) -> decltype(body()) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    if constexpr (std::is_same_v<decltype(body()), Flow>) {
      return Park(in, object::RaiseBare("MemoryError"));
    } else {
      (void)in;
      return object::RaiseBare("MemoryError");
    }
  }
}

template <class Blocks>
Result<Ctl> RunTry(Interp& in, Frame& f, const ast::Try* t, Blocks& blocks) {
  return FinishTry(in, f, t, blocks, blocks.Body());
}

// The rest of the statement once its body has ended with `pending`.
template <class Blocks>
Result<Ctl> FinishTry(Interp& in, Frame& f, const ast::Try* t, Blocks& blocks, Result<Ctl> pending) {
  using object::Value;
  if (pending.is_error() && IsBreakpoint(pending.error())) return pending;
  if (pending.is_error() && Interp::IsAbandoned(pending.error())) return pending;  // no handler, no finally
  // What the handlers and the finally clause run with stays visible to the
  // collector while a yield in them pauses the body.
  FiberGenerator* held = t->pauses ? f.gen : nullptr;
  FiberGenerator::StackRoot keepPending(held, &pending);
  if (pending.is_error()) {
    pending = in.recordFrame(pending.take_error());
    Value exc = object::AsException(pending.error());
    FiberGenerator::StackRoot keepExc(held, &exc);
    for (size_t i = 0; i < t->Handlers.size; i++) {
      const ast::ExceptHandler& h = t->Handlers[i];
      bool match = true;
      if (h.Type) {
        // An error while matching happens while exc is being handled:
        // exc becomes its context.
        auto ty = blocks.HandlerType(i);
        if (ty.is_error()) {
          pending = IsBreakpoint(ty.error()) ? ty.take_error() : in.chainTo(ty.take_error(), exc);
          break;
        }
        auto m = object::ExcMatches(exc, ty.value());
        if (m.is_error()) {
          pending = in.chainTo(m.take_error(), exc);
          break;
        }
        match = m.value();
      }
      if (!match) continue;
      if (!h.Name.empty()) blocks.Bind(i, exc);
      Value saved = in.curExc;
      FiberGenerator::StackRoot keepSaved(held, &saved);
      in.curExc = exc;
      pending = blocks.Handler(i);
      if (pending.is_error() && !IsBreakpoint(pending.error())) pending = in.chainTo(pending.take_error(), exc);
      in.curExc = saved;
      break;
    }
  } else if (pending.value() == Ctl::Normal && t->Orelse.size != 0) {
    pending = blocks.Orelse();
  }
  if (pending.is_error() && Interp::IsAbandoned(pending.error())) return pending;
  if (t->Final.size != 0) {
    Value saved = in.curExc;
    FiberGenerator::StackRoot keepSaved(held, &saved);
    if (pending.is_error() && !IsBreakpoint(pending.error())) in.curExc = object::AsException(pending.error());
    auto fin = blocks.Final();
    if (fin.is_error() && !IsBreakpoint(fin.error()) && !in.curExc.IsNone()) fin = in.chainTo(fin.take_error(), in.curExc);
    in.curExc = saved;
    if (fin.is_error() || fin.value() != Ctl::Normal) return fin;
  }
  return pending;
}

}  // namespace eval
