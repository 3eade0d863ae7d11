// Timer host functions: every, after, cancel and event_pending. The
// headless preview has no event loop, so timers never fire: every request
// and cancellation is queued in call order and reported by the next state
// dump, which drains the queue.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "script/engine.h"

namespace velmar {

struct TimerRecord {
  int64_t id = 0;
  bool stop = false;  // a cancellation; the fields below unused
  double ms = 0;
  std::string fn;
  bool rep = false;
};

class TimerQueue {
 public:
  // Takes every queued record, oldest first, and leaves the queue empty.
  std::vector<TimerRecord> Drain();

  // Guards the three fields below; the host functions hold it.
  std::mutex mu_;
  std::vector<TimerRecord> q_;
  int64_t seq_ = 0;  // last timer id handed out
  int64_t cb_ = 0;   // last callback-stub number handed out
};

void BindTimerHost(script::Engine& eng, TimerQueue& q);

}  // namespace velmar
