// Splitting one kernel's work over threads. Kernels pass raw storage only:
// no script value is ever touched off the script thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include <sched.h>

namespace array {

// Work below this many elements stays on the calling thread.
constexpr size_t kParallelThreshold = 32768;

// Elements each thread must have to pay for its start and the hand-overs:
// on a busy machine a thread started per call costs about as much as a
// 524,288-element add on one core (bench/numpy_pkg/midsize.py).
constexpr size_t kElementsPerThread = size_t(1) << 19;

// The processors the process may use, read once.
int WorkerCount();

// The processors other processes leave idle among those this process may
// run on, estimated from their busy time (/proc/stat) less this process's
// own (its waiting BLAS threads spin, and must not count against it) over
// the interval since the last estimate; before there is an interval, the
// one-minute load average's share on them. A machine busy on processors
// outside our set leaves ours free. One gauge for the process, behind its
// own mutex.
double IdleProcessors();

// The clock ticks of /proc/stat's text summed over the processors in
// `allowed` (each "cpuN" line), or the machine's "cpu" line when allowed
// is null: all ticks and the busy ones (all less idle and I/O wait). Pure.
struct StatTicks {
  double all = 0, busy = 0;
  bool found = false;
};
StatTicks SumStatTicks(std::string_view stat, const cpu_set_t* allowed);

// The threads for n elements: one below the threshold or with one worker;
// otherwise one per whole kElementsPerThread, at most workers and at most
// the idle processors rounded up, never fewer than one. Pure.
size_t ThreadsForElements(size_t n, int workers, double idle);

// ThreadsForElements with this process's workers and the idle gauge.
size_t Threads(size_t n);

// Runs body(lo, hi) over 0..n in Threads(n) consecutive ranges of equal
// size (the last one shorter), each on a thread of its own (the first on
// the caller), all finished on return. The split follows the load, so body
// must give the same result however 0..n is cut: elementwise work only.
void ParallelFor(size_t n, const std::function<void(size_t, size_t)>& body);

// Runs body(part) for every part in 0..parts on at most threads threads
// (the caller among them), each thread taking the next part not yet begun,
// and waits for all. The parts, and so any partial results combined in part
// order, depend on the caller's split alone, never on the thread count.
void RunParts(size_t parts, size_t threads, const std::function<void(size_t)>& body);

}  // namespace array
