// Resident size of one process that runs a script building cyclic garbage
// again and again through the script engine (script/engine.h), as the
// server runs macros: after the first run and at each sample point, in KiB.
// Built and run by bench/engine_cycles/run.sh (never part of the tests).
//
// Usage: engine_cycles CALLS [collect]
//   collect: also ask for a full collection after every run (what a host
//   could do between tool calls).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "eval/heap_setup.h"
#include "object/core/collector.h"
#include "script/engine.h"
#include "script/script_thread.h"

namespace {

const char* kCyclicScript = R"(
class Node:
    def __init__(self, i):
        self.i = i
        self.me = self
nodes = [Node(i) for i in range(40)]
for a, b in zip(nodes, nodes[1:] + nodes[:1]):
    a.next = b
    b.prev = a
d = {"nodes": nodes}
d["d"] = d
def walk(n, k):
    return n if k == 0 else walk(n.next, k - 1)
it = iter(nodes)
nodes.append(it)
r = walk(nodes[0], 77).i
)";

long ResidentKiB() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  eval::SetUpHeap(argv);
  long calls = argc > 1 ? std::atol(argv[1]) : 100000;
  bool collect = argc > 2 && std::strcmp(argv[2], "collect") == 0;
  script::Engine engine;
  auto t0 = std::chrono::steady_clock::now();
  for (long i = 1; i <= calls; ++i) {
    object::Status st = engine.Run(kCyclicScript);
    if (!st.ok()) {
      std::fprintf(stderr, "run %ld failed: %s\n", i, st.error().text().c_str());
      return 1;
    }
    if (collect) script::RunOnScriptThread([] { object::CollectCycles(); });
    if (i == 1 || i == calls / 10 || i == calls / 2 || i == calls)
      std::printf("%ld runs: %.1f MiB\n", i, ResidentKiB() / 1024.0);
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%.1f us per run%s\n", secs * 1e6 / calls, collect ? " (full collection after each)" : "");
  return 0;
}
