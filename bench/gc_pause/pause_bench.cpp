// The length of single collections with 10^6 live containers: a script
// builds the heap through the script engine, then short-lived cycles are
// made in batches of 700 containers (the young threshold) and each
// collection is asked for and timed here, young ones after every batch,
// middle ones every 10 and full ones every 100 batches, as the automatic
// schedule runs them (a full one there only once the oldest generation has
// grown by a quarter). Built and run by bench/gc_pause/run.sh (never part
// of the tests).
//
// Usage: pause_bench [BATCHES]
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "eval/heap_setup.h"
#include "object/core/collector.h"
#include "script/engine.h"
#include "script/script_thread.h"

namespace {

const char* kHeap = R"(
class Node:
    pass
heap = [[i] for i in range(1_000_000)]
def churn(n):
    for i in range(n):
        o = Node()
        o.me = o
        o.items = [o, i]
)";

double Now(clockid_t clock) {
  timespec ts;
  clock_gettime(clock, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Times {
  std::vector<double> wall, cpu;
  void Report(const char* what) {
    if (wall.empty()) return;
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-6s %4zu collections: wall median %7.2f ms, max %7.2f ms; thread CPU median %7.2f ms, max %7.2f ms\n",
                what, wall.size(), wall[wall.size() / 2], wall.back(), cpu[cpu.size() / 2], cpu.back());
  }
};

// Runs one collection of `generation` on the script thread and times it.
void Timed(int generation, Times& t) {
  script::RunOnScriptThread([&] {
    double w = Now(CLOCK_MONOTONIC), c = Now(CLOCK_THREAD_CPUTIME_ID);
    object::CollectCycles(generation);
    t.cpu.push_back(Now(CLOCK_THREAD_CPUTIME_ID) - c);
    t.wall.push_back(Now(CLOCK_MONOTONIC) - w);
  });
}

}  // namespace

int main(int argc, char** argv) {
  eval::SetUpHeap(argv);
  long batches = argc > 1 ? std::atol(argv[1]) : 1000;
  script::Engine engine;
  script::RunOnScriptThread([] { object::SetAutomaticCollection(false); });
  if (object::Status st = engine.Run(kHeap); !st.ok()) {
    std::fprintf(stderr, "set-up failed: %s\n", st.error().text().c_str());
    return 1;
  }
  Times young, middle, full;
  Timed(2, full);  // the heap goes to the oldest generation
  object::Value n = object::Value::Int(350);  // two containers each
  for (long b = 1; b <= batches; ++b) {
    if (auto r = engine.Call("churn", object::Args(&n, 1)); !r.ok()) {
      std::fprintf(stderr, "churn failed: %s\n", r.error().text().c_str());
      return 1;
    }
    if (b % 100 == 0) Timed(2, full);
    else if (b % 10 == 0) Timed(1, middle);
    else Timed(0, young);
  }
  std::printf("live containers in the oldest generation: %zu\n", object::TrackedInGeneration(2));
  young.Report("young");
  middle.Report("middle");
  full.Report("full");
  return 0;
}
