/*
 * Keeps a table of registered address ranges that a SIGBUS handler can search at the moment of a
 * fault. GuardMapping installs the handler on its first call and claims a slot; OnBus replaces the
 * faulting pages and sets that slot's flag, which MappingDamaged reads until UnguardMapping frees
 * the slot. The slots' atomics are the shared state, and the order of their stores makes a
 * half-filled or half-freed slot look empty to the handler.
 */
#include "array/mapguard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace array {

namespace {

// A fixed table, so the handler reads it without locks or allocation.
constexpr size_t kGuardSlots = 1024;

struct GuardSlot {
  std::atomic<uintptr_t> base{0};
  std::atomic<size_t> len{0};
  std::atomic<bool> damaged{false};
};

GuardSlot g_guard_slots[kGuardSlots];
struct sigaction g_bus_previous {};

void OnBus(int sig, siginfo_t* info, void* ctx) {
  const uintptr_t addr = reinterpret_cast<uintptr_t>(info->si_addr);
  for (GuardSlot& s : g_guard_slots) {
    const uintptr_t base = s.base.load(std::memory_order_acquire);
    const size_t len = s.len.load(std::memory_order_acquire);
    if (base == 0 || addr < base || addr - base >= len) continue;
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // Rounded down to a page start, as MAP_FIXED needs: with 4096-byte pages, a fault at 0x12345
    // replaces everything from 0x12000 to the mapping's end.
    const uintptr_t from = addr & ~(page - 1);
    // The file ends before this page: the rest of the mapping is gone too.
    void* p = mmap(reinterpret_cast<void*>(from), base + len - from, PROT_READ | PROT_WRITE,
                   MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) break;
    s.damaged.store(true, std::memory_order_release);
    return;
  }
  // Not ours: the handler before us (or the default) takes it when the
  // access faults again.
  sigaction(sig, &g_bus_previous, nullptr);
  (void)ctx;
}

void Install() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction sa {};
    sa.sa_sigaction = OnBus;
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGBUS, &sa, &g_bus_previous);
  });
}

}  // namespace

bool GuardMapping(const void* base, size_t len) {
  Install();
  const uintptr_t b = reinterpret_cast<uintptr_t>(base);
  for (GuardSlot& s : g_guard_slots) {
    // Reset for each slot, because a failed exchange writes the base it found into this variable.
    uintptr_t free = 0;
    if (!s.base.compare_exchange_strong(free, b, std::memory_order_acq_rel)) continue;
    s.damaged.store(false, std::memory_order_relaxed);
    // Stored last: until then len is 0 and the handler skips the claimed slot.
    s.len.store(len, std::memory_order_release);
    return true;
  }
  return false;
}

void UnguardMapping(const void* base) {
  const uintptr_t b = reinterpret_cast<uintptr_t>(base);
  for (GuardSlot& s : g_guard_slots)
    if (s.base.load(std::memory_order_acquire) == b) {
      // Length first, so the slot is closed to the handler before base 0 lets another thread claim
      // it.
      s.len.store(0, std::memory_order_release);
      s.base.store(0, std::memory_order_release);
      return;
    }
}

bool MappingDamaged(const void* base) {
  const uintptr_t b = reinterpret_cast<uintptr_t>(base);
  for (const GuardSlot& s : g_guard_slots)
    if (s.base.load(std::memory_order_acquire) == b) return s.damaged.load(std::memory_order_acquire);
  return false;
}

}  // namespace array
