/*
 * Checks Dict through its own calls: which keys count as equal, how order survives deletes, what a
 * failed hash does, and what happens when a key's own __eq__ changes the dict in the middle of a
 * lookup. Each test builds a new dict and shares nothing with the others. Lookups answer in two
 * layers, an outer result for errors and an optional inside it for a missing key, and the Get
 * helper folds these into one. The random test compares the dict with an ordered vector, so a
 * position means insertion order throughout.
 */
#include "object/containers/dict.h"

#include <gtest/gtest.h>

#include "object/fake_methods.h"

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"
#include "object/text/str.h"

namespace object {
namespace {

// Walks positions 0 to size() - 1, so it relies on positions having no gaps, even right after a
// delete.
std::vector<Value> Keys(Dict& d) {
  std::vector<Value> out;
  for (int64_t i = 0; i < d.size(); ++i) out.push_back(d.KeyAt(i));
  return out;
}

// Folds a failed lookup into "absent" after recording the failure, so a test that expects a
// missing key still fails if the lookup raised an error. EXPECT is used because gtest's ASSERT
// macros need a function that returns void.
std::optional<Value> Get(Dict& d, const Value& k) {
  auto r = d.Get(k);
  EXPECT_TRUE(r.ok());
  return r.ok() ? r.value() : std::nullopt;
}

TEST(Dict, EqualNumbersShareOneEntryKeepingTheFirstKey) {
  auto d = NewDict();
  ASSERT_TRUE(d->Set(Value::Int(1), Value::Int(10)).ok());
  // 1.0 equals the stored 1, so this overwrites the value 10 with 20 and leaves the int as the
  // key.
  ASSERT_TRUE(d->Set(Value::Float(1.0), Value::Int(20)).ok());
  ASSERT_EQ(d->size(), 1);
  EXPECT_TRUE(d->KeyAt(0).IsSmallInt());
  EXPECT_EQ(d->ValueAt(0).AsSmallInt(), 20);
  auto via_true = Get(*d, Value::Bool(true));
  ASSERT_TRUE(via_true);
  EXPECT_EQ(via_true->AsSmallInt(), 20);
}

// Tuple keys settle int and str items in place; any other item pair must
// still follow the full rules (1 == 1.0 == True, equal strs of two records,
// nested tuples), with small tables and indexed ones alike.
TEST(Dict, TupleKeysMatchByTheFullRules) {
  auto T = [](std::initializer_list<Value> items) { return Value(NewTuple(items)); };
  struct Case {
    Value stored, probe;
    bool found;
  } cases[] = {
      {T({Value::Int(1), Value::Int(2)}), T({Value::Int(1), Value::Int(2)}), true},
      {T({Value::Int(1), Value::Int(2)}), T({Value::Float(1.0), Value::Int(2)}), true},
      {T({Value::Int(1), Value::Int(2)}), T({Value::Bool(true), Value::Int(2)}), true},
      {T({Value::Int(1), Value::Int(2)}), T({Value::Int(1), Value::Int(3)}), false},
      {T({Value::Int(1), Value::Int(2)}), T({Value::Int(1), Value::Int(2), Value::Int(3)}), false},
      {T({Value(NewStr("ab")), Value::Int(0)}), T({Value(NewStr("ab")), Value::Int(0)}), true},
      {T({Value(NewStr("ab")), Value::Int(0)}), T({Value(NewStr("ac")), Value::Int(0)}), false},
      {T({T({Value::Int(1)}), Value::Int(0)}), T({T({Value::Float(1.0)}), Value::Int(0)}), true},
  };
  // The filler keys are ints from 1000 up, which equal no tuple. They only change the table size:
  // the stored tuple is the sole entry with 0 fillers and entry 41 with 40.
  for (int filler : {0, 40}) {
    for (const auto& c : cases) {
      auto d = NewDict();
      for (int i = 0; i < filler; ++i) ASSERT_TRUE(d->Set(Value::Int(1000 + i), Value::Int(i)).ok());
      ASSERT_TRUE(d->Set(c.stored, Value::Int(7)).ok());
      auto got = Get(*d, c.probe);
      EXPECT_EQ(got.has_value(), c.found) << filler;
    }
  }
}

TEST(Dict, DeleteKeepsOrderAndReinsertGoesLast) {
  auto d = NewDict();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(d->Set(Value::Int(i), Value::Int(i * i)).ok());
  EXPECT_TRUE(d->Delete(Value::Int(1)).value());
  // Deleting an absent key is a successful call that answers false, not an error.
  EXPECT_FALSE(d->Delete(Value::Int(1)).value());
  ASSERT_TRUE(d->Set(Value::Int(1), Value::None()).ok());
  std::vector<int64_t> order;
  for (auto& k : Keys(*d)) order.push_back(k.AsSmallInt());
  // After the delete the order is 0, 2, 3. The second Set of 1 is a new insertion, so it takes
  // position 3 and not its old position 1.
  EXPECT_EQ(order, (std::vector<int64_t>{0, 2, 3, 1}));
  EXPECT_TRUE(d->ValueAt(3).IsNone());
}

TEST(Dict, UnhashableKeyFailsEveryTimeAndLeavesTheDictAlone) {
  auto d = NewDict();
  Value list = Value(NewList());
  const std::string text = "TypeError: cannot use 'list' as a dict key (unhashable type: 'list')";
  // Asked twice, so that one failed lookup can't turn the next into a plain "not found".
  for (int i = 0; i < 2; ++i) {
    auto g = d->Get(list);
    ASSERT_TRUE(g.is_error());
    EXPECT_EQ(g.error().text(), text);
  }
  auto s = d->Set(list, Value::Int(1));
  ASSERT_TRUE(s.is_error());
  EXPECT_EQ(s.error().text(), text);
  auto del = d->Delete(list);
  ASSERT_TRUE(del.is_error());
  EXPECT_EQ(d->size(), 0);
}

TEST(Dict, NanKeyIsFoundOnlyThroughItself) {
  auto d = NewDict();
  // NaN is unequal even to itself, so a hit can't come from numeric equality; the very same value
  // has to count as a match. The negated NaN is a different value, so it misses and then gets an
  // entry of its own.
  Value nan = Value::Float(std::nan(""));
  ASSERT_TRUE(d->Set(nan, Value::Int(1)).ok());
  EXPECT_TRUE(Get(*d, nan).has_value());
  EXPECT_FALSE(Get(*d, Value::Float(-std::nan(""))).has_value());
  ASSERT_TRUE(d->Set(Value::Float(-std::nan("")), Value::Int(2)).ok());
  EXPECT_EQ(d->size(), 2);
}

TEST(Dict, KeysWithOneHashStayDistinct) {
  // j + k*(2^61-1) hash alike for every k; -1 and -2 both hash to -2.
  auto d = NewDict();
  const int64_t m = 2305843009213693951LL;
  // Two keys here and 3 * 7 from the loops below make 23 distinct ints, so a shared hash must
  // never merge two of them.
  std::vector<Value> keys = {Value::Int(-1), Value::Int(-2)};
  for (int64_t j : {0, 1, 5})
    for (int64_t k = -3; k <= 3; ++k) keys.push_back(Value::Int(j + k * m));
  for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(d->Set(keys[i], Value::Int(static_cast<int64_t>(i))).ok());
  ASSERT_EQ(d->size(), static_cast<int64_t>(keys.size()));
  // Removes the 12 keys at even indices. The 11 left must still be found when a search passes over
  // places their deleted neighbours held.
  for (size_t i = 0; i < keys.size(); i += 2) ASSERT_TRUE(d->Delete(keys[i]).value());
  for (size_t i = 0; i < keys.size(); ++i) {
    auto v = Get(*d, keys[i]);
    if (i % 2 == 0) {
      EXPECT_FALSE(v.has_value()) << i;
    } else {
      ASSERT_TRUE(v.has_value()) << i;
      EXPECT_EQ(v->AsSmallInt(), static_cast<int64_t>(i));
    }
  }
}

// Random inserts, overwrites, deletes and positional reads of int and str
// keys, checked against a plain ordered list after every step. Sizes cross
// the unindexed/indexed boundary and every growth and compaction path.
TEST(Dict, MatchesAnOrderedListUnderRandomChanges) {
  // The fixed seed makes a failing round and step repeat exactly.
  std::mt19937_64 rng(12345);
  for (int round = 0; round < 30; ++round) {
    auto d = NewDict();
    std::vector<std::pair<int64_t, int64_t>> model;  // (key id, value)
    // Rounds rotate through 12, 200 and 3000 possible keys. The small space gives many overwrites
    // and deletes that hit; the large one lets the dict grow.
    const int64_t key_space = round % 3 == 0 ? 12 : (round % 3 == 1 ? 200 : 3000);
    // Odd ids become strs and even ids ints: 7 gives "k7" and 4 gives 4000012. The str is built
    // anew on each call, so matching can't lean on the caller passing the same Value again.
    auto key_of = [&](int64_t id) -> Value {
      if (id % 2) return Value(NewStr("k" + std::to_string(id)));
      return Value::Int(id * 1000003);
    };
    for (int step = 0; step < 4000; ++step) {
      int64_t id = static_cast<int64_t>(rng() % key_space);
      auto it = std::find_if(model.begin(), model.end(), [&](auto& p) { return p.first == id; });
      // Out of seven draws three set, two delete, one reads by position and one pops the last
      // entry, so inserts are tried more often than removals.
      switch (rng() % 7) {
        case 0:
        case 1:
        case 2: {
          ASSERT_TRUE(d->Set(key_of(id), Value::Int(step)).ok());
          // An overwrite changes the value in place. Moving the pair to the back would break the
          // order check, since Dict keeps the key's first position.
          if (it != model.end()) it->second = step;
          else model.emplace_back(id, step);
          break;
        }
        case 3:
        case 4: {
          bool gone = d->Delete(key_of(id)).value();
          ASSERT_EQ(gone, it != model.end());
          if (it != model.end()) model.erase(it);
          break;
        }
        case 5: {
          // Without this the modulo below would divide by zero; the pop case needs the same guard
          // because there is no last entry.
          if (model.empty()) break;
          size_t pos = rng() % model.size();
          const DictEntry& e = d->At(static_cast<int64_t>(pos));
          ASSERT_TRUE(EqualErr(e.key, key_of(model[pos].first)).value());
          ASSERT_EQ(e.value.AsSmallInt(), model[pos].second);
          break;
        }
        case 6: {
          if (model.empty()) break;
          DictEntry last = d->RemoveAt(d->size() - 1);  // popitem
          ASSERT_TRUE(EqualErr(last.key, key_of(model.back().first)).value());
          model.pop_back();
          break;
        }
      }
      ASSERT_EQ(d->size(), static_cast<int64_t>(model.size()));
      auto v = Get(*d, key_of(id));
      // Searched again because the switch may have erased from or appended to the vector, which
      // can invalidate the earlier iterator.
      it = std::find_if(model.begin(), model.end(), [&](auto& p) { return p.first == id; });
      ASSERT_EQ(v.has_value(), it != model.end());
      if (v) {
        ASSERT_EQ(v->AsSmallInt(), it->second);
      }
    }
    // The steps above compare the size and a few entries; this pass confirms the whole order at
    // the end of the round.
    for (size_t i = 0; i < model.size(); ++i) {
      ASSERT_TRUE(EqualErr(d->KeyAt(static_cast<int64_t>(i)), key_of(model[i].first)).value());
    }
  }
}

TEST(Dict, FirstInFirstOutUseStaysOrdered) {
  auto d = NewDict();
  for (int64_t i = 0; i < 100; ++i) ASSERT_TRUE(d->Set(Value::Int(i), Value::None()).ok());
  // Holds 100 live keys while 4900 are removed at the front and as many are added at the back, so
  // the front must keep moving on. At i = 100 the oldest key is 0, at i = 101 it is 1.
  for (int64_t i = 100; i < 5000; ++i) {
    ASSERT_EQ(d->KeyAt(0).AsSmallInt(), i - 100);
    DictEntry first = d->RemoveAt(0);
    ASSERT_TRUE(d->Set(Value::Int(i), Value::None()).ok());
    ASSERT_EQ(d->KeyAt(d->size() - 1).AsSmallInt(), i);
  }
  EXPECT_EQ(d->size(), 100);
}

TEST(Dict, CopyKeepsEntriesAndOrderIndependently) {
  auto d = NewDict();
  for (int64_t i = 0; i < 20; ++i) ASSERT_TRUE(d->Set(Value(NewStr(std::to_string(i))), Value::Int(i)).ok());
  ASSERT_TRUE(d->Delete(Value(NewStr("3"))).value());
  auto c = d->Copy();
  ASSERT_TRUE(d->Set(Value(NewStr("x")), Value::None()).ok());
  ASSERT_EQ(c->size(), 19);
  // With "3" deleted before the copy, "4" has moved up to position 3, and the copy must show the
  // same positions.
  EXPECT_EQ(c->KeyAt(3).as<Str>()->view(), "4");
  auto v = Get(*c, Value(NewStr("19")));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->AsSmallInt(), 19);
  // "x" was set on the original after the copy was made, so finding it here would mean the two
  // share storage.
  EXPECT_FALSE(Get(*c, Value(NewStr("x"))).has_value());
}


using testing::FakeMethods;

// A key whose __eq__ changes the dict being searched: deleting entries,
// or inserting enough to re-lay the table out. The lookup must neither crash
// nor report a position that no longer holds the key.
TEST(Dict, EqThatChangesTheDictDuringLookup) {
  for (int mode = 0; mode < 4; ++mode) {
    FakeMethods fm;
    Ref<Dict> d = NewDict();
    int64_t next = 1000;
    // The probe hashes to 5, the same as int 5, which leads the lookup to that stored key and so
    // into __eq__.
    Value hash = fm.Method([](Args) -> Result<Value> { return Value::Int(5); });
    Value eq = fm.Method([&](Args a) -> Result<Value> {
      switch (mode) {
        case 0:  // grow the table past several resizes
          // next goes on counting across calls, so each run inserts 50 new keys, 1000 to 1049 the
          // first time, and never just overwrites.
          for (int i = 0; i < 50; ++i) (void)d->Set(Value::Int(next++), Value::None());
          break;
        case 1:  // delete everything, key by key
          for (int64_t i = 0; i < 20; ++i) (void)d->Delete(Value::Int(i));
          break;
        case 3:
          d->Clear();
          break;
        case 2:  // delete the stored key itself, then say "equal"
          (void)d->Delete(Value::Int(5));
          break;
      }
      // Says "equal" in every mode, so the result depends only on whether key 5 is still in the
      // dict once the call returns.
      return Value::Bool(true);
    });
    auto cls = FakeMethods::MakeClass("Mutator", {{"__eq__", eq}, {"__hash__", hash}});
    for (int64_t i = 0; i < 20; ++i) ASSERT_TRUE(d->Set(Value::Int(i), Value::Int(i)).ok());
    Value probe = FakeMethods::Make(cls);
    // int 5 is stored first, so its (plain) equality runs the probe's
    // __eq__ through the reflected rule.
    auto g = d->Get(probe);
    ASSERT_TRUE(g.ok()) << mode;
    // Growing the table keeps key 5, so its value must be found wherever the entry now lies. The
    // other modes have removed the key, and the "equal" answer must not bring it back.
    if (mode == 0) {
      ASSERT_TRUE(g.value().has_value());
      EXPECT_EQ(g.value()->AsSmallInt(), 5);
    } else {
      EXPECT_FALSE(g.value().has_value()) << mode;
    }
  }
}
}  // namespace
}  // namespace object
