// Dict and Set checked against a plain reference model over random
// insert/delete/lookup sequences, with the live size held around the size at
// which a table gains or drops its index, so every mix of scan, index,
// tombstones and DUMMY slots is walked through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "object/containers/dict.h"
#include "object/containers/set.h"

namespace object {
namespace {

// Insertion-ordered reference: a key inserted again after a delete goes last.
struct Model {
  std::vector<int64_t> keys;
  bool Has(int64_t k) const { return std::find(keys.begin(), keys.end(), k) != keys.end(); }
  void Erase(int64_t k) { keys.erase(std::find(keys.begin(), keys.end(), k)); }
};

// Keys from a small pool so deletes hit and re-inserts happen; half of them
// share their low bits so probe chains collide.
int64_t DrawKey(std::mt19937& rng) {
  int64_t k = static_cast<int64_t>(rng() % 48);
  return k % 2 ? k : k * 4096;
}

// Runs `steps` random operations keeping the live size near `target`.
template <class Table>
void Churn(Table& t, int target, int steps, uint32_t seed) {
  std::mt19937 rng(seed);
  Model m;
  for (int step = 0; step < steps; ++step) {
    int64_t k = DrawKey(rng);
    bool grow = static_cast<int>(m.keys.size()) < target ? rng() % 4 != 0 : rng() % 4 == 0;
    if (grow && !m.Has(k)) {
      t.Insert(k);
      m.keys.push_back(k);
    } else if (!grow && !m.keys.empty()) {
      // Delete a present key, picked from either end or the middle.
      int64_t victim = m.keys[rng() % m.keys.size()];
      ASSERT_TRUE(t.Remove(victim)) << "seed " << seed << " step " << step;
      m.Erase(victim);
    }
    int64_t probe = DrawKey(rng);
    ASSERT_EQ(t.Has(probe), m.Has(probe)) << "seed " << seed << " step " << step << " key " << probe;
    ASSERT_EQ(t.Has(probe + 1000003), false);
    ASSERT_EQ(t.size(), static_cast<int64_t>(m.keys.size()));
    if (step % 16 == 0) {
      ASSERT_EQ(t.Keys(), m.keys) << "seed " << seed << " step " << step;
    }
  }
}

struct DictTable {
  Ref<Dict> d = NewDict();
  void Insert(int64_t k) { ASSERT_TRUE(d->Set(Value::Int(k), Value::Int(-k)).ok()); }
  bool Remove(int64_t k) { return d->Delete(Value::Int(k)).value(); }
  bool Has(int64_t k) {
    auto got = d->Get(Value::Int(k)).value();
    if (got) {
      EXPECT_EQ(got->AsSmallInt(), -k);
    }
    return got.has_value();
  }
  int64_t size() const { return d->size(); }
  std::vector<int64_t> Keys() {
    std::vector<int64_t> out;
    for (int64_t i = 0; i < d->size(); ++i) out.push_back(d->KeyAt(i).AsSmallInt());
    return out;
  }
};

struct SetTable {
  Ref<Set> s = NewSet();
  void Insert(int64_t k) { ASSERT_TRUE(s->Add(Value::Int(k)).ok()); }
  bool Remove(int64_t k) { return s->Discard(Value::Int(k)).value(); }
  bool Has(int64_t k) { return s->Has(Value::Int(k)).value(); }
  int64_t size() const { return s->size(); }
  std::vector<int64_t> Keys() {
    std::vector<int64_t> out;
    for (int64_t i = 0; i < s->size(); ++i) out.push_back(s->At(i).AsSmallInt());
    return out;
  }
};

template <class Table>
class HashTableModel : public ::testing::Test {};
using Tables = ::testing::Types<DictTable, SetTable>;
TYPED_TEST_SUITE(HashTableModel, Tables);

TYPED_TEST(HashTableModel, RandomSequencesAroundTheScanLimitMatchTheModel) {
  for (int target = 0; target <= 24; ++target) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
      TypeParam t;
      Churn(t, target, 600, seed * 100 + static_cast<uint32_t>(target));
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// A table first filled past the limit, then shrunk to each small size, then
// churned: the pattern that once used up every free index slot.
TYPED_TEST(HashTableModel, ShrunkTableKeepsWorkingUnderChurn) {
  for (int kept = 1; kept <= 12; ++kept) {
    for (int filled : {9, 17, 40}) {
      if (kept >= filled) continue;
      TypeParam t;
      for (int k = 0; k < filled; ++k) t.Insert(k);
      for (int k = filled - 1; k >= kept; --k) ASSERT_TRUE(t.Remove(k));
      for (int k = 1000; k < 1300; ++k) {
        t.Insert(k);
        ASSERT_FALSE(t.Has(k + 7777));
        ASSERT_TRUE(t.Remove(k));
      }
      ASSERT_EQ(t.size(), kept);
      ASSERT_TRUE(t.Has(kept - 1));
      ASSERT_FALSE(t.Has(kept));
    }
  }
}

}  // namespace
}  // namespace object
