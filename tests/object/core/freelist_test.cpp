// The per-thread free lists hand a freed block back to the next record of
// its size class, keep no more than their budget, give their blocks back
// when trimmed past a smaller one, and start empty on a new thread (whose
// blocks it gives back when it ends).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "object/core/freelist.h"

namespace object {
namespace {

#if !defined(__SANITIZE_ADDRESS__)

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

TEST(FreeBlocks, KeepsNoMoreThanTheBudget) {
  // Twice the budget in blocks of one class, all freed at once.
  const size_t n = 64;
  std::vector<void*> blocks(2 * FreeBlocks::kKeepBytes / n);
  for (void*& p : blocks) p = FreeBlocks::Take(n);
  for (void* p : blocks) FreeBlocks::Give(p, n);
  EXPECT_LE(FreeBlocks::KeptBytes(), FreeBlocks::kKeepBytes);
  EXPECT_GE(FreeBlocks::KeptBytes(), FreeBlocks::kKeepBytes - FreeBlocks::kClasses * FreeBlocks::kGrain);
  // What was kept is handed out again, and the count follows.
  for (void*& p : blocks) p = FreeBlocks::Take(n);
  EXPECT_LT(FreeBlocks::KeptBytes(), FreeBlocks::kKeepBytes / 2);
  for (void* p : blocks) FreeBlocks::Give(p, n);
}

TEST(FreeBlocks, TrimGivesEverythingBackOnlyPastItsBudget) {
  FreeBlocks::Trim(0);
  ASSERT_EQ(FreeBlocks::KeptBytes(), 0u);
  const size_t sizes[] = {24, 64, 200};
  std::vector<void*> blocks;
  for (int i = 0; i < 300; i++)
    for (size_t n : sizes) blocks.push_back(FreeBlocks::Take(n));
  for (size_t i = 0; i < blocks.size(); i++) FreeBlocks::Give(blocks[i], sizes[i % 3]);
  const size_t kept = FreeBlocks::KeptBytes();
  ASSERT_GT(kept, 0u);
  FreeBlocks::Trim(kept);  // within the budget: nothing moves
  EXPECT_EQ(FreeBlocks::KeptBytes(), kept);
  void* reused = FreeBlocks::Take(64);
  EXPECT_EQ(reused, blocks[blocks.size() - 2]);  // the last 64-byte block freed
  FreeBlocks::Give(reused, 64);
  FreeBlocks::Trim(kept - 1);
  EXPECT_EQ(FreeBlocks::KeptBytes(), 0u);
  // The lists work on afterwards and keep what is freed again.
  void* p = FreeBlocks::Take(64);
  FreeBlocks::Give(p, 64);
  EXPECT_EQ(FreeBlocks::KeptBytes(), 64u);
  EXPECT_EQ(FreeBlocks::Take(64), p);
  FreeBlocks::Give(p, 64);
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

#endif

}  // namespace
}  // namespace object
