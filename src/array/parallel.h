// Splitting one kernel's work over threads. Kernels pass raw storage only:
// no script value is ever touched off the script thread.
#pragma once

#include <cstddef>
#include <functional>

namespace array {

// Work below this many elements stays on the calling thread.
constexpr size_t kParallelThreshold = 32768;

// The processors the process may use, read once.
int WorkerCount();

// Runs body(lo, hi) over 0..n: once on the calling thread below the
// threshold or with one worker; otherwise in at most WorkerCount() chunks of
// ceil(n / W) elements, each on a thread of its own, all finished on return.
void ParallelFor(size_t n, const std::function<void(size_t, size_t)>& body);

// Runs body(part) for part in 0..parts on parts threads (one on the caller
// when parts is 1) and waits for all.
void RunParts(size_t parts, const std::function<void(size_t)>& body);

}  // namespace array
