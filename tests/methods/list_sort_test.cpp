/*
 * Exercises the script-level list sort through CallMethod, so keyword handling, key calls,
 * comparisons and error reporting are tested together. Most tests build a list, run the sort,
 * compare the Outcome text with "ok: None" or an error, and then look at the same list again,
 * because the sort works in place. Key functions and user-defined comparisons are C++ lambdas
 * registered with the fixture's fake, and they reach the sort as ordinary values.
 */
#include <gtest/gtest.h>

#include "methods/call_support.h"
#include "object/functions/builtinmethod.h"
#include "object/fake_methods.h"
#include "object/containers/list.h"
#include "object/containers/tuple.h"

namespace methods::testing {
namespace list_sort_test {

Value L(std::vector<Value> items) { return Value(NewList(std::move(items))); }
Value T(std::vector<Value> items) { return Value(NewTuple(std::move(items))); }

// The fake call hook calls "#N" strs; key functions here are such strs.
class Sort : public ::testing::Test {
 protected:
  object::testing::FakeMethods fake;
};

TEST_F(Sort, OrdersAndOptions) {
  // Keys on the first tuple item only, so the second item shows how equal keys were ordered. With
  // keys 1, 0, 1 and reverse set, 'a' must still precede 'b'; sorting ascending and then flipping
  // the result would swap them.
  Value first = fake.Method([](Args a) -> Result<Value> { return a[0].as<Tuple>()->items()[0]; });
  struct Case {
    const char* what;
    std::vector<Value> items;
    std::vector<Kwarg> kwargs;
    std::string after;
  } cases[] = {
      {"ascending", {I(3), I(1), I(2)}, {}, "[1, 2, 3]"},
      {"empty", {}, {}, "[]"},
      {"single", {I(7)}, {}, "[7]"},
      {"key None", {I(2), I(1)}, {Kw("key", Value())}, "[1, 2]"},
      {"reverse truthy int", {I(1), I(3), I(2)}, {Kw("reverse", I(1))}, "[3, 2, 1]"},
      {"reverse empty list is false", {I(2), I(1)}, {Kw("reverse", L({}))}, "[1, 2]"},
      {"unknown keyword ignored", {I(2), I(1)}, {Kw("foo", I(1))}, "[1, 2]"},
      {"first keyword of a name counts", {I(1), I(2)}, {Kw("reverse", Value::Bool(true)), Kw("reverse", Value::Bool(false))}, "[2, 1]"},
      {"stable descending on keys",
       {T({I(1), S("a")}), T({I(0), S("x")}), T({I(1), S("b")})},
       {Kw("key", first), Kw("reverse", Value::Bool(true))},
       "[(1, 'a'), (1, 'b'), (0, 'x')]"},
      {"stable ascending on keys",
       {T({I(1), S("a")}), T({I(0), S("x")}), T({I(1), S("b")})},
       {Kw("key", first)},
       "[(0, 'x'), (1, 'a'), (1, 'b')]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Copies the case's items into a new list; the sort changes that list, which is why l can be
    // inspected afterwards.
    Value l = L(c.items);
    EXPECT_EQ(Outcome(CallMethod(l, "sort", {}, c.kwargs)), "ok: None");
    EXPECT_EQ(Repr(l), c.after);
  }
}

TEST_F(Sort, PositionalArgumentIsRefused) {
  Value l = L({I(2), I(1)});
  EXPECT_EQ(Outcome(CallMethod(l, "sort", {I(1)})), "TypeError: sort() takes no positional arguments");
  // The refusal must come before any reordering, so the unsorted order is still there.
  EXPECT_EQ(Repr(l), "[2, 1]");
}

TEST_F(Sort, FailedComparisonLeavesTheList) {
  Value l = L({I(1), S("a")});
  // The message names 'str' first because the later element is the left operand: the comparison
  // made is 'a' < 1, not 1 < 'a'.
  EXPECT_EQ(Outcome(CallMethod(l, "sort")), "TypeError: '<' not supported between instances of 'str' and 'int'");
  EXPECT_EQ(Repr(l), "[1, 'a']");
}

TEST_F(Sort, KeyFunctionRaisingStopsAtOnce) {
  int calls = 0;
  Value key = fake.Method([&calls](Args a) -> Result<Value> {
    if (++calls == 3) return Err("ValueError", "third");
    return a[0];
  });
  Value l = L({I(4), I(3), I(2), I(1)});
  EXPECT_EQ(Outcome(CallMethod(l, "sort", {}, {Kw("key", key)})), "ValueError: third");
  // Four elements but three calls: the error ends the key pass before the last element gets a key.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(Repr(l), "[4, 3, 2, 1]");
}

TEST_F(Sort, KeyIsCalledForASingleElement) {
  int calls = 0;
  Value key = fake.Method([&calls](Args a) -> Result<Value> {
    ++calls;
    return a[0];
  });
  // One element needs no comparison, so only the counter can show that the key was still computed.
  EXPECT_EQ(Outcome(CallMethod(L({I(1)}), "sort", {}, {Kw("key", key)})), "ok: None");
  EXPECT_EQ(calls, 1);
}

TEST_F(Sort, NoCallHookMeansKeyIsNotCallable) {
  Hooks saved = hooks();
  hooks().call = nullptr;
  auto r = CallMethod(L({I(2), I(1)}), "sort", {}, {Kw("key", S("#0"))});
  // The hooks outlive this test, so they are put back as soon as the call has returned.
  hooks() = saved;
  EXPECT_EQ(Outcome(r), "TypeError: sort key is not callable");
}

// A class with only __lt__ sorts both ways; one whose __lt__ always says
// True still leaves a permutation of the elements.
TEST_F(Sort, UserLessThan) {
  auto make = [&](Value lt) {
    auto cls = object::testing::FakeMethods::MakeClass("K", {{"__lt__", lt}, {"v", Value()}});
    return cls;
  };
  // Dereferences the field lookup unchecked, so every instance compared needs an integer v; inst
  // sets it before sorting.
  Value by_field = fake.Method([](Args a) -> Result<Value> {
    return Value::Bool(a[0].as<Instance>()->FindField("v")->AsSmallInt() <
                       a[1].as<Instance>()->FindField("v")->AsSmallInt());
  });
  auto cls = make(by_field);
  auto inst = [&](int64_t v) {
    Value x = object::testing::FakeMethods::Make(cls);
    x.as<Instance>()->SetField("v", I(v));
    return x;
  };
  Value a = inst(1), b = inst(2), c = inst(3);
  for (bool reverse : {false, true}) {
    // The starting order 2, 3, 1 is sorted in neither direction, so both passes have to move
    // elements.
    Value l = L({b, c, a});
    ASSERT_EQ(Outcome(CallMethod(l, "sort", {}, {Kw("reverse", Value::Bool(reverse))})), "ok: None");
    const auto& got = l.as<List>()->items;
    ASSERT_EQ(got.size(), 3u);
    // Compares object identity, since these instances define no equality of their own.
    EXPECT_EQ(got[0].obj(), (reverse ? c : a).obj());
    EXPECT_EQ(got[2].obj(), (reverse ? a : c).obj());
  }
  Value always = fake.Method([](Args) -> Result<Value> { return Value::Bool(true); });
  auto liar = make(always);
  std::vector<Value> items;
  for (int i = 0; i < 9; ++i) items.push_back(object::testing::FakeMethods::Make(liar));
  Value l = L(items);
  ASSERT_EQ(Outcome(CallMethod(l, "sort")), "ok: None");
  std::vector<Value> got = l.as<List>()->items;
  ASSERT_EQ(got.size(), items.size());
  // With equal sizes, finding each original object exactly once rules out both lost and duplicated
  // elements.
  for (const Value& x : items) {
    int seen = 0;
    for (const Value& y : got) seen += x.obj() == y.obj();
    EXPECT_EQ(seen, 1);
  }
}

// A key function that appends: the original elements are sorted into the
// first positions and the appended ones stay behind; one that empties the
// list leaves it empty.
TEST_F(Sort, KeyFunctionChangingTheList) {
  Value l = L({I(3), I(1), I(2)});
  // The captured l refers to the same list as the outer one, so the append happens in the middle
  // of the sort. Three zeros in the result mean three calls: appended elements get no key,
  // otherwise the list would keep growing.
  Value append = fake.Method([l](Args a) -> Result<Value> {
    l.as<List>()->items.push_back(I(0));
    return a[0];
  });
  ASSERT_EQ(Outcome(CallMethod(l, "sort", {}, {Kw("key", append)})), "ok: None");
  EXPECT_EQ(Repr(l), "[1, 2, 3, 0, 0, 0]");
  Value m = L({I(3), I(1), I(2)});
  Value empty = fake.Method([m](Args a) -> Result<Value> {
    m.as<List>()->items.clear();
    return a[0];
  });
  ASSERT_EQ(Outcome(CallMethod(m, "sort", {}, {Kw("key", empty)})), "ok: None");
  EXPECT_EQ(Repr(m), "[]");
}

}  // namespace list_sort_test
}  // namespace methods::testing
