// The run bound's deadline as native code sees it: the one "has the time
// run out?" test of every kernel, solver and wait that can run long without
// a statement (array kernels, sorts, the chemistry solvers, compression,
// sleeps).
//
// The run bound itself (object/core/bound.h) lives above the libraries that
// know nothing of script values (the array core, the chemistry solvers);
// this header has no dependency, so every layer can ask it. The bound
// mirrors its deadline here whenever a scope opens or closes. Kernels may
// run on worker threads, so the deadline is an atomic read relaxed; the
// text is written only while no kernel runs (a scope opening or closing on
// the script thread).
//
// A kernel that finds the deadline passed ends with Text(), the bound's own
// failure ("TimeoutError: ..."), and leaves its outputs unwritten or
// discarded; the next statement of the script fails the same way, so the
// stop cannot be swallowed.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace deadline {

namespace internal {
inline std::atomic<int64_t> gAtNs{0};  // steady clock; 0: no deadline
inline std::string gText = "TimeoutError: the run's time bound was exceeded";
}  // namespace internal

inline int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The deadline in force (steady-clock nanoseconds), 0 when none.
inline int64_t AtNs() { return internal::gAtNs.load(std::memory_order_relaxed); }

// Whether the deadline in force has passed: one load, and a clock read
// only while a deadline is set.
inline bool Passed() {
  const int64_t at = AtNs();
  return at != 0 && NowNs() >= at;
}

// The failure text a stopped kernel gives, in the "Class: message" form.
inline const std::string& Text() { return internal::gText; }

// Set by the run bound only.
inline void Set(int64_t at_ns, std::string text) {
  internal::gText = std::move(text);
  internal::gAtNs.store(at_ns, std::memory_order_relaxed);
}

// A countdown for one loop: Stop(units) reads the clock once per kEvery
// units of work (elements, comparisons, iterations), so the test costs a
// subtraction per round.
class Poll {
 public:
  static constexpr int64_t kEvery = 1 << 14;
  bool Stop(int64_t units = 1) {
    if ((left_ -= units) > 0) [[likely]]
      return false;
    left_ = kEvery;
    return Passed();
  }

 private:
  int64_t left_ = kEvery;
};

}  // namespace deadline
