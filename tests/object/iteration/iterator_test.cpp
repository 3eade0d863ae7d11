/*
 * Checks the iterator objects returned by NewIter: their values, their remaining-length hints and
 * their behaviour after the end or after a container changes. The helper walk interleaves LenHint
 * and Next, giving one string such as "<2>1 <1>2 <0>end ". Position lives in the iterator object,
 * so successive walk calls on the same value continue where the last one stopped. LengthHintCheck
 * is tested separately, with classes whose length methods fail.
 */
#include <gtest/gtest.h>

#include "object/fake_methods.h"
#include "object/containers/dict.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"
#include "object/ops_support.h"

namespace object {
namespace {

using testing::FakeMethods;
using testing::Show;
using testing::V;

// Steps an iterator, recording the hint before each step and the values.
std::string walk(const Value& it, int steps) {
  // The value must hold an Iterator, as the pointer is used without a check.
  auto* i = it.as<Iterator>();
  std::string out;
  for (int k = 0; k < steps; ++k) {
    // A negative hint means no length is known and prints as "-".
    out += "<" + (i->LenHint() >= 0 ? std::to_string(i->LenHint()) : std::string("-")) + ">";
    auto s = i->Next();
    if (s.is_error()) return out + s.error().text();
    if (!s.value().more) {
      out += "end ";
      // Stepping goes on past the end, so asking for more steps than there are values checks that
      // the end is repeated.
      continue;
    }
    out += Repr(s.value().value) + " ";
  }
  return out;
}

TEST(Iterator, HintsAndValues) {
  struct Case {
    Value of;
    int steps;
    const char* want;
  } cases[] = {
      {Value(NewRange(0, 3, 1)), 4, "<3>0 <2>1 <1>2 <0>end "},
      {Value(NewRange(10, 0, -3)), 5, "<4>10 <3>7 <2>4 <1>1 <0>end "},
      {Value(NewTuple({V("1")})), 2, "<1>1 <0>end "},
      {Value(NewStr("h\xc3\xa9")), 3, "<2>'h' <1>'\xc3\xa9' <0>end "},
      {Value(NewList({V("1"), V("2")})), 3, "<2>1 <1>2 <0>end "},
  };
  // The hint counts steps, not distance: 10 down to 0 by -3 yields 10, 7, 4 and 1, so it starts at
  // 4. For text it counts characters, so the two-byte \xc3\xa9 adds one.
  for (const auto& c : cases) EXPECT_EQ(walk(MUST(NewIter(c.of)), c.steps), c.want) << Show(Result<Value>(c.of));
}

TEST(Iterator, ExhaustedListIteratorStaysExhausted) {
  auto l = NewList({V("1")});
  Value it = MUST(NewIter(Value(l)));
  // The second step matters: the iterator must have reported its end before the append for the new
  // item to stay hidden.
  EXPECT_EQ(walk(it, 2), "<1>1 <0>end ");
  l->items.push_back(V("2"));
  EXPECT_EQ(walk(it, 1), "<0>end ");
  // A cursor over the same object shares its position.
  Stepper again = MUST(Stepper::Open(it));
  EXPECT_FALSE(MUST(again.Next()).more);
}

TEST(Iterator, DictHintDropsToZeroOnceTheSizeChanges) {
  auto d = NewDict();
  MUST(d->Set(V("1"), V("2")));
  MUST(d->Set(V("3"), V("4")));
  Value it = MUST(NewIter(Value(d)));
  EXPECT_EQ(walk(it, 1), "<2>1 ");
  MUST(d->Set(V("5"), V("6")));
  // The hint reports 0 without failing; the error is left to the following Next.
  EXPECT_EQ(walk(it, 1), "<0>RuntimeError: dictionary changed size during iteration");
}

TEST(Iterator, IterOfAnIteratorIsItself) {
  Value it = MUST(NewIter(Value(NewList({}))));
  EXPECT_TRUE(MUST(NewIter(it)).Identical(it));
  EXPECT_EQ(Repr(it), "<iterator object>");
  EXPECT_EQ(Show(NewIter(V("5"))), "TypeError: 'int' object is not iterable");
}

TEST(Iterator, LengthHintCheck) {
  FakeMethods fake;
  auto withLen = [&](const char* name, const char* cls, Error err) {
    // err is captured by value because the method runs after withLen has returned and its
    // parameter is gone.
    return FakeMethods::Make(FakeMethods::MakeClass(cls, {{name, fake.Method([err](Args) -> Result<Value> { return err; })}}));
  };
  EXPECT_EQ(LengthHintCheck(withLen("__len__", "A", Err("ValueError", "bad"))).error().text(), "ValueError: bad");
  // A TypeError from __len__ is swallowed, whereas the ValueError above is passed on. Having
  // neither length method is also accepted, as D and the int show.
  EXPECT_TRUE(LengthHintCheck(withLen("__len__", "B", Err("TypeError", "bad"))).ok());
  EXPECT_EQ(LengthHintCheck(withLen("__length_hint__", "C", Err("KeyError", "k"))).error().text(), "KeyError: k");
  EXPECT_TRUE(LengthHintCheck(FakeMethods::Make(FakeMethods::MakeClass("D", {}))).ok());
  EXPECT_TRUE(LengthHintCheck(V("5")).ok());
}

}  // namespace
}  // namespace object
