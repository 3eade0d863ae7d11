/*
 * Checks stepping through values with Stepper::Open and Next, and two operations that consume
 * iterables, Unpack and Contains. Drain flattens a whole walk into one string, so that values, end
 * and failure can be compared as text. Tests that change a container between two steps drive the
 * Stepper by hand instead. FakeMethods builds classes whose special methods are C++ lambdas, which
 * lets a test offer one iteration protocol at a time.
 */
#include <gtest/gtest.h>

#include "object/fake_methods.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/iteration/iter.h"
#include "object/containers/list.h"
#include "object/containers/membership.h"
#include "object/containers/range.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"
#include "object/ops_support.h"

namespace object {
namespace {

using testing::FakeMethods;
using testing::Show;
using testing::V;

// All elements joined as reprs, or the first error's text.
std::string Drain(const Value& v) {
  auto it = Stepper::Open(v);
  // An error from opening is returned bare, while one from a step gets a "!" after the values so
  // far, so the text tells which stage failed.
  if (it.is_error()) return it.error().text();
  std::string out;
  Stepper next = it.take_value();
  // The cap turns an endless iterator into a failed comparison instead of a hang. A source of
  // exactly 100 values also ends in "...", since its end would only be seen by a 101st step.
  for (int guard = 0; guard < 100; ++guard) {
    auto s = next.Next();
    if (s.is_error()) return out + "!" + s.error().text();
    if (!s.value().more) return out;
    if (!out.empty()) out += " ";
    out += Show(s.value().value);
  }
  return out + "...";
}

TEST(Iter, BuiltinKinds) {
  // The range cases sit at the int64 edges, where computing one element too many could overflow.
  // With start kMax - 1 and step -kMax the second value is -1, and the next would be kMin, which
  // equals the excluded stop.
  constexpr int64_t kMax = INT64_MAX, kMin = INT64_MIN;
  struct Case {
    Value v;
    const char* want;
  } cases[] = {
      {Value(NewList({V("1"), V("2")})), "1 2"},
      {Value(NewTuple({})), ""},
      {Value(NewStr("a\xc3\xa9z")), "'a' '\xc3\xa9' 'z'"},
      {Value(NewBytes("\x01\xff")), "1 255"},
      {Value(NewRange(kMax - 2, kMax, 1)), "9223372036854775805 9223372036854775806"},
      {Value(NewRange(kMax - 1, kMin, -kMax)), "9223372036854775806 -1"},
      {Value(NewRange(kMin + 1, kMin, -1)), "-9223372036854775807"},
      {Value(NewRange(kMax, kMax, 1)), ""},
      {Value(NewRange(kMin + 2, kMin, -1)), "-9223372036854775806 -9223372036854775807"},
      {Value(NewRange(0, 10, 4)), "0 4 8"},
      {V("5"), "TypeError: 'int' object is not iterable"},
  };
  for (const auto& c : cases) EXPECT_EQ(Drain(c.v), c.want) << Show(c.v);
}

TEST(Iter, ListGrowingDuringLoopYieldsNewItems) {
  auto l = NewList({V("1")});
  Stepper next = MUST(Stepper::Open(Value(l)));
  EXPECT_EQ(Show(MUST(next.Next()).value), "1");
  // The append comes before the cursor has reported its end, so the next step must look at the
  // list's current length, not one saved at opening.
  l->items.push_back(V("2"));
  EXPECT_EQ(Show(MUST(next.Next()).value), "2");
  EXPECT_FALSE(MUST(next.Next()).more);
}

TEST(Iter, DictChangedSizeFails) {
  auto d = NewDict();
  ASSERT_TRUE(d->Set(V("1"), V("2")).ok());
  Stepper next = MUST(Stepper::Open(Value(d)));
  // The dict grows from one entry to two after opening but before any step, so the error has to
  // come from Next.
  ASSERT_TRUE(d->Set(V("3"), V("4")).ok());
  auto s = next.Next();
  ASSERT_TRUE(s.is_error());
  EXPECT_EQ(s.error().text(), "RuntimeError: dictionary changed size during iteration");
}

TEST(Iter, InstanceProtocols) {
  FakeMethods fm;
  int n = 0;
  auto next = fm.Method([&](Args) -> Result<Value> {
    // StopIteration raised by __next__ is an ordinary end: Drain shows "0 1" with no "!" part.
    if (n >= 2) return Error::Raised(Value(NewStopIteration()));
    return MakeInt(n++);
  });
  auto It = FakeMethods::MakeClass("It", {{"__next__", next}});
  Value it = FakeMethods::Make(It);
  auto iter = fm.Method([&](Args) -> Result<Value> { return it; });
  auto C = FakeMethods::MakeClass("C", {{"__iter__", iter}});
  EXPECT_EQ(Drain(FakeMethods::Make(C)), "0 1");

  auto getitem = fm.Method([](Args a) -> Result<Value> {
    // Here a[0] is the instance and a[1] the index. Indexes 0, 1 and 2 are echoed back, and the
    // IndexError at 3 ends the walk without being reported.
    if (a[1].AsSmallInt() >= 3) return Err("IndexError", "out");
    return a[1];
  });
  auto G = FakeMethods::MakeClass("G", {{"__getitem__", getitem}});
  EXPECT_EQ(Drain(FakeMethods::Make(G)), "0 1 2");

  // Returning the instance is not enough when its class has no __next__; this is refused while
  // opening, hence no "!" in the expected text.
  auto self_iter = fm.Method([](Args a) -> Result<Value> { return a[0]; });
  auto NotIt = FakeMethods::MakeClass("NotIt", {{"__iter__", self_iter}});
  EXPECT_EQ(Drain(FakeMethods::Make(NotIt)), "TypeError: iter() returned non-iterator of type 'NotIt'");

  // A plain list is accepted as the result of __iter__ and is itself iterated.
  auto list_iter = fm.Method([](Args) -> Result<Value> { return Value(NewList({V("9")})); });
  auto L = FakeMethods::MakeClass("L", {{"__iter__", list_iter}});
  EXPECT_EQ(Drain(FakeMethods::Make(L)), "9");

  // Only the error type differs from the ending case of G: a ValueError from __getitem__ must
  // reach the caller. The leading "!" shows that opening succeeded.
  auto bad = fm.Method([](Args) -> Result<Value> { return Err("ValueError", "boom"); });
  auto B = FakeMethods::MakeClass("B", {{"__getitem__", bad}});
  EXPECT_EQ(Drain(FakeMethods::Make(B)), "!ValueError: boom");
}

TEST(Unpack, CountsAndErrors) {
  // Each item is followed by ";", so a successful unpack into zero targets gives an empty string,
  // distinct from any error text.
  auto show = [](const Result<std::vector<Value>>& r) {
    if (r.is_error()) return r.error().text();
    std::string out;
    for (auto& v : r.value()) out += Show(v) + ";";
    return out;
  };
  struct Case {
    Value v;
    int64_t n;
    const char* want;
  } cases[] = {
      {Value(NewTuple({V("1"), V("2")})), 2, "1;2;"},
      {Value(NewStr("abc")), 3, "'a';'b';'c';"},
      {Value(NewList({V("1"), V("2"), V("3")})), 2, "ValueError: too many values to unpack (expected 2)"},
      {Value(NewList({V("1")})), 3, "ValueError: not enough values to unpack (expected 3, got 1)"},
      {Value(NewList()), 1, "ValueError: not enough values to unpack (expected 1, got 0)"},
      {Value(NewList()), 0, ""},
      {V("7"), 2, "TypeError: cannot unpack non-iterable int object"},
      {Value(NewRange(0, INT64_MAX, 1)), 2, "ValueError: too many values to unpack (expected 2)"},
  };
  // The range up to INT64_MAX with n = 2 can only finish if Unpack stops once it sees a surplus
  // item instead of collecting everything first.
  for (const auto& c : cases) EXPECT_EQ(show(Unpack(c.v, c.n)), c.want) << Show(c.v);
}

TEST(Iter, MembershipSearchesIterables) {
  FakeMethods fm;
  // C has no __contains__, so Contains has to go through __iter__. Each call builds a new list, so
  // the second search does not depend on where the first one stopped.
  auto iter = fm.Method([](Args) -> Result<Value> { return Value(NewList({V("4"), V("5")})); });
  auto C = FakeMethods::MakeClass("C", {{"__iter__", iter}});
  Value c = FakeMethods::Make(C);
  EXPECT_TRUE(MUST(Contains(c, V("5"))));
  EXPECT_FALSE(MUST(Contains(c, V("6"))));
}

}  // namespace
}  // namespace object
