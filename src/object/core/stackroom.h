// Room left on the running thread's own native stack.
//
// Recursion through native frames (nested comparisons, hashes, copies,
// script calls) is bounded by counting levels, but a level's frames are
// as big as the build makes them: sanitizers and low optimisation make
// them several times bigger. ThreadStackLow measures instead: it is true
// once the frame that asks sits within the reserve at the bottom of its
// thread's stack, so a bound that checks it ends in RecursionError before
// the guard page whatever the frame size. On a stack that is not the
// thread's own (a generator's fiber, which the evaluator bounds with its
// own reserve) it answers false.
#pragma once

#include <pthread.h>

#include <algorithm>
#include <cstddef>

namespace object {

namespace stackroom {

struct Window {
  char* lo = nullptr;     // lowest address of the thread's stack
  char* floor = nullptr;  // below this the stack counts as low
  bool measured = false;
};
// Zero until the thread's first ask measures it.
inline thread_local constinit Window t_window;

// The reserve kept for the frames between two checks and for what the
// innermost level still calls (formatting an error, a sanitizer's report):
// a quarter of the stack, at least 256 KiB and at most 4 MiB.
inline size_t ReserveFor(size_t size) { return std::clamp(size / 4, size_t(256) << 10, size_t(4) << 20); }

[[gnu::noinline]] inline void Measure(Window& w) {
  w.measured = true;
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
  void* addr = nullptr;
  size_t size = 0;
  if (pthread_attr_getstack(&attr, &addr, &size) == 0 && addr != nullptr && size > ReserveFor(size)) {
    w.lo = static_cast<char*>(addr);
    w.floor = w.lo + ReserveFor(size);
  }
  pthread_attr_destroy(&attr);
}

}  // namespace stackroom

inline bool ThreadStackLow() {
  stackroom::Window& w = stackroom::t_window;
  if (!w.measured) [[unlikely]]
    stackroom::Measure(w);
  char* sp = static_cast<char*>(__builtin_frame_address(0));
  return sp < w.floor && sp >= w.lo;
}

}  // namespace object
