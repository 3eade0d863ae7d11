// Allocator settings for script runs.
//
// Scripts allocate and free many small records on the script thread. With
// glibc's defaults that thread gets an arena of its own, which grows one
// mprotect call at a time (tens of thousands per run for a text-heavy
// script), hands freed memory back early and faults every page in one by
// one; in a virtual machine the page faults alone cost a third of such a
// run. The main arena with a large top pad and trim threshold grows in big
// steps and keeps what it has, and transparent huge pages for the heap cut
// the faults by two orders of magnitude.
//
// glibc reads these settings only from GLIBC_TUNABLES at process start (the
// huge-page one has no mallopt form), so the program restarts itself once
// with them set, then removes them from the environment again so that
// scripts and child processes see the caller's environment. A caller that
// set GLIBC_TUNABLES itself keeps its own settings; under AddressSanitizer
// or Valgrind (which bring their own allocators, and whose tools would lose
// the restarted process) nothing is done.
#include "eval/heap_setup.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace eval {

namespace {

constexpr const char* kTunables =
    "glibc.malloc.hugetlb=1:glibc.malloc.arena_max=1:"
    "glibc.malloc.top_pad=33554432:glibc.malloc.trim_threshold=67108864";
// Set for the restarted image only: tells it to clean the environment.
constexpr const char* kRestarted = "KORVO_HEAP_RESTARTED";

#ifndef KORVO_ASAN
bool underValgrind() {
  const char* pre = std::getenv("LD_PRELOAD");
  return pre != nullptr && std::strstr(pre, "vgpreload") != nullptr;
}
#endif

}  // namespace

void SetUpHeap(char** argv) {
#ifdef KORVO_ASAN
  (void)argv;
#else
  if (std::getenv(kRestarted) != nullptr) {
    unsetenv(kRestarted);
    unsetenv("GLIBC_TUNABLES");
    return;
  }
  if (std::getenv("GLIBC_TUNABLES") != nullptr || underValgrind()) return;
  if (setenv("GLIBC_TUNABLES", kTunables, 1) != 0 || setenv(kRestarted, "1", 1) != 0) return;
  execv("/proc/self/exe", argv);
  // No restart: run with the defaults and a clean environment.
  unsetenv(kRestarted);
  unsetenv("GLIBC_TUNABLES");
#endif
}

}  // namespace eval
