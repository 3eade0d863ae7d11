// The collector at the level of records: cycles built directly from
// containers are freed by a full collection, records reached from outside
// keep their contents, and deep structures are freed without deep
// recursion. (Script-level cycles of every kind: tests/eval.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "object/classes/class.h"
#include "object/core/collector.h"
#include "object/containers/dict.h"
#include "object/namespaces/env.h"
#include "object/functions/function.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {
namespace {

class CollectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    was_ = SetAutomaticCollection(false);
    CollectCycles();
    start_ = LiveRecords();
  }
  void TearDown() override { SetAutomaticCollection(was_); }

  bool was_ = true;
  int64_t start_ = 0;
};

// A tuple is left untracked only when nothing it holds, however deep, can
// lead back to it; a tuple that reaches a mutable container stays tracked,
// or a cycle through it would never be freed.
TEST_F(CollectorTest, TracksOnlyTuplesThatCanReachAMutableContainer) {
  Ref<Tuple> leaves = NewTuple({Value::Int(1), Value(NewStr("a")), Value()});
  Ref<Tuple> holdsList = NewTuple({Value::Int(1), Value(NewList())});
  struct Case {
    const char* name;
    Ref<Tuple> t;
    bool tracked;
  };
  const Case cases[] = {
      {"empty", NewTuple({}), false},
      {"leaves", leaves, false},
      {"a list", holdsList, true},
      {"a dict", NewTuple({Value(NewDict())}), true},
      {"an untracked tuple", NewTuple({Value(leaves), Value::Int(2)}), false},
      {"a tracked tuple", NewTuple({Value(holdsList)}), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.t->tracked(), c.tracked) << c.name;
}

TEST_F(CollectorTest, FreesCyclesOfEveryContainerKind) {
  for (const char* name : {"me", "cls", "f", "inst"}) Intern(name);  // pinned for the process
  start_ = LiveRecords();
  {
    Ref<List> l = NewList();
    l->items.push_back(Value(l));
    Ref<Dict> d = NewDict();
    ASSERT_TRUE(d->Set(Value(NewStr("self")), Value(d)).ok());
    ASSERT_TRUE(d->Set(Value(NewStr("list")), Value(l)).ok());
    l->items.push_back(Value(NewTuple({Value(d), Value::Int(1)})));

    Ref<Class> cls = New<Class>("K", std::vector<Ref<Class>>{});
    Ref<Instance> inst = NewInstance(cls.get());
    inst->SetField("me", Value(inst));
    inst->SetField("cls", Value(cls));
    Ref<Env> env = NewEnv();
    Ref<Function> fn = NewFunction("f");
    fn->env = env;
    fn->owner = Value(cls);
    env->Set("f", Value(fn));
    cls->attrs.Set(Intern("f"), Value(fn));
    cls->attrs.Set(Intern("inst"), Value(inst));
  }
  EXPECT_GT(LiveRecords(), start_);
  EXPECT_GT(CollectCycles(), 0u);
  EXPECT_EQ(LiveRecords(), start_);
}

// Dicts and sets whose keys are all strs and numbers are walked without
// their keys; a cycle that passes only through a key must still be freed,
// whether the key came after plain ones or after the table was emptied.
TEST_F(CollectorTest, FreesCyclesThroughDictKeysAndSetMembers) {
  Ref<Class> cls = New<Class>("K", std::vector<Ref<Class>>{});
  Intern("back");  // pinned for the process
  start_ = LiveRecords();
  enum Table { kDict, kSet };
  struct Case {
    const char* name;
    Table table;
    bool plainFirst;  // strs stored before the key that closes the cycle
    bool emptiedFirst;  // the table held a record key and was emptied
    bool inTuple;  // the key is a tuple holding the record
  };
  const Case cases[] = {
      {"dict key", kDict, false, false, false},
      {"dict key after strs", kDict, true, false, false},
      {"dict key after clearing", kDict, true, true, false},
      {"dict key inside a tuple", kDict, true, false, true},
      {"set member after strs", kSet, true, false, false},
      {"set member after clearing", kSet, true, true, false},
      {"set member inside a tuple", kSet, true, false, true},
  };
  for (const Case& c : cases) {
    {
      Ref<Dict> d = NewDict();
      Ref<Set> st = NewSet();
      auto put = [&](Value k) {
        if (c.table == kDict) {
          ASSERT_TRUE(d->Set(std::move(k), Value::Int(1)).ok());
        } else {
          ASSERT_TRUE(st->Add(std::move(k)).ok());
        }
      };
      Value table = c.table == kDict ? Value(d) : Value(st);
      if (c.emptiedFirst) {
        put(Value(NewInstance(cls.get())));
        if (c.table == kDict) d->Clear(); else st->Clear();
      }
      if (c.plainFirst)
        for (int i = 0; i < 20; i++) put(Value(NewStr("k" + std::to_string(i))));
      Ref<Instance> inst = NewInstance(cls.get());
      inst->SetField("back", table);
      put(c.inTuple ? Value(NewTuple({Value(inst), Value::Int(2)})) : Value(inst));
    }
    EXPECT_GT(LiveRecords(), start_) << c.name;
    CollectCycles();
    EXPECT_EQ(LiveRecords(), start_) << c.name;
  }
}

TEST_F(CollectorTest, KeepsWhatOutsideReferencesReach) {
  Ref<List> held = NewList();
  for (int i = 0; i < 100; i++) {
    Ref<Dict> d = NewDict();
    ASSERT_TRUE(d->Set(Value(NewStr("self")), Value(d)).ok());
    ASSERT_TRUE(d->Set(Value(NewStr("i")), Value::Int(i)).ok());
    held->items.push_back(Value(NewList({Value(d)})));
  }
  CollectCycles();
  CollectCycles(0);
  ASSERT_EQ(held->items.size(), 100u);
  for (int i = 0; i < 100; i++) {
    Dict* d = held->items[i].as<List>()->items[0].as<Dict>();
    auto self = d->Lookup(Value(NewStr("self")));
    auto num = d->Lookup(Value(NewStr("i")));
    ASSERT_TRUE(self.ok() && self.value() && num.ok() && num.value());
    EXPECT_EQ(self.value()->obj(), d);
    EXPECT_EQ(num.value()->AsSmallInt(), i);
  }
}

size_t TrackedInAllGenerations() {
  size_t n = 0;
  for (int g = 0; g < kGenerations; g++) n += TrackedInGeneration(g);
  return n;
}

// A collection walks its records in the order they were made and often
// meets a record before the one that refers to it. Whatever the order, what
// an outside reference reaches stays intact, garbage made in between is
// freed, and the generation lists hold exactly the survivors.
TEST_F(CollectorTest, KeepsWhatIsReachedWhateverTheOrderOfRecords) {
  struct Case {
    const char* name;
    bool head_made_last;  // every node is met before the one that refers to it
    bool tail_refers_to_head;
    bool held_by_older_record;  // else by a reference from outside the heap
    int generation;
  };
  const Case cases[] = {
      {"head first, full", false, false, false, 2},
      {"head last, full", true, false, false, 2},
      {"head last, one cycle, full", true, true, false, 2},
      {"head last, young", true, false, false, 0},
      {"head last, held by an older list, young", true, false, true, 0},
      {"head first, one cycle, held by an older list, young", false, true, true, 0},
      {"head last, one cycle, held by an older list, middle", true, true, true, 1},
  };
  constexpr int kNodes = 20000;
  for (const Case& c : cases) {
    Ref<List> older = NewList();
    CollectCycles();
    size_t tracked = TrackedInAllGenerations();
    // Each node is [i, next]; a self-referencing garbage list follows each.
    Ref<List> head, tail;
    if (c.head_made_last) {
      Value next;
      for (int i = kNodes - 1; i >= 0; i--) {
        Ref<List> node = NewList({Value::Int(i)});
        if (i == kNodes - 1) tail = node;
        if (!next.IsNone()) node->items.push_back(std::move(next));
        next = Value(node);
        Ref<List> junk = NewList();
        junk->items.push_back(Value(junk));
        if (i == 0) head = node;
      }
    } else {
      head = NewList({Value::Int(0)});
      tail = head;
      for (int i = 1; i < kNodes; i++) {
        Ref<List> node = NewList({Value::Int(i)});
        tail->items.push_back(Value(node));
        tail = node;
        Ref<List> junk = NewList();
        junk->items.push_back(Value(junk));
      }
    }
    if (c.tail_refers_to_head) tail->items.push_back(Value(head));
    tail = nullptr;
    List* first = head.get();
    if (c.held_by_older_record) older->items.push_back(Value(std::move(head)));

    size_t junk = c.head_made_last ? kNodes : kNodes - 1;
    EXPECT_EQ(CollectCycles(c.generation), junk) << c.name;
    EXPECT_EQ(TrackedInAllGenerations(), tracked + kNodes) << c.name;
    const List* node = first;
    for (int i = 0; i < kNodes; i++) {
      ASSERT_EQ(node->items[0].AsSmallInt(), i) << c.name;
      size_t links = i + 1 < kNodes || c.tail_refers_to_head ? 2 : 1;
      ASSERT_EQ(node->items.size(), links) << c.name;
      if (links == 2) node = node->items[1].as<List>();
    }
    if (c.tail_refers_to_head) {
      EXPECT_EQ(node, first) << c.name;
    }
    head = nullptr;
    older = nullptr;
    CollectCycles();
    EXPECT_EQ(LiveRecords(), start_) << c.name;
  }
}

// A young collection in which every new record is held from an older one
// (a list of results being filled) settles them all without a second
// traversal; garbage made among them, or a record reached only through one
// of them, is still told apart.
TEST_F(CollectorTest, YoungRecordsHeldFromOutsideStayWithWhatTheyReach) {
  struct Case {
    const char* name;
    int junk_every;  // a self-referencing list after every Nth record; 0: none
    bool inner;      // each record also holds a list made before it
  };
  const Case cases[] = {
      {"all held", 0, false},
      {"all held, each with an inner list made first", 0, true},
      {"junk among them", 7, false},
      {"junk among them, inner lists", 3, true},
  };
  constexpr int kRecords = 5000;
  for (const Case& c : cases) {
    Ref<List> older = NewList();
    CollectCycles();
    size_t junk = 0;
    for (int i = 0; i < kRecords; i++) {
      Ref<List> r = NewList({Value::Int(i)});
      if (c.inner) {
        Ref<List> in = NewList({Value::Int(-i)});
        // Made again so the inner list comes before the record that holds it.
        r = NewList({Value::Int(i), Value(in)});
      }
      older->items.push_back(Value(r));
      if (c.junk_every != 0 && i % c.junk_every == 0) {
        Ref<List> j = NewList();
        j->items.push_back(Value(j));
        ++junk;
      }
    }
    EXPECT_EQ(CollectCycles(0), junk) << c.name;
    for (int i = 0; i < kRecords; i++) {
      const List* r = older->items[i].as<List>();
      ASSERT_EQ(r->items[0].AsSmallInt(), i) << c.name;
      if (c.inner) {
        ASSERT_EQ(r->items[1].as<List>()->items[0].AsSmallInt(), -i) << c.name;
      }
    }
    older = nullptr;
    CollectCycles();
    EXPECT_EQ(LiveRecords(), start_) << c.name;
  }
}

TEST_F(CollectorTest, AllocationCountsTriggerCollections) {
  SetAutomaticCollection(true);
  for (int i = 0; i < 100000; i++) {
    Ref<List> l = NewList();
    l->items.push_back(Value(l));
  }
  EXPECT_LT(LiveRecords() - start_, 5000);
  CollectCycles();
  EXPECT_EQ(LiveRecords(), start_);
}

// A growing long-lived heap is walked whole only once it has doubled since
// the last full walk (so the walks add up to about twice its final size, not
// once per hundred thousand new records), and a cycle that reached the oldest
// generation is still freed by then. (The stress mode walks the whole heap
// whenever a count comes due: there only the freeing holds.)
TEST_F(CollectorTest, FullCollectionsWaitForTheOldHeapToDouble) {
  const char* mode = std::getenv("KORVO_CYCLE_COLLECTOR");
  const bool stressed = mode != nullptr && std::strncmp(mode, "every:", 6) == 0;
  Ref<List> keep = NewList();
  auto grow = [&keep](int n) {
    for (int i = 0; i < n; i++) keep->items.push_back(Value(NewList()));
  };
  grow(200000);
  CollectCycles();  // the oldest generation now holds about 200000 records
  SetAutomaticCollection(true);
  auto cycleAlive = [&keep, this] {
    return LiveRecords() - start_ - 1 - static_cast<int64_t>(keep->items.size());
  };
  {
    Ref<List> cycle = NewList();
    cycle->items.push_back(Value(cycle));
    grow(20000);  // promotes the cycle past the middle generation
  }
  if (!stressed) {
    EXPECT_EQ(cycleAlive(), 1);
  }
  grow(100000);  // the old heap has grown by half: no full walk yet
  if (!stressed) {
    EXPECT_EQ(cycleAlive(), 1);
  }
  grow(150000);  // and now by more than its size
  EXPECT_EQ(cycleAlive(), 0);
  SetAutomaticCollection(false);
  keep = nullptr;
  CollectCycles();
  EXPECT_EQ(LiveRecords(), start_);
}

TEST_F(CollectorTest, FreesDeepStructuresWithoutDeepRecursion) {
  {
    Value v(NewList());
    for (int i = 0; i < 1000000; i++) {
      Ref<Dict> d = NewDict();
      EXPECT_TRUE(d->Set(Value::Int(0), std::move(v)).ok());
      v = Value(NewList({Value(std::move(d))}));
    }
  }
  EXPECT_EQ(LiveRecords(), start_);
}

TEST_F(CollectorTest, RuntimeNamesLeaveTheTableWhenUnreferenced) {
  {
    Ref<Str> a = InternRuntime(NewStr("collector_test_runtime").get());
    EXPECT_EQ(InternRuntime(NewStr("collector_test_runtime").get()).get(), a.get());
    EXPECT_EQ(Intern(std::string("collector_test_") + "runtime").get(), a.get());  // now pinned
    Ref<Str> b = InternRuntime(NewStr("collector_test_unpinned").get());
    EXPECT_TRUE(b->interned());
  }
  // The pinned name stays; the other one is gone, and interning its text
  // again makes a fresh record.
  EXPECT_EQ(LiveRecords(), start_ + 1);
  Ref<Str> again = InternRuntime(NewStr("collector_test_unpinned").get());
  EXPECT_EQ(again->view(), "collector_test_unpinned");
}

}  // namespace
}  // namespace object
