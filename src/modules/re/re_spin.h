// A spin flag for the re module's small shared tables (the subject cache,
// a pattern's capture memo).
//
// Each is held for a few dozen instructions per search, where a mutex's
// lock and unlock cost more than the work they guard; two threads searching
// at once are rare (the server runs one script per call), so the loser
// yields rather than sleeps.
#pragma once

#include <atomic>
#include <thread>

namespace builtins::re {

class SpinGuard {
 public:
  explicit SpinGuard(std::atomic_flag& f) : f_(f) {
    while (f_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  ~SpinGuard() { f_.clear(std::memory_order_release); }
  SpinGuard(const SpinGuard&) = delete;
  SpinGuard& operator=(const SpinGuard&) = delete;

 private:
  std::atomic_flag& f_;
};

}  // namespace builtins::re
