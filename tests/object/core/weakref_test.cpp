// Weak references at the level of records: clearing at the count reaching
// zero and in the collector, which callbacks are queued, the order of a
// record's references, and references that die before their referent.
// (Script-visible behaviour: tests/scripts/stdlib/weakref_*.py.)
#include <gtest/gtest.h>

#include "object/classes/class.h"
#include "object/core/collector.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/containers/list.h"
#include "object/core/weakref.h"

namespace object {
namespace {

class WeakRefTest : public ::testing::Test {
 protected:
  void SetUp() override {
    was_ = SetAutomaticCollection(false);
    CollectCycles();
    TakeWeakCallbacks();
    cls_ = New<Class>("R", std::vector<Ref<Class>>{});
    Intern("me");  // pinned for the process
    start_ = LiveRecords();
  }
  void TearDown() override {
    TakeWeakCallbacks();
    SetAutomaticCollection(was_);
  }

  // A script-visible reference: an instance holding the record as payload.
  Ref<Instance> MakeRef(const Value& referent, Value callback = Value(),
                        WeakRef::Role role = WeakRef::Role::Other) {
    Ref<Instance> owner = NewInstance(cls_.get());
    owner->payload = Value(NewWeakRef(referent.obj(), owner.get(), std::move(callback), role));
    return owner;
  }
  static WeakRef* Record(const Ref<Instance>& owner) { return WeakRef::From(owner->payload); }
  // An instance that refers to itself: garbage only the collector frees.
  Ref<Instance> SelfCycle() {
    Ref<Instance> o = NewInstance(cls_.get());
    o->SetField("me", Value(o));
    return o;
  }

  bool was_ = true;
  int64_t start_ = 0;
  Ref<Class> cls_;
};

TEST_F(WeakRefTest, CountReachingZeroClearsAndQueuesTheCallback) {
  Value target(NewList());
  Value cb(NewList());  // any value stands for the callback here
  Ref<Instance> r = MakeRef(target, cb);
  EXPECT_TRUE(target.obj()->weakly_referenced());
  EXPECT_EQ(Record(r)->referent(), target.obj());
  target = Value();
  EXPECT_EQ(Record(r)->referent(), nullptr);
  EXPECT_TRUE(Record(r)->callback().IsNone());
  ASSERT_TRUE(internal::weak_callbacks_pending);
  std::vector<WeakCallback> due = TakeWeakCallbacks();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].callback.obj(), cb.obj());
  EXPECT_EQ(due[0].ref.obj(), r.get());
  EXPECT_FALSE(internal::weak_callbacks_pending);
}

TEST_F(WeakRefTest, CollectorClearsReferencesToGarbageBeforeFreeingIt) {
  Ref<Instance> outside;
  {
    Ref<Instance> a = SelfCycle();
    outside = MakeRef(Value(a), Value(NewList()));
  }
  EXPECT_NE(Record(outside)->referent(), nullptr);
  EXPECT_GT(CollectCycles(), 0u);
  EXPECT_EQ(Record(outside)->referent(), nullptr);
  EXPECT_EQ(TakeWeakCallbacks().size(), 1u);
}

// A reference that is itself part of the garbage is cleared silently, even
// when its referent is freed in the same collection.
TEST_F(WeakRefTest, ReferencesInTheSameGarbageGetNoCallback) {
  {
    Ref<Instance> a = SelfCycle();
    Ref<Instance> inner = MakeRef(Value(a), Value(NewList()));
    a->SetField("me", Value(inner));
    inner->SetField("me", Value(a));
  }
  EXPECT_GT(CollectCycles(), 0u);
  EXPECT_TRUE(TakeWeakCallbacks().empty());
  EXPECT_EQ(LiveRecords(), start_);
}

TEST_F(WeakRefTest, AReferenceThatDiesFirstLeavesNothingBehind) {
  Value target(NewList());
  {
    Ref<Instance> r = MakeRef(target, Value(NewList()));
  }
  EXPECT_FALSE(target.obj()->weakly_referenced());
  EXPECT_TRUE(WeakRefsTo(target.obj()).empty());
  target = Value();
  EXPECT_TRUE(TakeWeakCallbacks().empty());
  EXPECT_EQ(LiveRecords(), start_);
}

// References the referent alone holds are still alive when it dies (their
// references are cleared before its fields go): their callbacks are queued
// and keep them until they run.
TEST_F(WeakRefTest, ReferencesHeldByTheirReferentStillCallBack) {
  {
    Ref<Instance> target = NewInstance(cls_.get());
    Ref<Instance> r = MakeRef(Value(target), Value(NewList()));
    Ref<Instance> other = MakeRef(Value(target), Value(NewList()));
    target->SetField("me", Value(NewList({Value(r), Value(other)})));
  }
  EXPECT_EQ(TakeWeakCallbacks().size(), 2u);
  EXPECT_EQ(LiveRecords(), start_);
}

// A reference whose own destruction frees its referent gets no callback;
// its dropped callback holds the only reference to a sibling reference
// the walk has yet to reach, which must survive until then.
TEST_F(WeakRefTest, ADroppedCallbackDoesNotFreeASiblingBeingWalked) {
  {
    Value target(NewInstance(cls_.get()));
    Ref<Instance> sibling = MakeRef(target, Value(NewList()));
    Ref<Instance> r = MakeRef(target, Value(NewList({Value(sibling)})));
    r->SetField("me", target);
    target = Value();
    sibling = nullptr;
  }
  EXPECT_EQ(TakeWeakCallbacks().size(), 1u);
  EXPECT_EQ(LiveRecords(), start_);
}

TEST_F(WeakRefTest, PlainReferencesComeFirstThenTheOthersNewestFirst) {
  Value target(NewList());
  Ref<Instance> first = MakeRef(target);
  Ref<Instance> proxy = MakeRef(target, Value(), WeakRef::Role::BasicProxy);
  Ref<Instance> second = MakeRef(target);
  Ref<Instance> basic = MakeRef(target, Value(), WeakRef::Role::Basic);
  std::vector<WeakRef*> refs = WeakRefsTo(target.obj());
  std::vector<WeakRef*> want = {Record(basic), Record(proxy), Record(second), Record(first)};
  EXPECT_EQ(refs, want);
}

}  // namespace
}  // namespace object
