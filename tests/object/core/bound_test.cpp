#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "object/core/bound.h"

namespace object {
namespace {

// Ticks until the bound stops them; the statements it allowed, or -1.
int64_t TicksUntilStop(int64_t most, std::string* text = nullptr) {
  for (int64_t i = 0; i < most; i++) {
    Status st = BoundTick();
    if (st.is_error()) {
      if (text) *text = st.error().text();
      return i;
    }
  }
  return -1;
}

TEST(Bound, StepBudgetStopsAtItsCountAndStaysStopped) {
  BoundScope scope(0, 10000, "unused");
  std::string text;
  EXPECT_EQ(TicksUntilStop(1000000, &text), 10000);
  EXPECT_EQ(text, "RuntimeError: execution step limit (10000) exceeded");
  EXPECT_TRUE(scope.exceeded());
  // A script's except cannot carry on: every later statement fails again.
  EXPECT_EQ(TicksUntilStop(5), 0);
  EXPECT_TRUE(BoundPoll().is_error());
}

TEST(Bound, DeadlineStopsWithTheGivenMessage) {
  BoundScope scope(0.05, 0, "stopped after 0.05 s");
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  std::string text;
  EXPECT_GE(TicksUntilStop(1000000, &text), 0);
  EXPECT_EQ(text, "TimeoutError: stopped after 0.05 s");
}

TEST(Bound, InnerScopeNeitherStopsNorSpendsTheOuter) {
  BoundScope outer(0, 20000, "outer");
  EXPECT_EQ(TicksUntilStop(15000), -1);
  {
    BoundScope inner(0, 100, "inner");
    EXPECT_EQ(TicksUntilStop(1000), 100);
  }
  EXPECT_FALSE(outer.exceeded());
  // The outer budget goes on where it was: the inner steps are not its own.
  EXPECT_EQ(TicksUntilStop(1000000), 5000);
}

TEST(Bound, InnerScopeNeverOutlastsTheOuterDeadline) {
  // A longer inner scope stops at the outer deadline, with the outer text;
  // and the time it took counts for the outer scope, which stops at once
  // after it.
  BoundScope outer(0.2, 0, "outer");
  {
    BoundScope inner(5, 0, "inner");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Status st = BoundPoll(kBoundEvery + 1);
    ASSERT_TRUE(st.is_error());
    EXPECT_NE(st.error().text().find("outer"), std::string::npos) << st.error().text();
  }
  EXPECT_FALSE(outer.exceeded());
  EXPECT_NE(TicksUntilStop(100000), -1);
  EXPECT_TRUE(outer.exceeded());
}

// A check brought forward (queued weak-reference callbacks) counts the
// steps run so far once: the budget stops where it would have.
TEST(Bound, EarlyChecksLeaveTheBudgetsCount) {
  struct Case {
    int64_t budget;
    int64_t before;  // ticks before the early check is asked for
  } cases[] = {{10000, 0}, {10000, 1}, {10000, kBoundEvery - 1}, {10000, kBoundEvery}, {10000, 9999}, {3, 2}};
  for (const Case& c : cases) {
    BoundScope scope(0, c.budget, "unused");
    EXPECT_EQ(TicksUntilStop(c.before), -1) << c.budget << " " << c.before;
    BoundCheckSoon();
    EXPECT_EQ(TicksUntilStop(1000000), c.budget - c.before) << c.budget << " " << c.before;
  }
  // Without a bound an early check passes and the countdown runs free again.
  BoundCheckSoon();
  EXPECT_EQ(TicksUntilStop(1000000), -1);
  EXPECT_GT(gBound.countdown, kBoundEvery);
}

TEST(Bound, NothingBoundNeverStops) { EXPECT_EQ(TicksUntilStop(1000000), -1); }

// Native kernels see the deadline of the innermost open scope and nothing
// once the scopes close; a kernel that stopped reports the bound's failure.
TEST(Bound, KernelsSeeTheDeadlineOfTheOpenScopeOnly) {
  EXPECT_EQ(deadline::AtNs(), 0);
  EXPECT_TRUE(BoundAfterKernel().ok());
  {
    BoundScope outer(3600, 0, "outer");
    EXPECT_NE(deadline::AtNs(), 0);
    {
      BoundScope inner(0.02, 0, "stopped after 0.02 s");
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      EXPECT_TRUE(deadline::Passed());
      Status st = BoundAfterKernel();
      ASSERT_TRUE(st.is_error());
      EXPECT_EQ(st.error().text(), "TimeoutError: stopped after 0.02 s");
      EXPECT_TRUE(inner.exceeded());
    }
    EXPECT_FALSE(deadline::Passed());  // the outer deadline, moved on
    EXPECT_TRUE(BoundAfterKernel().ok());
  }
  EXPECT_EQ(deadline::AtNs(), 0);
}

}  // namespace
}  // namespace object
