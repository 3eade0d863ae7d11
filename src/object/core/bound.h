// The run bound: a wall-time deadline and a step budget over the script
// code that runs, whichever interpreter runs it (generator bodies and
// module bodies included). It is process-wide, like the engine lock: one
// script runs at a time, on the script thread, while the host that opened
// the scope waits on another.
//
// A host opens a BoundScope around a piece of work: a tool call of the
// server, a macro run. Statements tick the bound (BoundTick, one decrement
// on the hot path); every kBoundEvery statements the clock and the budget
// are checked. Once a bound is exceeded it stays exceeded: every later
// statement and poll of that scope fails again, so a script's own
// `except` cannot swallow the stop and carry on. Closing the scope restores
// the enclosing bound, whose deadline moves on by the time the inner scope
// took (each bound covers its own work), and whose steps do not count the
// inner scope's.
//
// Native loops that can run long without a statement (a builtin summing a
// huge range) call BoundPoll every so often.
//
// The countdown is the statements' only per-statement check: an
// interpreter's own step limit is a bound of its run, and queued weak
// reference callbacks bring the next check forward (BoundCheckSoon), so a
// statement's prologue pays one decrement for all three.
#pragma once

#include <cstdint>
#include <string>

#include "deadline/deadline.h"
#include "object/core/result.h"

namespace object {

inline constexpr int64_t kBoundEvery = 4096;

struct BoundState {
  // Statements until the next check; never runs out when nothing is bound.
  int64_t countdown = INT64_MAX;
  int64_t deadline_ns = 0;  // steady clock; 0: no deadline
  int64_t max_steps = 0;    // 0: no budget
  int64_t steps = 0;        // counted at each check
  int64_t last_countdown = INT64_MAX;  // the countdown the last check set
  bool hit = false;
};

// Constant-initialised, so a tick reads it without an initialisation guard.
inline constinit BoundState gBound{};

// The slow path of a tick: the clock and the budget.
[[gnu::cold]] Status BoundCheck();

// Makes the next tick take the slow path, the steps it counts unchanged.
inline void BoundCheckSoon() {
  BoundState& b = gBound;
  b.last_countdown -= b.countdown;
  b.countdown = 0;
}

// One statement's worth of the bound.
inline Status BoundTick() {
  if (--gBound.countdown < 0) [[unlikely]]
    return BoundCheck();
  return Ok();
}

// For native loops: counts `units` statements' worth at once.
inline Status BoundPoll(int64_t units = 1) {
  BoundState& b = gBound;
  b.countdown -= units;
  if (b.countdown < 0) [[unlikely]]
    return BoundCheck();
  return Ok();
}

// The clock and the budget checked now, whatever the countdown: for waits
// and native kernels that stop on the deadline (deadline/deadline.h), so
// they end with the bound's own failure.
inline Status BoundCheckNow() {
  BoundCheckSoon();
  return BoundCheck();
}

// After a native kernel that stops early once the deadline has passed
// (deadline/deadline.h): the bound's failure when it has, so a partial
// result is never taken for a whole one.
inline Status BoundAfterKernel() {
  if (deadline::Passed()) return BoundCheckNow();
  return Ok();
}

// `seconds` <= 0: no deadline; `steps` <= 0: no budget. `message` is the
// text of the TimeoutError raised when the deadline passes.
class BoundScope {
 public:
  BoundScope(double seconds, int64_t steps, std::string message);
  ~BoundScope();
  BoundScope(const BoundScope&) = delete;
  // Whether this scope's bound has stopped the work.
  bool exceeded() const { return gBound.hit; }
  BoundScope& operator=(const BoundScope&) = delete;

 private:
  BoundState saved_;
  std::string saved_message_;
  int64_t start_ns_;
};

}  // namespace object
