#include "eval/fiber.h"

#include <sys/mman.h>
#include <unistd.h>

#include <mutex>
#include <utility>
#include <vector>

#include <boost/context/preallocated.hpp>

#ifdef KORVO_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

#if defined(BOOST_USE_UCONTEXT)
// Under AddressSanitizer fibers switch with ucontext, whose switches carry
// the sanitizer's annotations. The system library is built for fcontext
// only, so the ucontext variant's per-thread current record, which that
// library would define, is defined here the way Boost's own source does.
namespace boost::context::detail {

namespace {
thread_local fiber_activation_record* currentRecord = nullptr;
thread_local std::size_t recordUsers = 0;
}  // namespace

fiber_activation_record_initializer::fiber_activation_record_initializer() noexcept {
  if (recordUsers++ == 0) currentRecord = new fiber_activation_record();
}

fiber_activation_record_initializer::~fiber_activation_record_initializer() {
  if (--recordUsers == 0) delete currentRecord;
}

fiber_activation_record*& fiber_activation_record::current() noexcept {
  thread_local static fiber_activation_record_initializer init;
  return currentRecord;
}

}  // namespace boost::context::detail
#endif

namespace eval {

namespace ctx = boost::context;

StackBounds g_stack;

namespace {

// Bytes at the top of a stack that a shallow body touches; a stack whose
// body went below them is handed back to the kernel when pooled.
constexpr size_t kShallowBytes = size_t(256) << 10;
// Stacks kept for reuse; more are unmapped.
constexpr size_t kPoolMax = 64;

size_t pageSize() {
  static const size_t n = size_t(sysconf(_SC_PAGESIZE));
  return n;
}

struct StackPool {
  std::mutex mu;
  std::vector<char*> free;  // mapping starts (the guard page)
  size_t live = 0;
};

StackPool& pool() {
  static auto* p = new StackPool;  // never destroyed: fibers may outlive statics
  return *p;
}

char* mapStack() {
  size_t guard = pageSize();
  void* m = mmap(nullptr, kFiberStackBytes + guard, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (m == MAP_FAILED) return nullptr;
  if (mprotect(m, guard, PROT_NONE) != 0) {
    munmap(m, kFiberStackBytes + guard);
    return nullptr;
  }
  return static_cast<char*>(m);
}

// The stack record is owned here, not by Boost: its deallocate is a no-op
// and the stack goes back to the pool once the fiber is gone.
struct OwnedStack {
  ctx::stack_context allocate() { return {}; }
  void deallocate(ctx::stack_context&) noexcept {}
};

}  // namespace

size_t Fiber::LiveCount() {
  std::lock_guard<std::mutex> lock(pool().mu);
  return pool().live;
}

bool Fiber::Start(std::function<void()> body) {
  char* base = nullptr;
  {
    // A pooled stack is taken and counted under one lock.
    std::lock_guard<std::mutex> lock(pool().mu);
    if (!pool().free.empty()) {
      base = pool().free.back();
      pool().free.pop_back();
      pool().live++;
    }
  }
  if (base == nullptr) {
    if ((base = mapStack()) == nullptr) return false;
    std::lock_guard<std::mutex> lock(pool().mu);
    pool().live++;
  }
  lo_ = base + pageSize();
  hi_ = lo_ + kFiberStackBytes;
#ifdef KORVO_ASAN
  // A pooled stack still carries the redzones of the frames that never
  // returned on it: the entry frames of the body that ran last (a deep body
  // is cleared when its stack is given back). The new body would trip over
  // them as a stack-buffer-underflow. Clearing only the top keeps a
  // generator's start cheap (the whole stack's shadow is 4 MiB).
  __asan_unpoison_memory_region(hi_ - kShallowBytes, kShallowBytes);
  // The leak checker scans no mapping of ours: what only a suspended body's
  // frames hold (a generator still paused when the process ends) would be
  // reported lost. Its top is where such frames sit.
  __lsan_register_root_region(hi_ - kShallowBytes, kShallowBytes);
#endif
  bounds_ = StackBounds{lo_ + kFiberStackMargin, hi_ - kShallowBytes, false};
  fn_ = std::move(body);
  ctx::stack_context sc;
  sc.size = kFiberStackBytes;
  sc.sp = hi_;
  body_ = ctx::fiber(std::allocator_arg, ctx::preallocated(hi_, kFiberStackBytes, sc), OwnedStack(),
                     [this](ctx::fiber&& caller) {
                       caller_ = std::move(caller);
                       fn_();
                       return std::move(caller_);
                     });
  return true;
}

void Fiber::Resume() {
  StackBounds saved = std::exchange(g_stack, bounds_);
  body_ = std::move(body_).resume();
  bounds_ = std::exchange(g_stack, saved);
  if (!body_) {
    // Ended. Under ucontext the ended fiber still holds its record, which
    // sits on the stack: drop it before the stack goes back to the pool.
    body_ = ctx::fiber();
    releaseStack();
  }
}

void Fiber::Suspend() { caller_ = std::move(caller_).resume(); }

void Fiber::Abandon() {
  if (body_) {
    StackBounds saved = std::exchange(g_stack, bounds_);
    body_ = ctx::fiber();  // forced unwind of the suspended body
    g_stack = saved;
  }
  releaseStack();
}

void Fiber::releaseStack() {
  if (lo_ == nullptr) return;
  fn_ = nullptr;
  char* base = lo_ - pageSize();
  if (bounds_.deep) madvise(lo_, size_t(bounds_.deepMark - lo_), MADV_DONTNEED);
#ifdef KORVO_ASAN
  if (bounds_.deep) __asan_unpoison_memory_region(lo_, kFiberStackBytes);
  __lsan_unregister_root_region(hi_ - kShallowBytes, kShallowBytes);
#endif
  lo_ = hi_ = nullptr;
  std::lock_guard<std::mutex> lock(pool().mu);
  pool().live--;
  if (pool().free.size() < kPoolMax) pool().free.push_back(base);
  else munmap(base, kFiberStackBytes + pageSize());
}

}  // namespace eval
