#include "array/parallel.h"

#include <sched.h>
#include <sys/times.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace array {

StatTicks SumStatTicks(std::string_view stat, const cpu_set_t* allowed) {
  StatTicks out;
  while (!stat.empty()) {
    const size_t end = stat.find('\n');
    std::string line(stat.substr(0, end));
    stat = end == std::string_view::npos ? std::string_view() : stat.substr(end + 1);
    if (line.compare(0, 3, "cpu") != 0) break;  // the cpu lines come first
    unsigned long long v[8] = {};
    int got;
    if (line.size() > 3 && line[3] == ' ') {
      if (allowed) continue;  // the machine's sum serves only without a set
      got = std::sscanf(line.c_str(), "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &v[0], &v[1], &v[2], &v[3],
                        &v[4], &v[5], &v[6], &v[7]);
    } else {
      int cpu = -1;
      got = std::sscanf(line.c_str(), "cpu%d %llu %llu %llu %llu %llu %llu %llu %llu", &cpu, &v[0], &v[1], &v[2],
                        &v[3], &v[4], &v[5], &v[6], &v[7]) - 1;
      if (!allowed || cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, allowed)) continue;
    }
    if (got != 8) continue;
    double sum = 0;
    for (auto x : v) sum += static_cast<double>(x);
    out.all += sum;
    out.busy += sum - static_cast<double>(v[3] + v[4]);  // less idle and waiting for I/O
    out.found = true;
  }
  return out;
}

namespace {

class IdleGauge {
 public:
  double Idle(int workers) {
    std::lock_guard<std::mutex> hold(mu_);
    const auto clock = std::chrono::steady_clock::now();
    // Within the shortest interval the ticks can tell, the last estimate
    // stands: no read of /proc/stat on every small loop.
    if (have_ && clock - lastRead_ < kMinInterval) return idle_;
    Ticks now;
    if (!Read(&now)) return workers;
    lastRead_ = clock;
    if (!have_) {
      have_ = true;
      last_ = now;
      // No interval yet: the machine's load average, its share on our
      // processors taken as the share they are of the machine.
      double load[1];
      const long online = sysconf(_SC_NPROCESSORS_ONLN);
      const double share = online > 0 ? std::min(1.0, static_cast<double>(workers) / static_cast<double>(online)) : 1.0;
      idle_ = getloadavg(load, 1) == 1 ? workers - load[0] * share : workers;
      return idle_;
    }
    const double total = now.total - last_.total;
    if (total < kMinTicks) return idle_;  // too short to tell: the last estimate
    const double othersBusy = std::max(0.0, (now.busy - last_.busy) - (now.own - last_.own));
    idle_ = workers * (1.0 - std::min(1.0, othersBusy / total));
    last_ = now;
    return idle_;
  }

 private:
  // Clock ticks since boot over all processors: all, busy, and this
  // process's user and system time.
  struct Ticks {
    double total = 0, busy = 0, own = 0;
  };
  // Ten ticks per processor: a tenth of a second at the usual 100 Hz.
  static constexpr double kMinTicks = 80;
  static constexpr std::chrono::milliseconds kMinInterval{20};

  // The processors this process may run on, read once.
  static const cpu_set_t& AllowedSet() {
    static const cpu_set_t set = [] {
      cpu_set_t s;
      CPU_ZERO(&s);
      if (sched_getaffinity(0, sizeof s, &s) != 0) CPU_ZERO(&s);
      return s;
    }();
    return set;
  }

  static bool Read(Ticks* t) {
    FILE* f = std::fopen("/proc/stat", "re");
    if (!f) return false;
    std::string text;
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, got);
    std::fclose(f);
    const cpu_set_t& allowed = AllowedSet();
    StatTicks ticks = SumStatTicks(text, CPU_COUNT(&allowed) > 0 ? &allowed : nullptr);
    if (!ticks.found) return false;
    t->total = ticks.all;
    t->busy = ticks.busy;
    struct tms own;
    if (times(&own) == static_cast<clock_t>(-1)) return false;
    t->own = static_cast<double>(own.tms_utime + own.tms_stime);
    return true;
  }

  std::mutex mu_;
  bool have_ = false;
  Ticks last_;
  std::chrono::steady_clock::time_point lastRead_;
  double idle_ = 0;
};

}  // namespace

int WorkerCount() {
  static const int w = [] {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
      int c = CPU_COUNT(&set);
      if (c > 0) return c;
    }
    unsigned h = std::thread::hardware_concurrency();
    return h ? static_cast<int>(h) : 1;
  }();
  return w;
}

double IdleProcessors() {
  static IdleGauge gauge;
  return gauge.Idle(WorkerCount());
}

size_t ThreadsForElements(size_t n, int workers, double idle) {
  if (n < kParallelThreshold || workers < 2) return 1;
  const size_t wanted = std::min(static_cast<size_t>(workers), n / kElementsPerThread);
  // Rounded up: a processor mostly idle still takes a thread.
  const double free = std::isfinite(idle) ? std::ceil(idle - 0.25) : 1.0;
  if (wanted < 2 || !(free >= 2.0)) return 1;
  return free >= static_cast<double>(wanted) ? wanted : static_cast<size_t>(free);
}

size_t Threads(size_t n) {
  const int w = WorkerCount();
  if (n < kParallelThreshold || w < 2) return 1;  // no gauge read for small work
  return ThreadsForElements(n, w, IdleProcessors());
}

void RunParts(size_t parts, size_t threads, const std::function<void(size_t)>& body) {
  threads = std::max<size_t>(1, std::min(threads, parts));
  if (threads == 1) {
    for (size_t p = 0; p < parts; p++) body(p);
    return;
  }
  std::atomic<size_t> next{0};
  auto take = [&] {
    for (size_t p; (p = next.fetch_add(1, std::memory_order_relaxed)) < parts;) body(p);
  };
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  for (size_t t = 1; t < threads; t++) pool.emplace_back(take);
  take();  // the caller works instead of idling
  for (auto& t : pool) t.join();
}

void ParallelFor(size_t n, const std::function<void(size_t, size_t)>& body) {
  const size_t t = Threads(n);
  if (t < 2) {
    body(0, n);
    return;
  }
  const size_t c = (n + t - 1) / t;
  const size_t parts = (n + c - 1) / c;
  RunParts(parts, parts, [&](size_t p) {
    const size_t lo = p * c, hi = std::min(n, lo + c);
    body(lo, hi);
  });
}

}  // namespace array
