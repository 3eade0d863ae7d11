#include "object/core/bound.h"

#include <algorithm>
#include <chrono>

#include "deadline/deadline.h"
#include "object/core/weakref.h"

namespace object {
namespace {

std::string tMessage;  // the TimeoutError's text

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The statements until the next check.
void Rearm(BoundState& b) {
  int64_t n = b.deadline_ns || b.max_steps ? kBoundEvery : INT64_MAX;
  if (b.max_steps) n = std::min(n, std::max<int64_t>(b.max_steps - b.steps, 0));
  b.countdown = b.last_countdown = n;
  // Callbacks still queued (their run further up the stack picks them up)
  // keep the next statement's check near.
  if (internal::weak_callbacks_pending) BoundCheckSoon();
}

// Native kernels see the deadline through deadline.h.
void Mirror() { deadline::Set(gBound.deadline_ns, "TimeoutError: " + tMessage); }

Error Exceeded(const BoundState& b) {
  if (b.max_steps && b.steps > b.max_steps)
    return Err("RuntimeError", "execution step limit (" + std::to_string(b.max_steps) + ") exceeded");
  return Err("TimeoutError", tMessage);
}

}  // namespace

Status BoundCheck() {
  BoundState& b = gBound;
  b.steps += b.last_countdown - b.countdown;
  if (!b.hit) {
    if (b.max_steps && b.steps > b.max_steps) b.hit = true;
    if (b.deadline_ns && NowNs() >= b.deadline_ns) b.hit = true;
  }
  if (b.hit) {
    // Every later statement fails again until the scope closes.
    b.countdown = b.last_countdown = 0;
    return Exceeded(b);
  }
  Rearm(b);
  return Ok();
}

BoundScope::BoundScope(double seconds, int64_t steps, std::string message)
    : saved_(gBound), saved_message_(tMessage), start_ns_(NowNs()) {
  BoundState& b = gBound;
  b.hit = false;
  b.steps = 0;
  b.max_steps = steps > 0 ? steps : 0;
  if (seconds > 0) {
    // Beyond a century is as good as none, and keeps the sum in range.
    b.deadline_ns = start_ns_ + int64_t(std::min(seconds, 3.0e9) * 1e9);
    tMessage = std::move(message);
  }
  Rearm(b);
  Mirror();
}

BoundScope::~BoundScope() {
  bool own_deadline = gBound.deadline_ns != saved_.deadline_ns;
  gBound = saved_;
  tMessage = std::move(saved_message_);
  // The enclosing deadline does not count the time this scope bounded.
  if (own_deadline && gBound.deadline_ns) gBound.deadline_ns += NowNs() - start_ns_;
  Mirror();
  if (internal::weak_callbacks_pending) BoundCheckSoon();
}

}  // namespace object
