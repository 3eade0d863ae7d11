// Running the callbacks of weak references whose referents died.
//
// Records die inside arbitrary C++ code, so the core only queues the
// callbacks (object/core/weakref.h); the evaluator runs them where script code
// may run: at the prologue of the next statement, and when a script run
// ends. A callback that raises is reported on standard error as an
// ignored exception and the program goes on.
#pragma once

#include "object/core/weakref.h"

namespace eval {

// Runs the queued callbacks (and any they queue) unless they are already
// being run further up the stack.
void RunWeakCallbacks();

// The statements' check: one load while nothing waits.
inline void WeakCallbackPoint() {
  if (object::internal::weak_callbacks_pending) [[unlikely]]
    RunWeakCallbacks();
}

}  // namespace eval
