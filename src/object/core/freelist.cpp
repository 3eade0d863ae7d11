// The cold half of the free lists (freelist.h): carving slabs, going to the
// heap, and giving chunks and blocks back when the lists pass their budget,
// when the thread waits for work, and when it ends.
#include "object/core/freelist.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace object {

namespace {

// The region is reserved once, untouched pages cost nothing; past it the
// lists go to the heap a block at a time as before.
constexpr size_t kRegionChunks = 65536;  // 4 GiB
constexpr uint32_t kWhole = UINT32_MAX;   // `seen` of a chunk to give back
constexpr uint32_t kOrphaned = UINT32_MAX;  // `owner` of an ended thread's chunk

// One chunk's state. `owner` is read by any thread holding one of its
// blocks; the counts only by the owner.
struct ChunkInfo {
  std::atomic<uint32_t> owner;  // 0: free
  uint32_t carved;              // blocks handed out so far
  uint32_t seen;                // blocks found on the owner's lists
  uint32_t grain_class;
};

constinit ChunkInfo g_chunks[kRegionChunks] = {};
std::atomic<char*> g_base{nullptr};
std::atomic<uint32_t> g_next_id{1};
// Whether an ended thread left chunks or blocks for the others to adopt.
std::atomic<bool> g_orphans{false};

struct ChunkPool {
  std::mutex mu;
  uint32_t used = 0;  // chunks ever handed out: the rest is untouched
  std::vector<uint32_t> free;
  void* orphans[FreeBlocks::kClasses] = {};  // free blocks an ended thread held
  size_t orphan_bytes = 0;
};

ChunkPool& Pool() {
  static auto* pool = new ChunkPool();
  return *pool;
}

char* Base() {
  static char* base = [] {
    void* p = ::mmap(nullptr, kRegionChunks * FreeBlocks::kChunkBytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return static_cast<char*>(nullptr);
    // No huge pages: a chunk given back would be folded into one again by
    // the kernel's collapsing of sparse ranges, and resident memory climb.
    ::madvise(p, kRegionChunks * FreeBlocks::kChunkBytes, MADV_NOHUGEPAGE);
    g_base.store(static_cast<char*>(p), std::memory_order_release);
    return static_cast<char*>(p);
  }();
  return base;
}

// The chunk a block belongs to, or -1 for a heap block.
inline int64_t ChunkOf(const void* p) {
  const char* base = g_base.load(std::memory_order_relaxed);
  if (base == nullptr) return -1;
  const uintptr_t off = reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(base);
  if (off >= kRegionChunks * FreeBlocks::kChunkBytes) return -1;
  return static_cast<int64_t>(off / FreeBlocks::kChunkBytes);
}

inline void*& Next(void* p) { return *static_cast<void**>(p); }

}  // namespace

// Its destructor runs when the thread ends, after every thread-local made
// later than it; records freed after that find no room: heap blocks go to
// the heap, slab blocks to the blocks left for other threads.
struct FreeBlocksReaper {
  bool armed = false;
  ~FreeBlocksReaper() {
    if (armed) FreeBlocks::Drain();
  }
};

namespace {
thread_local FreeBlocksReaper reaper;
}  // namespace

void FreeBlocks::Arm() {
  lists_.armed = true;
  lists_.room = kKeepBytes;
  lists_.id = g_next_id.fetch_add(1, std::memory_order_relaxed);
  reaper.armed = true;  // the first use registers its destructor
}

void* FreeBlocks::Refill(size_t c) {
  if (!lists_.armed) Arm();
  const size_t size = (c + 1) * kGrain;
  if constexpr (kSlabs) {
    char* p = lists_.bump[c];
    if (p == lists_.end[c] && !lists_.drained) {
      char* base = Base();
      uint32_t i = 0;
      bool got = false;
      if (base != nullptr) {
        ChunkPool& pool = Pool();
        std::lock_guard<std::mutex> lock(pool.mu);
        if (!pool.free.empty()) {
          i = pool.free.back();
          pool.free.pop_back();
          got = true;
        } else if (pool.used < kRegionChunks) {
          i = pool.used++;
          got = true;
        }
        if (got) {
          g_chunks[i].carved = 0;
          g_chunks[i].seen = 0;
          g_chunks[i].grain_class = static_cast<uint32_t>(c);
          g_chunks[i].owner.store(lists_.id, std::memory_order_relaxed);
        }
      }
      if (got) {
        ++lists_.chunks;
        p = base + size_t{i} * kChunkBytes;
        lists_.bump[c] = p;
        lists_.end[c] = p + kChunkBytes / size * size;
      }
    }
    if (p != lists_.end[c]) {
      lists_.bump[c] = p + size;
      ++g_chunks[ChunkOf(p)].carved;
      return p;
    }
  }
  return ::operator new(size);
}

void FreeBlocks::GiveOver(void* p, size_t c) {
  if (c >= kClasses || ChunkOf(p) < 0) return ::operator delete(p);
  // A slab block never goes to the heap alone.
  if (lists_.drained) {  // the thread ends: left for the others to adopt
    ChunkPool& pool = Pool();
    std::lock_guard<std::mutex> lock(pool.mu);
    Next(p) = pool.orphans[c];
    pool.orphans[c] = p;
    pool.orphan_bytes += (c + 1) * kGrain;
    g_orphans.store(true, std::memory_order_relaxed);
    return;
  }
  if (!lists_.armed) Arm();    // one of another thread's blocks
  Next(p) = lists_.head[c];
  lists_.head[c] = p;
  lists_.kept += (c + 1) * kGrain;
  if (lists_.kept > lists_.room) {
    Reclaim();
    lists_.room = std::max(kKeepBytes, 2 * lists_.kept);
  }
}

void FreeBlocks::TrimNow() {
  Reclaim();
  if (!lists_.drained && lists_.armed) lists_.room = kKeepBytes;
  lists_.residue = lists_.kept;
}

// Gives the heap blocks back to the heap and every whole free chunk of this
// thread back to the system: count the blocks of each own chunk on the
// lists, mark the chunks whose carved blocks are all there, unlink their
// blocks, and drop the chunks.
void FreeBlocks::Reclaim() {
  const uint32_t me = lists_.id;
  if (g_orphans.load(std::memory_order_relaxed) && !lists_.drained) Adopt();
  for (size_t c = 0; c < kClasses; c++) {
    for (void** link = &lists_.head[c]; *link != nullptr;) {
      void* p = *link;
      const int64_t i = ChunkOf(p);
      if (i < 0) {
        *link = Next(p);
        lists_.kept -= (c + 1) * kGrain;
        ::operator delete(p);
        continue;
      }
      if (g_chunks[i].owner.load(std::memory_order_relaxed) == me) ++g_chunks[i].seen;
      link = &Next(p);
    }
  }
  if (lists_.chunks == 0) return;
  uint32_t used;
  {
    ChunkPool& pool = Pool();
    std::lock_guard<std::mutex> lock(pool.mu);
    used = pool.used;
  }
  size_t whole = 0;
  for (uint32_t i = 0; i < used; i++) {
    ChunkInfo& ch = g_chunks[i];
    if (ch.owner.load(std::memory_order_relaxed) != me) continue;
    const bool all_free = ch.carved > 0 && ch.seen == ch.carved;
    ch.seen = all_free ? kWhole : 0;
    whole += all_free;
  }
  if (whole == 0) return;
  for (size_t c = 0; c < kClasses; c++) {
    for (void** link = &lists_.head[c]; *link != nullptr;) {
      void* p = *link;
      const ChunkInfo& ch = g_chunks[ChunkOf(p)];
      if (ch.seen == kWhole && ch.owner.load(std::memory_order_relaxed) == me) {
        *link = Next(p);
        lists_.kept -= (c + 1) * kGrain;
      } else {
        link = &Next(p);
      }
    }
  }
  char* base = Base();
  ChunkPool& pool = Pool();
  for (uint32_t i = 0; i < used; i++) {
    ChunkInfo& ch = g_chunks[i];
    if (ch.seen != kWhole || ch.owner.load(std::memory_order_relaxed) != me) continue;
    char* start = base + size_t{i} * kChunkBytes;
    const uint32_t c = ch.grain_class;
    if (lists_.bump[c] >= start && lists_.bump[c] <= start + kChunkBytes) lists_.bump[c] = lists_.end[c] = nullptr;
    ::madvise(start, kChunkBytes, MADV_DONTNEED);
    ch.seen = 0;
    --lists_.chunks;
    std::lock_guard<std::mutex> lock(pool.mu);
    ch.owner.store(0, std::memory_order_relaxed);
    pool.free.push_back(i);
  }
}

// Takes over what ended threads left: their free blocks join these lists,
// and their chunks still holding records become this thread's, to go back
// once all their blocks are freed here.
void FreeBlocks::Adopt() {
  ChunkPool& pool = Pool();
  std::lock_guard<std::mutex> lock(pool.mu);
  g_orphans.store(false, std::memory_order_relaxed);
  for (size_t c = 0; c < kClasses; c++) {
    while (void* p = pool.orphans[c]) {
      pool.orphans[c] = Next(p);
      Next(p) = lists_.head[c];
      lists_.head[c] = p;
    }
  }
  lists_.kept += pool.orphan_bytes;
  pool.orphan_bytes = 0;
  for (uint32_t i = 0; i < pool.used; i++) {
    if (g_chunks[i].owner.load(std::memory_order_relaxed) != kOrphaned) continue;
    g_chunks[i].seen = 0;
    g_chunks[i].owner.store(lists_.id, std::memory_order_relaxed);
    ++lists_.chunks;
  }
}

// The thread ends: whole free chunks and heap blocks go back; its other
// blocks and its chunks still holding records are left for the next thread
// that reclaims (Adopt).
void FreeBlocks::Drain() {
  lists_.room = 0;
  lists_.drained = true;
  Reclaim();
  ChunkPool& pool = Pool();
  std::lock_guard<std::mutex> lock(pool.mu);
  for (size_t c = 0; c < kClasses; c++) {
    while (void* p = lists_.head[c]) {
      lists_.head[c] = Next(p);
      Next(p) = pool.orphans[c];
      pool.orphans[c] = p;
    }
    lists_.bump[c] = lists_.end[c] = nullptr;
  }
  pool.orphan_bytes += lists_.kept;
  lists_.kept = 0;
  for (uint32_t i = 0; i < pool.used; i++)
    if (g_chunks[i].owner.load(std::memory_order_relaxed) == lists_.id)
      g_chunks[i].owner.store(kOrphaned, std::memory_order_relaxed);
  lists_.chunks = 0;
  g_orphans.store(true, std::memory_order_relaxed);
}

}  // namespace object
