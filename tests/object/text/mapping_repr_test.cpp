// Representations and truth of dicts, sets and dict views.
#include <gtest/gtest.h>

#include "object/containers/dict.h"
#include "object/containers/dictview.h"
#include "object/containers/list.h"
#include "object/text/repr.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/operators/truth.h"
#include "object/containers/tuple.h"

namespace object {
namespace mapping_repr_test {

Value S(const char* s) { return Value(NewStr(s)); }

// Entries go in one by one in the order given, and the expected texts rely on that order. A failed
// Set marks the test as failed but does not stop it.
Ref<Dict> D(std::vector<std::pair<Value, Value>> entries) {
  auto d = NewDict();
  for (auto& [k, v] : entries) EXPECT_TRUE(d->Set(k, v).ok());
  return d;
}

// A frozen set is filled through Add as well, after it has been created.
Ref<Set> SetOf(std::vector<Value> items, bool frozen = false) {
  auto s = NewSet(frozen);
  for (auto& v : items) EXPECT_TRUE(s->Add(v).ok());
  return s;
}

// Sets are written in insertion order, so adding 2 and then 1 gives "{2, 1}". An empty set needs
// the form "set()", because "{}" is the empty dict.
TEST(MappingRepr, Texts) {
  auto d = D({{Value::Int(1), Value::Int(2)}, {S("k"), Value(NewList({S("v")}))}});
  struct Row {
    Value v;
    const char* text;
  } rows[] = {
      {Value(NewDict()), "{}"},
      {Value(d), "{1: 2, 'k': ['v']}"},
      {Value(NewSet()), "set()"},
      {Value(NewSet(true)), "frozenset()"},
      {Value(SetOf({Value::Int(2), Value::Int(1)})), "{2, 1}"},
      {Value(SetOf({S("a")}, true)), "frozenset({'a'})"},
      {Value(NewDictView(d, ViewKind::Keys)), "dict_keys([1, 'k'])"},
      {Value(NewDictView(d, ViewKind::Values)), "dict_values([2, ['v']])"},
      {Value(NewDictView(d, ViewKind::Items)), "dict_items([(1, 2), ('k', ['v'])])"},
      {Value(NewDictView(NewDict(), ViewKind::Keys)), "dict_keys([])"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(ReprErr(r.v).value(), r.text);
    EXPECT_EQ(Repr(r.v), r.text);
  }
}

TEST(MappingRepr, SelfContainingDictsAndViewsAreCut) {
  auto d = NewDict();
  ASSERT_TRUE(d->Set(Value::Int(1), Value(d)).ok());
  EXPECT_EQ(ReprErr(Value(d)).value(), "{1: {...}}");
  // The walk starts at the view, not at the dict, so the dict is entered once as the value of key
  // 1 and cut only at the level below.
  EXPECT_EQ(ReprErr(Value(NewDictView(d, ViewKind::Items))).value(), "dict_items([(1, {1: {...}})])");
  // The dict holds a reference to itself; clearing it breaks the cycle so that it can be freed.
  d->Clear();

  // A view stored in its own dict.
  auto e = NewDict();
  auto values = NewDictView(e, ViewKind::Values);
  ASSERT_TRUE(e->Set(S("a"), Value(values)).ok());
  EXPECT_EQ(ReprErr(Value(values)).value(), "dict_values([...])");
  auto items = NewDictView(e, ViewKind::Items);
  // Setting the same key replaces the values view, so the items view now meets itself inside its
  // only pair.
  ASSERT_TRUE(e->Set(S("a"), Value(items)).ok());
  EXPECT_EQ(ReprErr(Value(items)).value(), "dict_items([('a', ...)])");
  e->Clear();
}

TEST(MappingRepr, DeeplyNestedDictsEndInRecursionError) {
  Value v = Value(NewDict());
  for (int i = 0; i < 5000; ++i) v = Value(D({{Value::Int(i), v}}));
  auto r = ReprErr(v);
  ASSERT_TRUE(r.is_error());
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(r.error().text().rfind("RecursionError: ", 0), 0u);
  // Takes the chain apart from the outside. The inner dict is held in next before its parent is
  // cleared, so each release frees one level instead of recursing through 5000.
  while (auto* d = v.dyn<Dict>()) {
    if (d->size() == 0) break;
    Value next = d->ValueAt(0);
    d->Clear();
    v = next;
  }
}

// Truth depends on the number of elements, not on their values: the set holding only 0 is true. A
// view follows its dict.
TEST(MappingTruth, EmptyIsFalse) {
  auto full = D({{Value::Int(1), Value::Int(2)}});
  struct Row {
    Value v;
    bool truth;
  } rows[] = {
      {Value(NewDict()), false},
      {Value(full), true},
      {Value(NewSet()), false},
      {Value(NewSet(true)), false},
      {Value(SetOf({Value::Int(0)})), true},
      {Value(NewDictView(NewDict(), ViewKind::Keys)), false},
      {Value(NewDictView(full, ViewKind::Values)), true},
  };
  for (const auto& r : rows) EXPECT_EQ(TruthyErr(r.v).value(), r.truth) << Repr(r.v);
}

}  // namespace mapping_repr_test
}  // namespace object
