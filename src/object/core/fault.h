// Internal faults at the engine boundary.
//
// Script exceptions never travel as C++ exceptions, so a C++ exception that
// reaches the boundary of a script run or host call is a fault of the
// implementation (a failed MUST, a library that threw, memory exhaustion).
// The boundary turns it into the script-visible error
// "RuntimeError: internal interpreter error: ..." instead of ending the
// process; an allocation that failed (std::bad_alloc) becomes MemoryError.
// Try statements catch it too (eval/trystmt.h), so a script's handler sees
// it.
#pragma once

#include <exception>
#include <new>
#include <string>

#include "object/core/result.h"
#include "object/exceptions/raise.h"

namespace object {

// Runs f (returning a Result or Status) and converts an escaping C++
// exception into the internal-fault error.
template <class F>
auto GuardInternalFaults(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    // Memory exhausted (or the server's heap bound reached): the script's
    // own error, as every allocation failure is.
    return RaiseBare("MemoryError");
  } catch (const std::exception& e) {
    return Err("RuntimeError", std::string("internal interpreter error: ") + e.what());
  } catch (...) {
    return Err("RuntimeError", "internal interpreter error: unknown fault");
  }
}

}  // namespace object
