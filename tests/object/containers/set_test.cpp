/*
 * Checks sets as insertion-ordered collections: adding, removing, building from an iterable, and
 * combining or comparing two of them. Small helpers build sets from integers and read them back by
 * position, so the tests compare exact order and not just membership. Operators go through one
 * function that takes the token type as a number and yields either a new set or a bool. Failures
 * come back as error results whose full text is compared.
 */
#include "object/containers/set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/containers/list.h"
#include "token/token.h"

namespace object {
namespace {

// Uses EXPECT because gtest's ASSERT macros return without a value and so only work in void
// functions. Repeated items would be dropped without a failure here.
Ref<Set> Of(std::initializer_list<int64_t> items, bool frozen = false) {
  auto s = NewSet(frozen);
  for (int64_t i : items) EXPECT_TRUE(s->Add(Value::Int(i)).ok());
  return s;
}

// Reads by position from 0 to size - 1, so the result also shows that removals leave no gaps
// visible through At.
std::vector<int64_t> Items(Set& s) {
  std::vector<int64_t> out;
  for (int64_t i = 0; i < s.size(); ++i) out.push_back(s.At(i).AsSmallInt());
  return out;
}

int64_t Op(token::Type t) { return static_cast<int64_t>(t); }

// 1, 1.0 and True are equal as elements, so the later two succeed without growing the set. The
// element kept is the first one, the int, and is not replaced by the later equals.
TEST(Set, EqualElementsAfterTheFirstAreNotAdded) {
  auto s = NewSet();
  for (Value v : {Value::Int(1), Value::Float(1.0), Value::Bool(true)}) ASSERT_TRUE(s->Add(v).ok());
  ASSERT_EQ(s->size(), 1);
  EXPECT_TRUE(s->At(0).IsSmallInt());
}

TEST(Set, FromIterKeepsFirstOccurrenceOrderAndReportsTheFirstFailure) {
  auto list = NewList();
  for (int64_t i : {3, 1, 3, 2, 1}) list->items.push_back(Value::Int(i));
  auto made = SetFromIter(Value(list));
  ASSERT_TRUE(made.ok());
  EXPECT_EQ(Items(*made.value()), (std::vector<int64_t>{3, 1, 2}));
  EXPECT_FALSE(made.value()->frozen());

  // The five integers before it are still valid, so the error comes from the sixth element alone.
  // The message must name the set element as well as the unhashable type.
  list->items.push_back(Value(NewList()));
  auto bad = SetFromIter(Value(list));
  ASSERT_TRUE(bad.is_error());
  EXPECT_EQ(bad.error().text(), "TypeError: cannot use 'list' as a set element (unhashable type: 'list')");

  auto not_iterable = SetFromIter(Value::Int(5));
  EXPECT_TRUE(not_iterable.is_error());
}

// Discard reports whether something was removed, so a second call on the same value is false and
// not an error. Adding 3 again puts it at the end, giving 1, 2, 3, and not back in its old first
// place.
TEST(Set, RemovalKeepsTheOrderOfTheRest) {
  auto s = Of({3, 1, 2});
  EXPECT_TRUE(s->Discard(Value::Int(3)).value());
  EXPECT_FALSE(s->Discard(Value::Int(3)).value());
  EXPECT_EQ(Items(*s), (std::vector<int64_t>{1, 2}));
  ASSERT_TRUE(s->Add(Value::Int(3)).ok());
  EXPECT_EQ(Items(*s), (std::vector<int64_t>{1, 2, 3}));
}

// Add, Has and Discard must all hash their argument, so all three fail with the same text, and the
// set keeps its single element.
TEST(Set, UnhashableElementIsReportedAsASetElement) {
  auto s = Of({1});
  Value list = Value(NewList());
  const std::string text = "TypeError: cannot use 'list' as a set element (unhashable type: 'list')";
  auto add = s->Add(list);
  ASSERT_TRUE(add.is_error());
  EXPECT_EQ(add.error().text(), text);
  auto has = s->Has(list);
  ASSERT_TRUE(has.is_error());
  EXPECT_EQ(has.error().text(), text);
  auto discard = s->Discard(list);
  ASSERT_TRUE(discard.is_error());
  EXPECT_EQ(discard.error().text(), text);
  EXPECT_EQ(s->size(), 1);
}

// Left elements come first in their own order, then any new ones from the right in theirs: {3, 1}
// | {2, 1, 4} gives 3, 1, 2, 4. Whether the result is frozen depends on the left operand alone, so
// swapping a set and a frozenset changes the kind.
TEST(Set, AlgebraFollowsTheLeftOperandInOrderAndKind) {
  struct Case {
    const char* what;
    Ref<Set> a, b;
    token::Type op;
    std::vector<int64_t> items;
    bool frozen;
  } cases[] = {
      {"{1, 2} ^ {2, 3}", Of({1, 2}), Of({2, 3}), token::Type::Caret, {1, 3}, false},
      {"{3, 2, 1} & {1, 2}", Of({3, 2, 1}), Of({1, 2}), token::Type::Amp, {2, 1}, false},
      {"{3, 1} | {2, 1, 4}", Of({3, 1}), Of({2, 1, 4}), token::Type::Pipe, {3, 1, 2, 4}, false},
      {"{3, 2, 1} - {2}", Of({3, 2, 1}), Of({2}), token::Type::Minus, {3, 1}, false},
      {"frozenset({1}) | {2}", Of({1}, true), Of({2}), token::Type::Pipe, {1, 2}, true},
      {"{2} | frozenset({1})", Of({2}), Of({1}, true), token::Type::Pipe, {2, 1}, false},
      {"{1, 2} - frozenset({2})", Of({1, 2}), Of({2}, true), token::Type::Minus, {1}, false},
      {"frozenset({5, 4}) ^ {4, 6}", Of({5, 4}, true), Of({4, 6}), token::Type::Caret, {5, 6}, true},
  };
  for (const Case& c : cases) {
    auto r = SetBinary(Op(c.op), *c.a, *c.b);
    ASSERT_TRUE(r.ok()) << c.what;
    auto* s = r.value().dyn<Set>();
    ASSERT_NE(s, nullptr) << c.what;
    EXPECT_EQ(Items(*s), c.items) << c.what;
    EXPECT_EQ(s->frozen(), c.frozen) << c.what;
    EXPECT_EQ(s->TypeName(), c.frozen ? "frozenset" : "set") << c.what;
  }
}

// Comparison is by subset, not by size: {1, 3} is smaller than {1, 2, 4} but not below it, as 3 is
// missing there. Element order plays no part, so {2, 1} >= {1, 2} holds.
TEST(Set, OrderingIsInclusion) {
  struct Case {
    const char* what;
    Ref<Set> a, b;
    token::Type op;
    bool result;
  } cases[] = {
      {"{1} < {1}", Of({1}), Of({1}), token::Type::Less, false},
      {"{1} <= {1}", Of({1}), Of({1}), token::Type::LessEq, true},
      {"set() < {1}", Of({}), Of({1}), token::Type::Less, true},
      {"{1, 2} > {1}", Of({1, 2}), Of({1}), token::Type::Greater, true},
      {"{1, 2} >= {3}", Of({1, 2}), Of({3}), token::Type::GreaterEq, false},
      {"{2, 1} >= {1, 2}", Of({2, 1}), Of({1, 2}), token::Type::GreaterEq, true},
      {"{1, 3} < {1, 2, 4}", Of({1, 3}), Of({1, 2, 4}), token::Type::Less, false},
  };
  for (const Case& c : cases) {
    auto r = SetBinary(Op(c.op), *c.a, *c.b);
    ASSERT_TRUE(r.ok()) << c.what;
    ASSERT_TRUE(r.value().IsBool()) << c.what;
    EXPECT_EQ(r.value().AsBool(), c.result) << c.what;
  }
}

// The message says 'set' even when both operands are frozen, as the second row shows.
TEST(Set, OtherOperatorsNameSetForBothOperands) {
  struct Case {
    token::Type op;
    bool frozen;
    std::string text;
  } cases[] = {
      {token::Type::Plus, false, "TypeError: unsupported operand type(s) for +: 'set' and 'set'"},
      {token::Type::Star, true, "TypeError: unsupported operand type(s) for *: 'set' and 'set'"},
  };
  for (const Case& c : cases) {
    auto r = SetBinary(Op(c.op), *Of({1}, c.frozen), *Of({2}, c.frozen));
    ASSERT_TRUE(r.is_error());
    EXPECT_EQ(r.error().text(), c.text);
  }
}

// Removing every third value from 0 to 999 takes out 334 and leaves 666. Order and lookup are
// checked separately, since an element could be listed correctly and yet not be found by Has, or
// the reverse.
TEST(Set, ManyRemovalsStayConsistent) {
  auto s = NewSet();
  for (int64_t i = 0; i < 1000; ++i) ASSERT_TRUE(s->Add(Value::Int(i)).ok());
  for (int64_t i = 0; i < 1000; i += 3) ASSERT_TRUE(s->Discard(Value::Int(i)).value());
  std::vector<int64_t> want;
  for (int64_t i = 0; i < 1000; ++i)
    if (i % 3) want.push_back(i);
  EXPECT_EQ(Items(*s), want);
  for (int64_t i = 0; i < 1000; ++i) EXPECT_EQ(s->Has(Value::Int(i)).value(), i % 3 != 0) << i;
}

}  // namespace
}  // namespace object
