// The cold half of the free lists (freelist.h): going to the heap, and
// giving a thread's blocks back when it waits for work or ends.
#include "object/core/freelist.h"

namespace object {

// Its destructor runs when the thread ends, after every thread-local made
// later than it; records freed after that find no room and go to the heap.
struct FreeBlocksReaper {
  bool armed = false;
  ~FreeBlocksReaper() {
    if (armed) FreeBlocks::Drain();
  }
};

namespace {
thread_local FreeBlocksReaper reaper;
}  // namespace

void* FreeBlocks::Refill(size_t c) {
  if (!lists_.armed) {
    lists_.armed = true;
    lists_.room = kKeepBytes;
    reaper.armed = true;  // the first use registers its destructor
  }
  return ::operator new((c + 1) * kGrain);
}

void FreeBlocks::Drain() {
  lists_.room = 0;
  GiveBackAll();
}

void FreeBlocks::GiveBackAll() {
  for (void*& head : lists_.head) {
    while (head != nullptr) {
      void* next = *static_cast<void**>(head);
      ::operator delete(head);
      head = next;
    }
  }
  lists_.kept = 0;
}

}  // namespace object
