// Reuse of freed records of a class that scripts make and drop in large
// numbers (instances, the states of native values): the class's own
// operator new and delete take blocks from a per-thread list before the
// heap, so a loop that makes one value and drops another per round costs
// no heap call. The list keeps at most kKeep blocks; under the address
// sanitizer it keeps none, so every use after free is still seen.
//
//   static void* operator new(size_t n) { return FreeList<T>::Take(n); }
//   static void operator delete(void* p, size_t n) { FreeList<T>::Give(p, n); }
#pragma once

#include <cstddef>
#include <new>

namespace object {

template <class T>
class FreeList {
 public:
#if defined(__SANITIZE_ADDRESS__)
  static constexpr size_t kKeep = 0;
#else
  static constexpr size_t kKeep = 1024;
#endif

  static void* Take(size_t n) {
    Blocks& b = blocks_;
    if (n != sizeof(T) || b.head == nullptr) return ::operator new(n);
    void* p = b.head;
    b.head = *static_cast<void**>(p);
    --b.count;
    return p;
  }

  static void Give(void* p, size_t n) {
    Blocks& b = blocks_;
    if (n != sizeof(T) || b.gone || b.count >= kKeep) return ::operator delete(p);
    *static_cast<void**>(p) = b.head;
    b.head = p;
    ++b.count;
  }

 private:
  // Freed blocks linked through their first word. Records freed while the
  // thread ends, after the list went, go back to the heap.
  struct Blocks {
    void* head = nullptr;
    size_t count = 0;
    bool gone = false;
    ~Blocks() {
      gone = true;
      while (head != nullptr) {
        void* next = *static_cast<void**>(head);
        ::operator delete(head);
        head = next;
      }
    }
  };
  static thread_local Blocks blocks_;
};

template <class T>
thread_local typename FreeList<T>::Blocks FreeList<T>::blocks_;

}  // namespace object
