// Stackful fibers for generator bodies.
//
// A generator body runs on a fiber (Boost.Context) on the interpreter's own
// thread and strictly alternates with whoever resumes it: Resume switches
// into the body until it calls Suspend or ends. Reference counts therefore
// stay single-threaded and the hooks race-free.
//
// Stacks come from a process-wide pool of mappings, each with a guard page
// below it, reserved large and committed lazily by the kernel, so a
// suspended body costs the few pages it touched. A body's depth is bounded
// twice: script calls count on the interpreter's call depth across fibers
// (a resumption counts as one call), and StackExhausted, checked at every
// script call, turns a fiber stack that is nearly used up into a
// RecursionError before the guard page could be reached. A stack whose body
// went deep gives its pages back to the kernel when it returns to the pool.
//
// Abandon unwinds a suspended body with Boost's forced unwind: C++
// destructors run (the frames' references are released), no script code
// does. The generator record uses it only as a last resort (it first lets
// the body unwind by an error, which is much cheaper than an exception);
// the code between a fiber's entry and a Suspend must still let the forced
// unwind pass: no noexcept frames, no catch (...) that swallows it.
#pragma once

#include <cstddef>
#include <functional>

#include <boost/context/fiber.hpp>

#include "object/core/stackroom.h"

namespace eval {

// Reserved size of one fiber stack, and the part kept free for the native
// code and nested expressions of the innermost script frame.
inline constexpr size_t kFiberStackBytes = size_t(32) << 20;
inline constexpr size_t kFiberStackMargin = size_t(4) << 20;

// Where the running fiber's stack counts as exhausted (null on the
// interpreter's own thread stack, which has its own reserve), and
// the mark below which a stack counts as deep when it is given back.
struct StackBounds {
  char* limit = nullptr;
  char* deepMark = nullptr;
  bool deep = false;
};
extern StackBounds g_stack;

// Whether the running fiber's stack, or the thread's own stack outside a
// fiber, is nearly used up.
inline bool StackExhausted() {
  if (g_stack.limit == nullptr) return object::ThreadStackLow();
  char* sp = static_cast<char*>(__builtin_frame_address(0));
  if (sp < g_stack.deepMark) g_stack.deep = true;
  return sp < g_stack.limit;
}

class Fiber {
 public:
  Fiber() = default;
  Fiber(const Fiber&) = delete;
  Fiber& operator=(const Fiber&) = delete;
  ~Fiber() { Abandon(); }

  // Takes a stack for body; false when none can be mapped. The body runs
  // at the first Resume. body must not throw (other than the forced unwind
  // passing through it).
  bool Start(std::function<void()> body);
  // From the resumer: runs the body until it suspends or ends.
  void Resume();
  // From the body: hands control back to the resumer.
  void Suspend();
  // Whether a body is started and has not ended.
  bool live() const { return bool(body_); }
  // Unwinds a suspended body and gives its stack back.
  void Abandon();

  // Live fibers in the process (started, not ended); for tests.
  static size_t LiveCount();

 private:
  void releaseStack();

  boost::context::fiber body_;    // held by the resumer: continues the body
  boost::context::fiber caller_;  // held by the body: continues the resumer
  std::function<void()> fn_;
  char* lo_ = nullptr;  // usable stack [lo_, hi_)
  char* hi_ = nullptr;
  StackBounds bounds_;
};

}  // namespace eval
