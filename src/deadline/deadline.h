// The run bound's deadline as native code sees it: the one "has the time
// run out?" test of every kernel, solver and wait that can run long without
// a statement (array kernels, sorts, the chemistry solvers, compression,
// sleeps).
//
// The run bound itself (object/core/bound.h) lives above the libraries that
// know nothing of script values (the array core, the chemistry solvers);
// this header has no dependency, so every layer can ask it. The bound
// mirrors its deadline here whenever a scope opens or closes. Kernels may
// run on worker threads, so the deadline is an atomic read relaxed.
//
// A kernel that finds the deadline passed stops early; its binding then
// reports the bound's own failure (object::BoundAfterKernel) and drops the
// partial result, and every later statement fails the same way, so the
// stop cannot be swallowed.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace deadline {

namespace internal {
inline std::atomic<int64_t> gAtNs{0};  // steady clock; 0: no deadline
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

// Set by the run bound only.
inline void Set(int64_t at_ns) { internal::gAtNs.store(at_ns, std::memory_order_relaxed); }

}  // namespace deadline
