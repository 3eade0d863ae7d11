/*
 * Checks the keys, values and items views of a Dict: that they follow later changes, when they can
 * be turned into a Set, and how they compare. Most tests build a dict with DictOf, wrap it in a
 * view, and then read the view or convert it with AsSetLike. That conversion gives a null Ref when
 * the view has no set form, so tests check for null before using the result.
 */
#include "object/containers/dictview.h"

#include <gtest/gtest.h>

#include <string>

#include "object/operators/equality.h"
#include "object/containers/list.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"
#include "token/token.h"

namespace object {
namespace {

// Inserts in list order, which is the order the views then show.
Ref<Dict> DictOf(std::initializer_list<std::pair<Value, Value>> entries) {
  auto d = NewDict();
  for (auto& [k, v] : entries) EXPECT_TRUE(d->Set(k, v).ok());
  return d;
}

Ref<Set> SetOf(std::initializer_list<Value> items) {
  auto s = NewSet();
  for (auto& v : items) EXPECT_TRUE(s->Add(v).ok());
  return s;
}

TEST(DictView, TypeNamesAndSetLikeness) {
  auto d = NewDict();
  struct Case {
    ViewKind kind;
    std::string_view name;
    bool set_like;
  } cases[] = {
      {ViewKind::Keys, "dict_keys", true},
      {ViewKind::Values, "dict_values", false},
      {ViewKind::Items, "dict_items", true},
  };
  for (const Case& c : cases) {
    auto v = NewDictView(d, c.kind);
    EXPECT_EQ(v->TypeName(), c.name);
    EXPECT_EQ(v->set_like(), c.set_like);
    // The dict is empty here, so the items view converts; with entries that would also depend on
    // each pair being hashable.
    EXPECT_EQ(AsSetLike(Value(v)) != nullptr, c.set_like) << c.name;
  }
}

TEST(DictView, FollowsTheDictAfterItWasMade) {
  auto d = DictOf({{Value::Int(1), Value::Int(2)}});
  auto keys = NewDictView(d, ViewKind::Keys);
  auto items = NewDictView(d, ViewKind::Items);
  ASSERT_TRUE(d->Set(Value::Int(3), Value::Int(4)).ok());
  EXPECT_EQ(keys->size(), 2);
  ASSERT_TRUE(d->Delete(Value::Int(1)).value());
  EXPECT_EQ(keys->size(), 1);
  // Key 1 was deleted after the view was made, so only the later entry is left, given as a (key,
  // value) tuple: (3, 4).
  auto snap = items->Snapshot();
  ASSERT_EQ(snap.size(), 1u);
  auto* pair = snap[0].dyn<Tuple>();
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ((*pair)[0].AsSmallInt(), 3);
  EXPECT_EQ((*pair)[1].AsSmallInt(), 4);
}

TEST(DictView, ItemsWithAnUnhashableValueDoNotConvert) {
  // The pair is (1, []), and hashing a tuple hashes its items, so the list makes the whole pair
  // unhashable. The error names the tuple, because that is the element being added.
  auto d = DictOf({{Value::Int(1), Value(NewList())}});
  auto items = NewDictView(d, ViewKind::Items);
  auto s = items->AsSet();
  ASSERT_TRUE(s.is_error());
  EXPECT_EQ(s.error().text(), "TypeError: cannot use 'tuple' as a set element (unhashable type: 'tuple')");
  // AsSetLike drops the error and answers null, the same as for a values view; AsSet is the call
  // that tells why.
  EXPECT_EQ(AsSetLike(Value(items)), nullptr);
  // Compared with a set it is simply unequal.
  auto eq = EqualErr(Value(items), Value(SetOf({Value::Int(1)})));
  ASSERT_TRUE(eq.ok());
  EXPECT_FALSE(eq.value());
}

TEST(DictView, SetOperatorsOnConvertedViews) {
  auto d = DictOf({{Value::Int(1), Value(NewStr("x"))}, {Value::Int(2), Value(NewStr("y"))}});
  Ref<Set> keys = AsSetLike(Value(NewDictView(d, ViewKind::Keys)));
  ASSERT_NE(keys, nullptr);
  EXPECT_FALSE(keys->frozen());
  // The operator is passed as its token number. {1, 2} & {2, 5} leaves {2}, so a view's keys work
  // as an ordinary operand once converted.
  auto r = SetBinary(static_cast<int64_t>(token::Type::Amp), *keys, *SetOf({Value::Int(2), Value::Int(5)}));
  ASSERT_TRUE(r.ok());
  auto* s = r.value().dyn<Set>();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->size(), 1);
  EXPECT_EQ(s->At(0).AsSmallInt(), 2);
  Ref<Set> items = AsSetLike(Value(NewDictView(d, ViewKind::Items)));
  ASSERT_NE(items, nullptr);
  // This tuple is built separately from the one in the set, so it is found by hash and equality of
  // its items, not by identity.
  auto has = items->Has(Value(NewTuple({Value::Int(1), Value(NewStr("x"))})));
  ASSERT_TRUE(has.ok());
  EXPECT_TRUE(has.value());
}

TEST(DictView, Equality) {
  // Key 2 goes in before 1, so equality with {1, 2} can't rest on matching order.
  auto d = DictOf({{Value::Int(2), Value(NewStr("y"))}, {Value::Int(1), Value(NewStr("x"))}});
  Value keys = Value(NewDictView(d, ViewKind::Keys));
  // Two views over one dict have the same contents yet must be unequal: a values view equals only
  // itself.
  Value values1 = Value(NewDictView(d, ViewKind::Values));
  Value values2 = Value(NewDictView(d, ViewKind::Values));
  struct Case {
    const char* what;
    Value a, b;
    bool equal;
  } cases[] = {
      {"keys == {1, 2}", keys, Value(SetOf({Value::Int(1), Value::Int(2)})), true},
      {"{1, 2} == keys", Value(SetOf({Value::Int(1), Value::Int(2)})), keys, true},
      {"keys == {1}", keys, Value(SetOf({Value::Int(1)})), false},
      {"keys == [1, 2]", keys, Value(NewList({Value::Int(1), Value::Int(2)})), false},
      {"two values views", values1, values2, false},
      {"a values view and itself", values1, values1, true},
  };
  for (const Case& c : cases) {
    auto r = EqualErr(c.a, c.b);
    ASSERT_TRUE(r.ok()) << c.what;
    EXPECT_EQ(r.value(), c.equal) << c.what;
  }
}

}  // namespace
}  // namespace object
