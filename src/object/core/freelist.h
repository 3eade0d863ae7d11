// Reuse of freed heap records: scripts make and drop records (tuples,
// instances, bound methods, strings, the states of native values) in large
// numbers, and the C library's allocator spent about a fifth of a
// tuple-heavy script's instructions on them. Every record's operator new and
// delete (value.h) take blocks from a per-thread list per 16-byte size class
// before the heap, so a loop that makes one record and drops another per
// round costs no heap call.
//
// A list that runs dry is refilled from a slab: a 64 KiB chunk of one
// process-wide reserved region, owned by one thread and one class, handed
// out a block at a time in address order. Going to the heap for each block
// cost about 200 instructions and spread consecutive records over the
// heap's bins, so a building phase wrote fresh memory everywhere; a slab
// block costs a pointer bump and its neighbours are the records made just
// before it. A block's chunk is its address's offset in the region, so no
// header sits beside the records and a block from another thread's slab is
// told apart from a heap block by one comparison.
//
// A slab block can only go back to the lists, never to the heap on its own.
// Its memory goes back a chunk at a time: when the lists pass their budget,
// and when the host trims them, they count their blocks per chunk, and every
// chunk of this thread whose carved blocks are all on the lists leaves them
// and goes back to the region's pool. The region is backed by transparent
// huge pages past its first 8 MiB (a fresh 4 KiB page costs a fault each):
// a thread's first chunk of each class, mostly untouched, keeps small pages
// while they last, and a class's later chunks, which a building phase fills,
// take huge pages. The pool hands
// out the free chunks of huge pages still in use first and drops a huge
// page (resident memory falls) once none of its 32 chunks is owned. The
// budget then doubles over what partly used chunks still hold, so the
// counting costs at most as much as the blocks freed in between.
// Blocks from the heap (when the region is used up or could not be
// reserved) keep the old rule: past the budget they go back to the heap.
//
// Under the address sanitizer there are no slabs and the lists keep
// nothing, so every use after free is still seen.
//
// A long-running host calls Trim while it waits for work: past
// kIdleKeepBytes the lists give back every whole free chunk and heap block,
// so what a request dropped can serve the next one's records of other sizes.
//
// The lists are a constant-initialised thread-local with no destructor: an
// access is a plain thread-local load, with no initialisation guard. What
// the thread ends with is given back by a separate thread-local object
// armed when the thread first goes for a block (freelist.cpp).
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
  static constexpr bool kSlabs = kKeepBytes > 0;
  static constexpr size_t kChunkBytes = size_t{64} << 10;
  // The slab region's memory is faulted in and dropped this much at a time.
  static constexpr size_t kHugePageBytes = size_t{2} << 20;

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
      return GiveOver(p, c);
    *static_cast<void**>(p) = lists_.head[c];
    lists_.head[c] = p;
    lists_.kept += bytes;
  }

  static constexpr size_t kIdleKeepBytes = size_t{1} << 20;

  // Gives back every whole free chunk and heap block of the calling
  // thread's lists if they keep more than `keep` bytes beyond what partly
  // used chunks held after the last time; they fill again as records are
  // freed.
  static void Trim(size_t keep) {
    if (lists_.kept > keep + lists_.residue) [[unlikely]]
      TrimNow();
  }

  // Bytes the calling thread's lists keep, and bytes of the chunks it owns
  // (for tests).
  static size_t KeptBytes() { return lists_.kept; }
  static size_t SlabBytes() { return lists_.chunks * kChunkBytes; }

 private:
  friend struct FreeBlocksReaper;
  // Freed blocks linked through their first word. `room` is 0 until the
  // thread is armed and again once its lists were given back, so a heap
  // block freed before or after that goes straight to the heap. `bump` and
  // `end` delimit what is left to carve of each class's current chunk.
  // `residue` is what the lists kept after the last trim.
  struct Lists {
    void* head[kClasses];
    char* bump[kClasses];
    char* end[kClasses];
    size_t kept;
    size_t room;
    size_t residue;
    uint32_t started;  // bit per class that has had a chunk
    uint32_t id;       // owner of this thread's chunks; 0 until armed
    uint32_t chunks;
    bool armed;
    bool drained;
  };
  // The next block of a class's slab once its list ran dry, or from the
  // heap; arms the thread's clean-up the first time (RefillSlow: taking
  // strays or a new chunk).
  [[gnu::noinline]] static void* Refill(size_t c);
  [[gnu::noinline]] static void* RefillSlow(size_t c);
  [[gnu::noinline]] static void GiveOver(void* p, size_t c);
  static void TrimNow();
  static void Arm();
  static void Reclaim();
  static void Adopt();
  static void Drain();
  static constinit thread_local Lists lists_;
};

inline constinit thread_local FreeBlocks::Lists FreeBlocks::lists_ = {};

}  // namespace object
