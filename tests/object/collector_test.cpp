// The collector at the level of records: cycles built directly from
// containers are freed by a full collection, records reached from outside
// keep their contents, and deep structures are freed without deep
// recursion. (Script-level cycles of every kind: tests/eval.)
#include <gtest/gtest.h>

#include "object/class.h"
#include "object/collector.h"
#include "object/dict.h"
#include "object/env.h"
#include "object/function.h"
#include "object/instance.h"
#include "object/intern.h"
#include "object/list.h"
#include "object/str.h"
#include "object/tuple.h"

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
