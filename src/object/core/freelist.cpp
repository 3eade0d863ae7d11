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
// Chunks are handed out and their memory dropped a huge page at a time (a
// block of 32 chunks): a fresh 4 KiB page costs a fault each, and an open
// that builds 15 MiB of records took 3,900 of them, about a tenth of its
// time in this virtual machine; a huge page is one fault.
constexpr size_t kBlockBytes = FreeBlocks::kHugePageBytes;
constexpr uint32_t kBlockChunks = kBlockBytes / FreeBlocks::kChunkBytes;
static_assert(kBlockChunks == 32, "a block's free chunks are the bits of one word");
constexpr size_t kRegionBlocks = kRegionChunks / kBlockChunks;
constexpr size_t kSmallPagesBytes = 4 * kBlockBytes;
constexpr uint32_t kSmallChunks = kSmallPagesBytes / FreeBlocks::kChunkBytes;
constexpr uint32_t kWhole = UINT32_MAX;   // `seen` of a chunk to give back
constexpr uint32_t kOrphaned = UINT32_MAX;  // `owner` of an ended thread's chunk

// One chunk's state. `owner` is read by any thread holding one of its
// blocks; the counts only by the owner.
struct ChunkInfo {
  std::atomic<uint32_t> owner;  // 0: free
  uint32_t carved;              // blocks handed out (see Reclaim)
  uint32_t seen;                // blocks found on the owner's lists
  uint32_t grain_class;
};

// One huge page of chunks: how many are owned, which are free, and whether
// it is on the pool's list of blocks with free chunks.
struct BlockInfo {
  uint32_t live;
  uint32_t free;  // bit per chunk handed back and not taken again
  bool listed;
};

constinit ChunkInfo g_chunks[kRegionChunks] = {};
std::atomic<char*> g_base{nullptr};
std::atomic<uint32_t> g_next_id{1};
// Classes with strays waiting (bit per class), and whether an ended
// thread left chunks still holding records.
std::atomic<uint32_t> g_stray_classes{0};
std::atomic<bool> g_orphan_chunks{false};

// Strays are free slab blocks waiting for a thread to take them: blocks a
// thread found on its lists from another thread's chunk (a record made on
// one thread and dropped on another; the server's reply is read on its
// main thread), and whatever a thread held when it ended. The thread that
// makes records of the class takes them the next time its list runs dry,
// so a block freed elsewhere comes back to be reused instead of piling up.
//
// A chunk handed back stays resident while another chunk of its huge page
// is owned, and is the first to be handed out again; a huge page whose
// chunks are all free is dropped whole (dropping part of one would split
// it, and the kernel's collapsing of sparse ranges would fill it again).
struct ChunkPool {
  std::mutex mu;
  // Chunks ever handed out past the small pages, and of them: the rest of
  // each is untouched. Every chunk below `used` may be owned.
  uint32_t used = kSmallChunks;
  uint32_t small_used = 0;
  BlockInfo blocks[kRegionBlocks] = {};
  std::vector<uint32_t> partial;  // blocks with resident free chunks (may hold stale ones)
  std::vector<uint32_t> dropped;  // blocks whose chunks are all free and not resident
  void* strays[FreeBlocks::kClasses] = {};
  size_t stray_count[FreeBlocks::kClasses] = {};

  // A chunk to carve: a resident free one, then the untouched rest of the
  // huge page being opened, then a dropped huge page, then a fresh one.
  // A thread's first chunk of a class (`sparse`) comes from the small
  // pages while they last. False when the region is used up. The lock is
  // held.
  bool TakeChunk(uint32_t& chunk, bool sparse) {
    while (!partial.empty()) {
      BlockInfo& b = blocks[partial.back()];
      if (b.live > 0 && b.free != 0) {
        chunk = partial.back() * kBlockChunks + static_cast<uint32_t>(__builtin_ctz(b.free));
        b.free &= b.free - 1;
        ++b.live;
        return true;
      }
      b.listed = false;
      partial.pop_back();
    }
    if (sparse && small_used < kSmallChunks) {
      chunk = small_used++;
      ++blocks[chunk / kBlockChunks].live;
      return true;
    }
    if (used % kBlockChunks == 0 && !dropped.empty()) {
      const uint32_t i = dropped.back();
      dropped.pop_back();
      BlockInfo& b = blocks[i];
      b.free = ~uint32_t{1};
      b.live = 1;
      if (!b.listed) {
        b.listed = true;
        partial.push_back(i);
      }
      chunk = i * kBlockChunks;
      return true;
    }
    if (used < kRegionChunks && (used % kBlockChunks != 0 || OpenBlock(used / kBlockChunks))) {
      chunk = used++;
    } else if (small_used < kSmallChunks) {
      chunk = small_used++;
    } else {
      return false;
    }
    ++blocks[chunk / kBlockChunks].live;
    return true;
  }

