/*
 * Checks ShallowCopy and DeepCopy mostly by identity: which parts of a copy are the very objects
 * of the source and which are new. DeepCopy takes a CopyMemo that remembers copies already made,
 * which keeps shared items shared and lets cycles end. The cases go from builtin containers
 * through cycles and extreme nesting to instances and classes with their own copy methods. Cycles
 * are cut by hand, in the source and in the copy, so that both are freed.
 */
#include <gtest/gtest.h>

#include "object/fake_methods.h"
#include "object/text/bytearray.h"
#include "object/operators/copy.h"
#include "object/containers/dict.h"
#include "object/containers/list.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"
#include "object/ops_support.h"

namespace object {
namespace {

using testing::FakeMethods;
using testing::Show;
using testing::V;

// A fresh memo for each call keeps one copy from reusing objects made by an earlier one. MUST
// unwraps the result, so tests that expect an error call DeepCopy themselves.
Value deep(const Value& v) {
  CopyMemo memo;
  return MUST(DeepCopy(v, memo));
}

// Mutable containers come back as new objects holding the same items. Tuples and frozensets come
// back as themselves, since nobody can change them through either name.
TEST(Copy, ShallowByKind) {
  Value inner(NewList({V("1")}));
  Value list(NewList({inner}));
  Value c = MUST(ShallowCopy(list));
  EXPECT_FALSE(c.Identical(list));
  EXPECT_TRUE(c.as<List>()->items[0].Identical(inner));
  auto fs = NewSet(true);
  MUST(fs->Add(V("1")));
  EXPECT_TRUE(MUST(ShallowCopy(Value(fs))).Identical(Value(fs)));
  Value tup(NewTuple({inner}));
  EXPECT_TRUE(MUST(ShallowCopy(tup)).Identical(tup));
  Value ba(New<ByteArray>(std::string("ab")));
  Value bc = MUST(ShallowCopy(ba));
  EXPECT_FALSE(bc.Identical(ba));
  EXPECT_EQ(Show(Result<Value>(bc)), "bytearray(b'ab')");
  auto d = NewDict();
  MUST(d->Set(V("1"), inner));
  Value dc = MUST(ShallowCopy(Value(d)));
  EXPECT_FALSE(dc.Identical(Value(d)));
  // Get yields a result around an optional; MUST removes the first layer and the arrow reads
  // through the second.
  EXPECT_TRUE(MUST(dc.as<Dict>()->Get(V("1")))->Identical(inner));
}

TEST(Copy, DeepKeepsSharingAndCycles) {
  Value x(NewList({V("1")}));
  // The same list twice: the copy must hold one new list twice, not two separate ones.
  Value pair(NewList({x, x}));
  Value c = deep(pair);
  auto& items = c.as<List>()->items;
  EXPECT_FALSE(items[0].Identical(x));
  EXPECT_TRUE(items[0].Identical(items[1]));

  auto self = NewList();
  self->items.push_back(Value(self));
  Value sc = deep(Value(self));
  // The copy has to contain itself. Pointing back at the source list would also end the recursion
  // but would tie the two together.
  EXPECT_TRUE(sc.as<List>()->items[0].Identical(sc));
  self->items.clear();  // break the cycles so the records are freed
  sc.as<List>()->items.clear();

  // A tuple is rebuilt only if copying changed one of its items. An int and a string stay as they
  // are, so the tuple itself is returned; a list inside forces a new tuple.
  Value plain(NewTuple({V("1"), Value(NewStr("s"))}));
  EXPECT_TRUE(deep(plain).Identical(plain));
  Value holds(NewTuple({V("1"), Value(NewList({V("2")}))}));
  Value hc = deep(holds);
  EXPECT_FALSE(hc.Identical(holds));
  EXPECT_EQ(Show(Result<Value>(hc)), "(1, [2])");

  // Unlike a tuple of plain values, a frozenset is rebuilt even though its only item is an int.
  auto fs = NewSet(true);
  MUST(fs->Add(V("1")));
  Value fc = deep(Value(fs));
  EXPECT_FALSE(fc.Identical(Value(fs)));
  EXPECT_EQ(Show(Result<Value>(fc)), "frozenset({1})");

  // Byte arrays are mutable and so take part in sharing: two references to one array become two
  // references to one copy.
  Value ba(New<ByteArray>(std::string("ab")));
  Value two = deep(Value(NewList({ba, ba})));
  EXPECT_FALSE(two.as<List>()->items[0].Identical(ba));
  EXPECT_TRUE(two.as<List>()->items[0].Identical(two.as<List>()->items[1]));
}

// The walk goes tuple, list, tuple, and stops on meeting the list again, which is in the memo by
// then. The tuple is therefore copied twice, once as the outer result and once inside the list,
// and both copies hold the same new list.
TEST(Copy, TupleInAListInThatTupleTerminates) {
  auto l = NewList();
  Value t(NewTuple({Value(l)}));
  l->items.push_back(t);
  Value c = deep(t);
  EXPECT_FALSE(c.Identical(t));
  Value innerList = c.as<Tuple>()->items()[0];
  Value innerTuple = innerList.as<List>()->items[0];
  EXPECT_FALSE(innerTuple.Identical(c));  // tuples are not in the memo
  EXPECT_TRUE(innerTuple.as<Tuple>()->items()[0].Identical(innerList));
  // Source and copy each form a cycle of their own, so both lists have to be emptied.
  l->items.clear();
  innerList.as<List>()->items.clear();
}

TEST(Copy, DeepNestingEndsInRecursionError) {
  Value v(NewList());
  // Each step wraps the previous list in a new one, giving a chain 5000 deep that must fail with
  // an error rather than exhaust the native stack.
  for (int i = 0; i < 5000; ++i) v = Value(NewList({v}));
  CopyMemo memo;
  auto r = DeepCopy(v, memo);
  ASSERT_TRUE(r.is_error());
  EXPECT_EQ(r.error().text().rfind("RecursionError: maximum recursion depth exceeded", 0), 0u) << r.error().text();
  // Unwind the nesting iteratively so destruction does not recurse as deep.
  while (auto* l = v.dyn<List>()) {
    if (l->items.empty()) break;
    // Holds the inner list before the outer one is emptied. Without this reference the clear would
    // free the rest of the chain in one deep recursion.
    Value next = l->items[0];
    l->items.clear();
    v = next;
  }
}

TEST(Copy, Instances) {
  FakeMethods fake;
  auto plain = FakeMethods::MakeClass("P", {});
  Value obj = FakeMethods::Make(plain);
  Value inner(NewList({V("1")}));
  obj.as<Instance>()->SetField("a", inner);
  // A field pointing back at its own instance: a deep copy has to lead to the new object here.
  obj.as<Instance>()->SetField("me", obj);
  Value sc = MUST(ShallowCopy(obj));
  EXPECT_FALSE(sc.Identical(obj));
  EXPECT_TRUE(sc.as<Instance>()->FindField("a")->Identical(inner));
  Value dc = deep(obj);
  EXPECT_FALSE(dc.as<Instance>()->FindField("a")->Identical(inner));
  EXPECT_TRUE(dc.as<Instance>()->FindField("me")->Identical(dc));
  // A materialised __dict__ is copied as one.
  Value withDict = FakeMethods::Make(plain);
  withDict.as<Instance>()->SetField("x", V("1"));
  // Called for its effect: it makes the instance build its dict, the state that the copy must
  // reproduce.
  withDict.as<Instance>()->Dict();
  Value wc = deep(withDict);
  EXPECT_TRUE(wc.as<Instance>()->has_dict());
  EXPECT_EQ(Show(Result<Value>(*wc.as<Instance>()->FindField("x"))), "1");
  // A list payload is copied one level (shallow) or fully (deep).
  Value sub = FakeMethods::Make(plain);
  sub.as<Instance>()->payload = Value(NewList({inner}));
  Value subc = MUST(ShallowCopy(sub));
  EXPECT_FALSE(subc.as<Instance>()->payload.Identical(sub.as<Instance>()->payload));
  EXPECT_TRUE(subc.as<Instance>()->payload.as<List>()->items[0].Identical(inner));
  EXPECT_FALSE(deep(sub).as<Instance>()->payload.as<List>()->items[0].Identical(inner));
  // Only the source and the deep copy refer to themselves. The me field of the shallow copy points
  // at the source, so that copy is in no cycle.
  obj.as<Instance>()->DeleteField(Intern("me").get());
  dc.as<Instance>()->DeleteField(Intern("me").get());
}

// A class's own __copy__ or __deepcopy__ decides the result, which need not be an instance at all:
// 42 and 43 are plain ints. DeepCopy also has to find the method on items inside a list.
TEST(Copy, SpecialMethods) {
  FakeMethods fake;
  std::string memoSeen;
  auto cls = FakeMethods::MakeClass(
      "C", {{"__copy__", fake.Method([](Args) -> Result<Value> { return V("42"); })},
            {"__deepcopy__", fake.Method([&](Args a) -> Result<Value> {
               // Argument 0 is the instance and argument 1 the memo. It shows as an empty dict,
               // although the copy of the surrounding list is already under way.
               memoSeen = Show(Result<Value>(a[1]));
               return V("43");
             })}});
  Value obj = FakeMethods::Make(cls);
  EXPECT_EQ(Show(ShallowCopy(obj)), "42");
  Value both(NewList({obj, obj}));
  EXPECT_EQ(Show(Result<Value>(deep(both))), "[43, 43]");
  EXPECT_EQ(memoSeen, "{}");
  auto raising = FakeMethods::MakeClass(
      "R", {{"__copy__", fake.Method([](Args) -> Result<Value> { return Err("ValueError", "no copy"); })},
            {"__deepcopy__", fake.Method([](Args) -> Result<Value> { return Err("ValueError", "no deepcopy"); })}});
  Value r = FakeMethods::Make(raising);
  EXPECT_EQ(Show(ShallowCopy(r)), "ValueError: no copy");
  CopyMemo memo;
  // The error is raised one level down, inside the list, and must reach the caller unchanged.
  EXPECT_EQ(Show(DeepCopy(Value(NewList({r})), memo)), "ValueError: no deepcopy");
}

}  // namespace
}  // namespace object
