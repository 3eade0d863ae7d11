// Reuse of freed heap records: scripts make and drop records (tuples,
// instances, bound methods, strings, the states of native values) in large
// numbers, and the C library's allocator spent about a fifth of a
// tuple-heavy script's instructions on them. Every record's operator new and
// delete (value.h) take blocks from a per-thread list per 16-byte size class
// before the heap, so a loop that makes one record and drops another per
// round costs no heap call. Each class keeps at most kKeepBytes of blocks;
// under the address sanitizer it keeps none, so every use after free is
// still seen.
#pragma once

#include <cstddef>
#include <new>

namespace object {

class FreeBlocks {
 public:
  static constexpr size_t kGrain = 16;
  static constexpr size_t kClasses = 32;  // blocks up to 512 bytes
#if defined(__SANITIZE_ADDRESS__)
  static constexpr size_t kKeepBytes = 0;
#else
  static constexpr size_t kKeepBytes = size_t{256} << 10;
#endif

  static void* Take(size_t n) {
    const size_t c = (n - 1) / kGrain;
    if (c >= kClasses) return ::operator new(n);
    List& l = lists_.of[c];
    if (l.head == nullptr) return ::operator new((c + 1) * kGrain);
    void* p = l.head;
    l.head = *static_cast<void**>(p);
    --l.count;
    return p;
  }

  // `n` is the size Take was asked for.
  static void Give(void* p, size_t n) {
    const size_t c = (n - 1) / kGrain;
    if (c >= kClasses) return ::operator delete(p);
    List& l = lists_.of[c];
    if (lists_.gone || (l.count + 1) * (c + 1) * kGrain > kKeepBytes) return ::operator delete(p);
    *static_cast<void**>(p) = l.head;
    l.head = p;
    ++l.count;
  }

 private:
  struct List {
    void* head = nullptr;
    size_t count = 0;
  };
  // Freed blocks linked through their first word. Records freed while the
  // thread ends, after the lists went, go back to the heap.
  struct Lists {
    List of[kClasses];
    bool gone = false;
    ~Lists() {
      gone = true;
      for (List& l : of) {
        while (l.head != nullptr) {
          void* next = *static_cast<void**>(l.head);
          ::operator delete(l.head);
          l.head = next;
        }
      }
    }
  };
  static thread_local Lists lists_;
};

inline thread_local FreeBlocks::Lists FreeBlocks::lists_;

}  // namespace object