  // Makes a fresh huge page of the region usable. The region is reserved
  // without access, so it counts toward the process's data limit (the
  // server's heap bound) only as its pages are opened; false when the limit
  // refuses it, and the lists go to the heap, which refuses in turn.
  static bool OpenBlock(uint32_t i) {
    char* base = g_base.load(std::memory_order_relaxed);
    return ::mprotect(base + size_t{i} * kBlockBytes, kBlockBytes, PROT_READ | PROT_WRITE) == 0;
  }

  // Takes back a chunk whose records are all free; drops its huge page
  // once no chunk of it is owned. The lock is held.
  void GiveChunk(char* base, uint32_t chunk) {
    const uint32_t i = chunk / kBlockChunks;
    BlockInfo& b = blocks[i];
    b.free |= uint32_t{1} << (chunk % kBlockChunks);
    if (--b.live > 0) {
      if (!b.listed) {
        b.listed = true;
        partial.push_back(i);
      }
      return;
    }
    // The huge page being opened: its untouched rest goes with it.
    if (used / kBlockChunks == i && used % kBlockChunks != 0) used = (i + 1) * kBlockChunks;
    if (small_used / kBlockChunks == i && small_used % kBlockChunks != 0) small_used = (i + 1) * kBlockChunks;
    b.free = ~uint32_t{0};
    ::madvise(base + size_t{i} * kBlockBytes, kBlockBytes, MADV_DONTNEED);
    dropped.push_back(i);
  }
};

ChunkPool& Pool() {
  static auto* pool = new ChunkPool();
  return *pool;
}

char* Base() {
  static char* base = [] {
    // Aligned to a huge page, so that every block can be one.
    const size_t span = kRegionChunks * FreeBlocks::kChunkBytes;
    void* p = ::mmap(nullptr, span + kBlockBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return static_cast<char*>(nullptr);
    char* raw = static_cast<char*>(p);
    char* start = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(raw) + kBlockBytes - 1) & ~(kBlockBytes - 1));
    if (start != raw) ::munmap(raw, static_cast<size_t>(start - raw));
    ::munmap(start + span, static_cast<size_t>(raw + kBlockBytes - start));
    // The first chunks keep 4 KiB pages for the first chunk of each class
    // a thread uses, mostly untouched (in huge pages the idle server's
    // start-up chunks took 6 MiB instead of 2.8); a class's later chunks are
    // filled, and a fresh 4 KiB page costs 2.5 us here (a huge page about a
    // third of that per 4 KiB). Where the system has no transparent huge
    // pages the advice fails and the pages come one at a time.
    // The small pages are opened now, every later huge page as the pool
    // first hands it out (ChunkPool::OpenBlock).
    if (::mprotect(start, kSmallPagesBytes, PROT_READ | PROT_WRITE) != 0) {
      ::munmap(start, span);
      return static_cast<char*>(nullptr);
    }
    ::madvise(start, kSmallPagesBytes, MADV_NOHUGEPAGE);
    ::madvise(start + kSmallPagesBytes, span - kSmallPagesBytes, MADV_HUGEPAGE);
    g_base.store(start, std::memory_order_release);
    return start;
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

// The chunk a class is carving (-1 if none) and how many blocks it has
// handed out: those below the bump. A chunk's own count says whole until
// the carving stops short (the thread ends).
int64_t CarvedSoFar(const char* bump, const char* end, size_t c, uint32_t& carved) {
  if (end == nullptr) return -1;
  const int64_t i = ChunkOf(end - 1);
  const char* start = g_base.load(std::memory_order_relaxed) + static_cast<size_t>(i) * FreeBlocks::kChunkBytes;
  carved = static_cast<uint32_t>(static_cast<size_t>(bump - start) / ((c + 1) * FreeBlocks::kGrain));
  return i;
}

// A list of blocks of one class with its last block and length.
struct Run {
  void* head = nullptr;
  void* tail = nullptr;
  size_t count = 0;
  void Push(void* p) {
    Next(p) = head;
    if (head == nullptr) tail = p;
    head = p;
    ++count;
  }
};

// Adds a run to the strays of class `c`; the pool's lock is held.
void AddStrays(ChunkPool& pool, size_t c, Run& run) {
  if (run.count == 0) return;
  Next(run.tail) = pool.strays[c];
  pool.strays[c] = run.head;
  pool.stray_count[c] += run.count;
  g_stray_classes.fetch_or(uint32_t{1} << c, std::memory_order_relaxed);
  run = Run{};
}

// Moves the strays of class `c` to the front of `head`; the pool's lock is
// held. The bytes moved.
size_t TakeStrays(ChunkPool& pool, size_t c, void*& head) {
  size_t bytes = pool.stray_count[c] * (c + 1) * FreeBlocks::kGrain;
  while (void* p = pool.strays[c]) {
    pool.strays[c] = Next(p);
    Next(p) = head;
    head = p;
  }
  pool.stray_count[c] = 0;
  g_stray_classes.fetch_and(~(uint32_t{1} << c), std::memory_order_relaxed);
  return bytes;
}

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
  // The common case: the class's chunk has blocks left and no strays wait.
  // A chunk is counted only when the lists are counted (Reclaim), so
  // carving one is a pointer bump.
  char* p = lists_.bump[c];
  if (p != lists_.end[c] && (g_stray_classes.load(std::memory_order_relaxed) >> c & 1) == 0) [[likely]] {
    lists_.bump[c] = p + (c + 1) * kGrain;
    return p;
  }
  return RefillSlow(c);
}

