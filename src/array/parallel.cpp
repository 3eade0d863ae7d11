#include "array/parallel.h"

#include <sched.h>

#include <thread>
#include <vector>

namespace array {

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

void RunParts(size_t parts, const std::function<void(size_t)>& body) {
  if (parts <= 1) {
    if (parts == 1) body(0);
    return;
  }
  std::vector<std::thread> threads;
  threads.reserve(parts - 1);
  for (size_t p = 1; p < parts; p++) threads.emplace_back(body, p);
  body(0);  // the caller takes the first part instead of idling
  for (auto& t : threads) t.join();
}

void ParallelFor(size_t n, const std::function<void(size_t, size_t)>& body) {
  size_t w = static_cast<size_t>(WorkerCount());
  if (n < kParallelThreshold || w < 2) {
    body(0, n);
    return;
  }
  size_t c = (n + w - 1) / w;
  size_t parts = (n + c - 1) / c;
  RunParts(parts, [&](size_t p) {
    size_t lo = p * c, hi = std::min(n, lo + c);
    body(lo, hi);
  });
}

}  // namespace array
