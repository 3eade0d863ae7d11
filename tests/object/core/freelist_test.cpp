// The per-thread free lists hand a freed block back to the next record of
// its size class, carve new blocks of a class next to each other from a
// chunk, give whole free chunks back past their budget and when trimmed (a
// huge page of them leaves resident memory once none of its chunks is
// owned; until then its free chunks are handed out first), and start empty
// on a new thread; blocks may be freed on another thread than the one that
// made them.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "object/core/freelist.h"

namespace object {
namespace {

#if !defined(__SANITIZE_ADDRESS__)

// Whether the page holding `p` is resident.
bool Resident(void* p) {
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  unsigned char v = 0;
  EXPECT_EQ(mincore(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(p) & ~(page - 1)), page, &v), 0);
  return (v & 1) != 0;
}

// How many of the huge pages holding `blocks` are resident.
size_t ResidentHugePages(const std::vector<void*>& blocks) {
  std::vector<uintptr_t> pages;
  for (void* p : blocks) pages.push_back(reinterpret_cast<uintptr_t>(p) & ~(FreeBlocks::kHugePageBytes - 1));
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  size_t resident = 0;
  for (uintptr_t page : pages) resident += Resident(reinterpret_cast<void*>(page));
  return resident;
}

// Runs `body` on a new thread, whose lists and chunks start empty whatever
// records other tests of the process left alive.
template <class F>
void OnFreshThread(F body) {
  std::thread(body).join();
}

TEST(FreeBlocks, EveryClassReusesItsFreedBlock) {
  for (size_t n = 1; n <= FreeBlocks::kClasses * FreeBlocks::kGrain; n += 7) {
    void* a = FreeBlocks::Take(n);
    FreeBlocks::Give(a, n);
    // Any size of the same class gets the block back.
    const size_t same = (n - 1) / FreeBlocks::kGrain * FreeBlocks::kGrain + 1;
    void* b = FreeBlocks::Take(same);
    EXPECT_EQ(a, b) << n;
    FreeBlocks::Give(b, same);
  }
}

TEST(FreeBlocks, LargeBlocksBypassTheLists) {
  const size_t big = FreeBlocks::kClasses * FreeBlocks::kGrain + 1;
  const size_t kept = FreeBlocks::KeptBytes();
  void* p = FreeBlocks::Take(big);
  FreeBlocks::Give(p, big);
  EXPECT_EQ(FreeBlocks::KeptBytes(), kept);
}

TEST(FreeBlocks, NewBlocksOfAClassAreNeighbours) {
  OnFreshThread([] {
    FreeBlocks::Trim(0);
    for (size_t n : {16, 48, 512}) {
      std::vector<char*> blocks;
      for (int i = 0; i < 100; i++) blocks.push_back(static_cast<char*>(FreeBlocks::Take(n)));
      int adjacent = 0;
      for (size_t i = 1; i < blocks.size(); i++) adjacent += blocks[i] == blocks[i - 1] + n;
      // A chunk boundary may fall between two of them, no more.
      EXPECT_GE(adjacent, 98) << n;
      for (char* p : blocks) FreeBlocks::Give(p, n);
    }
  });
}

TEST(FreeBlocks, PastTheBudgetWholeFreeChunksGoBack) {
  OnFreshThread([] {
    FreeBlocks::Trim(0);
    // Twice the budget in blocks of one class, all freed at once.
    const size_t n = 64;
    std::vector<void*> blocks(2 * FreeBlocks::kKeepBytes / n);
    for (void*& p : blocks) p = FreeBlocks::Take(n);
    EXPECT_GE(FreeBlocks::SlabBytes(), 2 * FreeBlocks::kKeepBytes);
    for (void* p : blocks) FreeBlocks::Give(p, n);
    EXPECT_LE(FreeBlocks::KeptBytes(), FreeBlocks::kKeepBytes);
    EXPECT_LE(FreeBlocks::SlabBytes(), FreeBlocks::kKeepBytes + FreeBlocks::kClasses * FreeBlocks::kChunkBytes);
    // The first half went back at the first reclaim; a huge page it shares
    // with the second half, or with records of other tests of the process,
    // may stay.
    EXPECT_LE(ResidentHugePages({blocks.begin(), blocks.begin() + blocks.size() / 2}), 2u);
    // What was kept is handed out again, and the count follows.
    for (void*& p : blocks) p = FreeBlocks::Take(n);
    EXPECT_LT(FreeBlocks::KeptBytes(), FreeBlocks::kKeepBytes / 2);
    for (void* p : blocks) FreeBlocks::Give(p, n);
    FreeBlocks::Trim(0);
  });
}

TEST(FreeBlocks, TrimGivesEverythingBackOnlyPastItsBudget) {
  OnFreshThread([] {
    FreeBlocks::Trim(0);
    ASSERT_EQ(FreeBlocks::KeptBytes(), 0u);
    ASSERT_EQ(FreeBlocks::SlabBytes(), 0u);
    const size_t sizes[] = {24, 64, 200};
    std::vector<void*> blocks;
    for (int i = 0; i < 3000; i++)
      for (size_t n : sizes) blocks.push_back(FreeBlocks::Take(n));
    for (size_t i = 0; i < blocks.size(); i++) FreeBlocks::Give(blocks[i], sizes[i % 3]);
    const size_t kept = FreeBlocks::KeptBytes();
    ASSERT_GT(kept, 0u);
    FreeBlocks::Trim(kept);  // within the budget: nothing moves
    EXPECT_EQ(FreeBlocks::KeptBytes(), kept);
    void* reused = FreeBlocks::Take(64);
    EXPECT_EQ(reused, blocks[blocks.size() - 2]);  // the last 64-byte block freed
    FreeBlocks::Give(reused, 64);
    ASSERT_TRUE(Resident(blocks[0]));
    FreeBlocks::Trim(kept - 1);
    EXPECT_EQ(FreeBlocks::KeptBytes(), 0u);
    EXPECT_EQ(FreeBlocks::SlabBytes(), 0u);
    // At most one huge page stays: one shared with records other tests of
    // the process keep alive.
    EXPECT_LE(ResidentHugePages(blocks), 1u);
    // The lists work on afterwards and keep what is freed again.
    void* p = FreeBlocks::Take(64);
    FreeBlocks::Give(p, 64);
    EXPECT_EQ(FreeBlocks::KeptBytes(), 64u);
    EXPECT_EQ(FreeBlocks::Take(64), p);
    FreeBlocks::Give(p, 64);
  });
}

TEST(FreeBlocks, ALiveRecordKeepsOnlyItsChunk) {
  OnFreshThread([] {
    FreeBlocks::Trim(0);
    const size_t n = 32;
    std::vector<void*> blocks(3 * FreeBlocks::kChunkBytes / n);
    for (void*& p : blocks) p = FreeBlocks::Take(n);
    void* live = blocks.back();
    blocks.pop_back();
    for (void* p : blocks) FreeBlocks::Give(p, n);
    FreeBlocks::Trim(0);
    EXPECT_EQ(FreeBlocks::SlabBytes(), FreeBlocks::kChunkBytes);
    EXPECT_LT(FreeBlocks::KeptBytes(), FreeBlocks::kChunkBytes);
    // The live record's neighbours are still served from the lists.
    void* again = FreeBlocks::Take(n);
    EXPECT_EQ(again, blocks.back());
    FreeBlocks::Give(again, n);
    FreeBlocks::Give(live, n);
    FreeBlocks::Trim(0);
    EXPECT_EQ(FreeBlocks::SlabBytes(), 0u);
    EXPECT_EQ(FreeBlocks::KeptBytes(), 0u);
  });
}

// A class's chunk still being carved holds what it has handed out so far:
// a live record in it keeps it, wherever the carving stands, and once that
// record is freed the chunk goes back and carving goes on in a fresh one.
TEST(FreeBlocks, AChunkBeingCarvedKeepsItsLiveRecord) {
  const size_t n = 96;
  const size_t per_chunk = FreeBlocks::kChunkBytes / n;
  struct Case {
    size_t taken;  // blocks taken before the trim
    size_t live;   // the one kept alive
  };
  const Case cases[] = {
      {1, 0}, {2, 1}, {per_chunk / 2, 0}, {per_chunk - 1, per_chunk - 2}, {per_chunk + 1, per_chunk},
  };
  for (const Case& c : cases) {
    OnFreshThread([&] {
      FreeBlocks::Trim(0);
      std::vector<void*> blocks(c.taken);
      for (void*& p : blocks) p = FreeBlocks::Take(n);
      for (size_t i = 0; i < blocks.size(); i++)
        if (i != c.live) FreeBlocks::Give(blocks[i], n);
      FreeBlocks::Trim(0);
      EXPECT_EQ(FreeBlocks::SlabBytes(), FreeBlocks::kChunkBytes) << c.taken;
      // Its freed neighbours and its uncarved rest still serve the class.
      std::vector<void*> more(per_chunk - 1);
      for (void*& p : more) p = FreeBlocks::Take(n);
      auto chunk = [](void* p) { return reinterpret_cast<uintptr_t>(p) / FreeBlocks::kChunkBytes; };
      for (void* p : more) EXPECT_EQ(chunk(p), chunk(blocks[c.live])) << c.taken;
      for (void* p : more) FreeBlocks::Give(p, n);
      FreeBlocks::Give(blocks[c.live], n);
      FreeBlocks::Trim(0);
      EXPECT_EQ(FreeBlocks::SlabBytes(), 0u) << c.taken;
      void* fresh = FreeBlocks::Take(n);
      EXPECT_EQ(FreeBlocks::SlabBytes(), FreeBlocks::kChunkBytes) << c.taken;
      FreeBlocks::Give(fresh, n);
      FreeBlocks::Trim(0);
      EXPECT_EQ(FreeBlocks::SlabBytes(), 0u) << c.taken;
    });
  }
}

// A chunk counted while it was being carved and carved on to its end
// afterwards holds every block handed out since: freeing as many blocks as
// it had when counted does not give it back.
TEST(FreeBlocks, AChunkCarvedOnAfterACountKeepsItsNewRecords) {
  OnFreshThread([] {
    FreeBlocks::Trim(0);
    const size_t n = 96;
    const size_t per_chunk = FreeBlocks::kChunkBytes / n;
    std::vector<void*> first(10);
    for (void*& p : first) p = FreeBlocks::Take(n);
    FreeBlocks::Give(first.back(), n);
    FreeBlocks::Trim(0);  // counts the chunk with ten blocks carved
    first.back() = FreeBlocks::Take(n);
    std::vector<void*> later(per_chunk);
    for (void*& p : later) p = FreeBlocks::Take(n);
    ASSERT_EQ(FreeBlocks::SlabBytes(), 2 * FreeBlocks::kChunkBytes);
    for (void* p : first) FreeBlocks::Give(p, n);
    FreeBlocks::Trim(0);
    EXPECT_EQ(FreeBlocks::SlabBytes(), 2 * FreeBlocks::kChunkBytes);
    for (void* p : later) FreeBlocks::Give(p, n);
    FreeBlocks::Trim(0);
    EXPECT_EQ(FreeBlocks::SlabBytes(), 0u);
  });
}

TEST(FreeBlocks, AGivenBackChunkServesTheNextSlabBeforeFreshMemory) {
  OnFreshThread([] {
    FreeBlocks::Trim(0);
    const size_t n = 512;
    std::vector<void*> blocks(4 * FreeBlocks::kChunkBytes / n);
    for (void*& p : blocks) p = FreeBlocks::Take(n);
    // Two of the chunks on one huge page (the first chunk of the class may
    // sit apart, among the small pages): a record kept in one holds the
    // page while the other is given back whole.
    auto chunk = [](void* p) { return reinterpret_cast<uintptr_t>(p) / FreeBlocks::kChunkBytes; };
    auto huge = [](void* p) { return reinterpret_cast<uintptr_t>(p) / FreeBlocks::kHugePageBytes; };
    void* live = nullptr;
    for (size_t i = 0; i < blocks.size() && live == nullptr; i++)
      for (size_t j = i + 1; j < blocks.size() && live == nullptr; j++)
        if (chunk(blocks[j]) != chunk(blocks[i]) && huge(blocks[j]) == huge(blocks[i])) live = blocks[j];
    ASSERT_NE(live, nullptr);
    for (void* p : blocks)
      if (p != live) FreeBlocks::Give(p, n);
    FreeBlocks::Trim(0);
    ASSERT_EQ(FreeBlocks::SlabBytes(), FreeBlocks::kChunkBytes);
    // Another class's new slab is resident memory already, not a fresh
    // page to fault in.
    void* q = FreeBlocks::Take(48);
    EXPECT_TRUE(Resident(q));
    FreeBlocks::Give(q, 48);
    FreeBlocks::Give(live, n);
    FreeBlocks::Trim(0);
    EXPECT_EQ(FreeBlocks::SlabBytes(), 0u);
  });
}

TEST(FreeBlocks, EachThreadHasItsOwnLists) {
  void* mine = FreeBlocks::Take(48);
  FreeBlocks::Give(mine, 48);
  void* theirs = nullptr;
  size_t kept_there = 1;
  std::thread t([&] {
    kept_there = FreeBlocks::KeptBytes();
    theirs = FreeBlocks::Take(48);
    // Freed on this thread: kept here until the thread ends.
    FreeBlocks::Give(theirs, 48);
  });
  t.join();
  EXPECT_EQ(kept_there, 0u);
  EXPECT_NE(theirs, mine);
  void* again = FreeBlocks::Take(48);
  EXPECT_EQ(again, mine);
  FreeBlocks::Give(again, 48);
}

TEST(FreeBlocks, BlocksFreedOnAnotherThread) {
  OnFreshThread([] {
    FreeBlocks::Trim(0);
    // Made here, freed on another thread: never given to the heap on its own
    // (the C library would abort on a pointer it never made), and handed
    // back when that thread trims, to serve this thread's next records (a
    // server reads its replies on another thread than the one that made
    // them; kept there, they would pile up for ever).
    std::vector<void*> here;
    for (int i = 0; i < 1000; i++) here.push_back(FreeBlocks::Take(80));
    size_t kept_there = 1;
    std::thread([&] {
      for (void* p : here) FreeBlocks::Give(p, 80);
      FreeBlocks::Trim(0);
      kept_there = FreeBlocks::KeptBytes();
    }).join();
    EXPECT_EQ(kept_there, 0u);
    void* back = FreeBlocks::Take(80);
    EXPECT_NE(std::find(here.begin(), here.end(), back), here.end());
    FreeBlocks::Give(back, 80);
    // Made on a thread that has ended, freed here: kept and reused.
    std::vector<void*> there;
    std::thread([&] {
      for (int i = 0; i < 1000; i++) there.push_back(FreeBlocks::Take(80));
    }).join();
    for (void* p : there) FreeBlocks::Give(p, 80);
    void* p = FreeBlocks::Take(80);
    EXPECT_EQ(p, there.back());
    FreeBlocks::Give(p, 80);
    FreeBlocks::Trim(0);
    // This thread took over the ended threads' blocks and chunks: all of
    // them go back once every record in them is freed.
    EXPECT_EQ(FreeBlocks::SlabBytes(), 0u);
    EXPECT_EQ(FreeBlocks::KeptBytes(), 0u);
  });
}

// Threads that each start a chunk of every class, some keeping their
// records and some ending with none (their chunks go back), more in all
// than the small pages hold: every chunk still holding a record was handed
// to one thread and class only, so no record's bytes are another's.
TEST(FreeBlocks, ChunksOfManyThreadsNeverOverlap) {
  struct Kept {
    unsigned char* p;
    size_t n;
    unsigned char mark;
  };
  std::vector<Kept> kept;
  for (int t = 0; t < 12; t++) {
    std::thread([&kept, t] {
      std::vector<Kept> mine;
      for (size_t c = 0; c < FreeBlocks::kClasses; c++) {
        const size_t n = (c + 1) * FreeBlocks::kGrain;
        auto* p = static_cast<unsigned char*>(FreeBlocks::Take(n));
        const auto mark = static_cast<unsigned char>(t * FreeBlocks::kClasses + c);
        std::fill(p, p + n, mark);
        mine.push_back({p, n, mark});
      }
      if (t % 3 == 1) {
        for (const Kept& k : mine) FreeBlocks::Give(k.p, k.n);
      } else {
        kept.insert(kept.end(), mine.begin(), mine.end());
      }
    }).join();
  }
  std::vector<uintptr_t> chunks;
  for (const Kept& k : kept) {
    EXPECT_EQ(std::count(k.p, k.p + k.n, k.mark), static_cast<ptrdiff_t>(k.n));
    chunks.push_back(reinterpret_cast<uintptr_t>(k.p) / FreeBlocks::kChunkBytes);
  }
  std::sort(chunks.begin(), chunks.end());
  EXPECT_EQ(std::adjacent_find(chunks.begin(), chunks.end()), chunks.end());
  for (const Kept& k : kept) FreeBlocks::Give(k.p, k.n);
  FreeBlocks::Trim(0);
}

// The memory advice of the mapping holding `p` ("hg": huge pages wanted).
std::string MappingFlags(const void* p) {
  std::ifstream smaps("/proc/self/smaps");
  const auto at = reinterpret_cast<uintptr_t>(p);
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    uintptr_t lo = 0, hi = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx ", &lo, &hi) == 2 && line.find('-') < line.find(' ')) {
      inside = lo <= at && at < hi;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return "";
}

// A class that fills its first chunk is building in bulk: its next chunks
// come from the part of the region backed by huge pages, where a fresh
// 4 KiB page does not cost a fault each.
TEST(FreeBlocks, AClassPastItsFirstChunkGetsHugePages) {
  std::ifstream thp("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(thp, modes);
  if (modes.empty() || modes.find("[never]") != std::string::npos) GTEST_SKIP() << "no transparent huge pages";
  OnFreshThread([] {
    const size_t n = 64;
    std::vector<void*> blocks(3 * FreeBlocks::kChunkBytes / n);
    for (void*& p : blocks) p = FreeBlocks::Take(n);
    EXPECT_NE(MappingFlags(blocks.back()).find(" hg"), std::string::npos) << MappingFlags(blocks.back());
    for (void* p : blocks) FreeBlocks::Give(p, n);
    FreeBlocks::Trim(0);
  });
}

#else

TEST(FreeBlocks, UnderTheSanitizerEveryBlockGoesToTheHeap) {
  void* p = FreeBlocks::Take(64);
  FreeBlocks::Give(p, 64);
  EXPECT_EQ(FreeBlocks::KeptBytes(), 0u);
  EXPECT_EQ(FreeBlocks::SlabBytes(), 0u);
}

#endif

}  // namespace
}  // namespace object