void* FreeBlocks::RefillSlow(size_t c) {
  if (!lists_.armed) Arm();
  const size_t size = (c + 1) * kGrain;
  if constexpr (kSlabs) {
    if ((g_stray_classes.load(std::memory_order_relaxed) >> c & 1) != 0 && !lists_.drained) {
      ChunkPool& pool = Pool();
      std::lock_guard<std::mutex> lock(pool.mu);
      lists_.kept += TakeStrays(pool, c, lists_.head[c]);
    }
    if (void* p = lists_.head[c]) {
      lists_.head[c] = Next(p);
      lists_.kept -= size;
      return p;
    }
    char* p = lists_.bump[c];
    if (p == lists_.end[c] && !lists_.drained) {
      char* base = Base();
      uint32_t i = 0;
      bool got = false;
      if (base != nullptr) {
        ChunkPool& pool = Pool();
        std::lock_guard<std::mutex> lock(pool.mu);
        const bool sparse = (lists_.started >> c & 1) == 0;
        got = pool.TakeChunk(i, sparse);
        lists_.started |= uint32_t{1} << c;
        if (got) {
          // Counted whole; while the class carves it, Reclaim counts it
          // from where the carving stands (CarvedSoFar).
          g_chunks[i].carved = static_cast<uint32_t>(kChunkBytes / size);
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
      return p;
    }
  }
  return ::operator new(size);
}

void FreeBlocks::GiveOver(void* p, size_t c) {
  if (c >= kClasses || ChunkOf(p) < 0) return ::operator delete(p);
  // A slab block never goes to the heap alone.
  if (lists_.drained) {  // the thread ends: left for the others
    ChunkPool& pool = Pool();
    std::lock_guard<std::mutex> lock(pool.mu);
    Run run;
    run.Push(p);
    AddStrays(pool, c, run);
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

// Gives the heap blocks back to the heap, other threads' blocks to the
// strays, and every whole free chunk of this thread back to the system:
// count the blocks of each own chunk on the lists, mark the chunks whose
// carved blocks are all there, unlink their blocks, and drop the chunks.
void FreeBlocks::Reclaim() {
  const uint32_t me = lists_.id;
  if ((g_stray_classes.load(std::memory_order_relaxed) != 0 || g_orphan_chunks.load(std::memory_order_relaxed)) &&
      !lists_.drained)
    Adopt();
  Run away[kClasses];
  bool any_away = false;
  for (size_t c = 0; c < kClasses; c++) {
    for (void** link = &lists_.head[c]; *link != nullptr;) {
      void* p = *link;
      const int64_t i = ChunkOf(p);
      if (i < 0 || g_chunks[i].owner.load(std::memory_order_relaxed) != me) {
        *link = Next(p);
        lists_.kept -= (c + 1) * kGrain;
        if (i < 0) {
          ::operator delete(p);
        } else {
          away[c].Push(p);
          any_away = true;
        }
        continue;
      }
      ++g_chunks[i].seen;
      link = &Next(p);
    }
  }
  if (any_away) {
    ChunkPool& pool = Pool();
    std::lock_guard<std::mutex> lock(pool.mu);
    for (size_t c = 0; c < kClasses; c++) AddStrays(pool, c, away[c]);
  }
  if (lists_.chunks == 0) return;
  // A class's current chunk has handed out only the blocks below its bump.
  int64_t current[kClasses];
  uint32_t current_carved[kClasses];
  for (size_t c = 0; c < kClasses; c++) current[c] = CarvedSoFar(lists_.bump[c], lists_.end[c], c, current_carved[c]);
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
    const uint32_t carved = current[ch.grain_class] == i ? current_carved[ch.grain_class] : ch.carved;
    const bool all_free = carved > 0 && ch.seen == carved;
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
  std::lock_guard<std::mutex> lock(pool.mu);
  for (uint32_t i = 0; i < used; i++) {
    ChunkInfo& ch = g_chunks[i];
    if (ch.seen != kWhole || ch.owner.load(std::memory_order_relaxed) != me) continue;
    char* start = base + size_t{i} * kChunkBytes;
    const uint32_t c = ch.grain_class;
    if (lists_.bump[c] >= start && lists_.bump[c] <= start + kChunkBytes) lists_.bump[c] = lists_.end[c] = nullptr;
    ch.seen = 0;
    --lists_.chunks;
    ch.owner.store(0, std::memory_order_relaxed);
    pool.GiveChunk(base, i);
  }
}

// Takes every stray onto these lists (the reclaim that follows counts the
// ones of this thread's chunks and hands the others back), and makes the
// chunks an ended thread left this thread's, to go back once all their
// blocks are freed here.
void FreeBlocks::Adopt() {
  ChunkPool& pool = Pool();
  std::lock_guard<std::mutex> lock(pool.mu);
  for (size_t c = 0; c < kClasses; c++) lists_.kept += TakeStrays(pool, c, lists_.head[c]);
  if (!g_orphan_chunks.exchange(false, std::memory_order_relaxed)) return;
  for (uint32_t i = 0; i < pool.used; i++) {
    if (g_chunks[i].owner.load(std::memory_order_relaxed) != kOrphaned) continue;
    g_chunks[i].seen = 0;
    g_chunks[i].owner.store(lists_.id, std::memory_order_relaxed);
    ++lists_.chunks;
  }
}

// The thread ends: whole free chunks and heap blocks go back; its other
// blocks become strays, and its chunks still holding records are left for
// the next thread that reclaims (Adopt).
void FreeBlocks::Drain() {
  lists_.room = 0;
  lists_.drained = true;
  Reclaim();
  ChunkPool& pool = Pool();
  std::lock_guard<std::mutex> lock(pool.mu);
  for (size_t c = 0; c < kClasses; c++) {
    Run run;
    while (void* p = lists_.head[c]) {
      lists_.head[c] = Next(p);
      run.Push(p);
    }
    AddStrays(pool, c, run);
    // Carving stops here: the chunk keeps the count it has.
    uint32_t carved = 0;
    if (const int64_t i = CarvedSoFar(lists_.bump[c], lists_.end[c], c, carved); i >= 0) g_chunks[i].carved = carved;
    lists_.bump[c] = lists_.end[c] = nullptr;
  }
  lists_.kept = 0;
  bool left = false;
  for (uint32_t i = 0; i < pool.used; i++) {
    if (g_chunks[i].owner.load(std::memory_order_relaxed) != lists_.id) continue;
    g_chunks[i].owner.store(kOrphaned, std::memory_order_relaxed);
    left = true;
  }
  lists_.chunks = 0;
  if (left) g_orphan_chunks.store(true, std::memory_order_relaxed);
}

}  // namespace object
