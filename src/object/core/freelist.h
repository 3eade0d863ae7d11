// Reuse of freed heap records: scripts make and drop records (tuples,
// instances, bound methods, strings, the states of native values) in large
// numbers, and the C library's allocator spent about a fifth of a
// tuple-heavy script's instructions on them. Every record's operator new and
// delete (value.h) take blocks from a per-thread list per 16-byte size class
// before the heap, so a loop that makes one record and drops another per
// round costs no heap call.
//
// The lists of a thread keep at most kKeepBytes of blocks together, so a
// program that drops a large set of tuple keys and builds the next one
// reuses the blocks instead of going through the heap both ways. Under the
// address sanitizer they keep none, so every use after free is still seen.
//
// A long-running host calls Trim while it waits for work: the budget lets
// blocks of every class pile up over many requests, each class up to its
// own peak, which resident memory would show as a steady climb. Past
// kIdleKeepBytes the lists give all their blocks back, so what a request
// dropped can serve the next one's records of other sizes through the heap.
//
// The lists are a constant-initialised thread-local with no destructor: an
// access is a plain thread-local load, with no initialisation guard. What
// the thread ends with is given back by a separate thread-local object
// armed when the thread first goes to the heap for a block (freelist.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace object {

class FreeBlocks {
 public:
  static constexpr size_t kGrain = 16;
  static constexpr size_t kClasses = 32;  // blocks up to 512 bytes
#if defined(__SANITIZE_ADDRESS__)
  static constexpr size_t kKeepBytes = 0;
#else
  static constexpr size_t kKeepBytes = size_t{8} << 20;
#endif

  static void* Take(size_t n) {
    const size_t c = (n - 1) / kGrain;
    if (c >= kClasses) return ::operator new(n);
    void* p = lists_.head[c];
    if (p == nullptr) [[unlikely]]
      return Refill(c);
    lists_.head[c] = *static_cast<void**>(p);
    lists_.kept -= (c + 1) * kGrain;
    return p;
  }

  // `n` is the size Take was asked for.
  static void Give(void* p, size_t n) {
    const size_t c = (n - 1) / kGrain;
    const size_t bytes = (c + 1) * kGrain;
    if (c >= kClasses || lists_.kept + bytes > lists_.room) [[unlikely]]
      return ::operator delete(p);
    *static_cast<void**>(p) = lists_.head[c];
    lists_.head[c] = p;
    lists_.kept += bytes;
  }

  static constexpr size_t kIdleKeepBytes = size_t{1} << 20;

  // Gives every block of the calling thread's lists back to the heap if
  // they keep more than `keep` bytes; they fill again as records are freed.
  static void Trim(size_t keep) {
    if (lists_.kept > keep) [[unlikely]]
      GiveBackAll();
  }

  // Bytes the calling thread's lists keep (for tests).
  static size_t KeptBytes() { return lists_.kept; }

 private:
  friend struct FreeBlocksReaper;
  // Freed blocks linked through their first word. `room` is 0 until the
  // thread is armed and again once its lists were given back, so a record
  // freed before or after that goes straight to the heap.
  struct Lists {
    void* head[kClasses];
    size_t kept;
    size_t room;
    bool armed;
  };
  // The first block of a class, or any block once the list ran dry: from
  // the heap, arming the thread's clean-up the first time.
  [[gnu::noinline]] static void* Refill(size_t c);
  static void GiveBackAll();
  static void Drain();
  static constinit thread_local Lists lists_;
};

inline constinit thread_local FreeBlocks::Lists FreeBlocks::lists_ = {};

}  // namespace object
