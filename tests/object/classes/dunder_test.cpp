/*
 * Looks up special methods on built-in values, calls them and compares the outcome as text. The
 * local CallDunder folds lookup and call into one string, so that a result, an error and a missing
 * method fit one column of a table. The short builders make receivers and operands. The tests
 * after the table check what one such string can't show, such as a change to the receiver, the
 * identity of method objects and the type of an iterator.
 */
#include "object/classes/dunder.h"

#include <gtest/gtest.h>

#include "object/functions/builtinmethod.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/numbers/complex.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/containers/list.h"
#include "object/containers/range.h"
#include "object/text/repr.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"
#include "object/fake_methods.h"

namespace object {
namespace {

// Takes the items by value and moves them into the new list, so a braced list of temporaries can
// be passed.
Value L(std::vector<Value> items) { return Value(NewList(std::move(items))); }
Value I(int64_t i) { return Value::Int(i); }
Value S(std::string_view s) { return Value(NewStr(s)); }
// The frozen flag is given at creation and the items are added afterwards, so Add has to work on a
// frozen set as well. Add can fail, hence the check on each item.
Value SetOf(std::vector<Value> items, bool frozen = false) {
  auto s = NewSet(frozen);
  for (auto& v : items) EXPECT_TRUE(s->Add(v).ok());
  return Value(s);
}

// "ok: REPR", the error's text, or "missing".
std::string CallDunder(const Value& v, std::string_view name, std::vector<Value> args = {}) {
  // The method comes back already bound to v, so args holds just the operands and not the
  // receiver.
  auto m = BuiltinDunder(v, name);
  if (!m) return "missing";
  auto r = m->as<BuiltinMethod>()->Call(args);
  if (r.is_error()) return ErrorText(r.error());
  return "ok: " + Repr(r.value());
}

TEST(BuiltinDunder, Table) {
  auto d = NewDict();
  ASSERT_TRUE(d->Set(I(1), I(2)).ok());
  auto d2 = NewDict();
  ASSERT_TRUE(d2->Set(I(3), I(4)).ok());
  // Some rows are easy to misread. __len__ ignores surplus arguments, so "abc" with two of them
  // still gives 3. The int 1 answers NotImplemented to 1.0, while 1.0 answers True to 1, so mixed
  // comparison is left to the float side. The tuple holding a list is reported as unhashable under
  // the name 'tuple', not 'list'.
  struct Case {
    Value v;
    const char* name;
    std::vector<Value> args;
    const char* want;
  } cases[] = {
      {L({I(1), I(2), I(3)}), "__len__", {}, "ok: 3"},
      {S("abc"), "__len__", {I(1), I(2)}, "ok: 3"},
      {I(5), "__len__", {}, "missing"},
      {Value(NewRange(0, 3, 1)), "__getitem__", {I(1)}, "ok: 1"},
      {Value(NewRange(0, 3, 1)), "__contains__", {I(2)}, "ok: True"},
      {Value(NewRange(0, 3, 1)), "__add__", {}, "missing"},
      {I(1), "__eq__", {Value::Float(1.0)}, "ok: NotImplemented"},
      {Value::Float(1.0), "__eq__", {I(1)}, "ok: True"},
      {Value::Bool(true), "__eq__", {I(1)}, "ok: True"},
      {MakeComplex(0, 1), "__eq__", {Value::Bool(true)}, "ok: False"},
      {L({I(1)}), "__eq__", {Value(NewTuple({I(1)}))}, "ok: NotImplemented"},
      {Value(NewBytes("a")), "__eq__", {Value(New<ByteArray>("a"))}, "ok: True"},
      {SetOf({I(1)}), "__eq__", {SetOf({I(1)}, true)}, "ok: True"},
      {Value(), "__eq__", {Value()}, "ok: True"},
      {Value(), "__ne__", {I(0)}, "ok: True"},
      {L({I(1)}), "__eq__", {}, "TypeError: __eq__() takes exactly one argument"},
      {L({I(1)}), "__add__", {L({I(2)})}, "ok: [1, 2]"},
      {L({I(1)}), "__add__", {I(1)}, "TypeError: can only concatenate list (not \"int\") to list"},
      {L({I(1)}), "__add__", {}, "TypeError: __add__ expected 1 argument"},
      {L({I(1), I(2)}), "__rmul__", {I(2)}, "ok: [1, 2, 1, 2]"},
      {Value(d), "__or__", {Value(d2)}, "ok: {1: 2, 3: 4}"},
      {SetOf({I(1), I(2)}), "__sub__", {SetOf({I(2)})}, "ok: {1}"},
      {L({I(0)}), "__setitem__", {I(0)}, "TypeError: __setitem__() takes exactly two arguments"},
      {L({}), "__hash__", {}, "TypeError: unhashable type: 'list'"},
      {Value(NewTuple({I(1), L({I(2)})})), "__hash__", {}, "TypeError: unhashable type: 'tuple'"},
      {Value(NewTuple({})), "__setitem__", {I(0), I(0)}, "missing"},
      {S("ab"), "__getitem__", {}, "TypeError: __getitem__() takes exactly one argument"},
      {L({}), "__iadd__", {}, "missing"},
      {L({}), "__reversed__", {}, "missing"},
  };
  for (const Case& c : cases) {
    // Names the failing row, for example [1, 2, 3].__len__, since the compared texts alone do not
    // tell which receiver was used.
    SCOPED_TRACE(Repr(c.v) + "." + c.name);
    EXPECT_EQ(CallDunder(c.v, c.name, c.args), c.want);
  }
}

// Both calls answer None, so the effect shows only in l itself: [0] becomes [9], then [].
TEST(BuiltinDunder, SetItemChangesInPlace) {
  Value l = L({I(0)});
  EXPECT_EQ(CallDunder(l, "__setitem__", {I(0), I(9)}), "ok: None");
  EXPECT_EQ(Repr(l), "[9]");
  EXPECT_EQ(CallDunder(l, "__delitem__", {I(0)}), "ok: None");
  EXPECT_EQ(Repr(l), "[]");
}

TEST(BuiltinDunder, EachReadIsANewMethod) {
  Value l = L({});
  // Both methods are temporaries that live until the whole comparison ends, so the second can't be
  // given the address of a first one already freed.
  EXPECT_NE(BuiltinDunder(l, "__len__")->obj(), BuiltinDunder(l, "__len__")->obj());
}

TEST(BuiltinDunder, IterGivesAnIterator) {
  // The list is a temporary with no other owner after this line, so the call below relies on the
  // method holding its receiver.
  auto m = BuiltinDunder(L({I(1)}), "__iter__");
  ASSERT_TRUE(m);
  Value it = m->as<BuiltinMethod>()->Call({}).take_value();
  EXPECT_EQ(TypeName(it), "iterator");
}

// With no formatter set up in this test, the result is the plain text, and an argument of 5 in
// place of a format string changes nothing.
TEST(BuiltinDunder, FormatWithoutFormatterUsesStr) {
  EXPECT_EQ(CallDunder(Value::Float(3.5), "__format__", {}), "ok: '3.5'");
  EXPECT_EQ(CallDunder(Value::Float(3.5), "__format__", {I(5)}), "ok: '3.5'");
}

// A failing element comparison makes __eq__ False and __ne__ True.
TEST(BuiltinDunder, RaisingEqualityCountsAsNotEqual) {
  testing::FakeMethods fake;
  Value eq = fake.Method([](Args) -> Result<Value> { return Err("RuntimeError", "boom"); });
  auto cls = testing::FakeMethods::MakeClass("Bad", {{"__eq__", eq}});
  // The lists hold two different instances, so no shortcut for identical elements could make them
  // equal before the raising __eq__ is reached.
  Value a = L({testing::FakeMethods::Make(cls)}), b = L({testing::FakeMethods::Make(cls)});
  // The RuntimeError does not come through as an error result: the comparison counts as unequal
  // and yields an ordinary bool.
  EXPECT_EQ(CallDunder(a, "__eq__", {b}), "ok: False");
  EXPECT_EQ(CallDunder(a, "__ne__", {b}), "ok: True");
}

}  // namespace
}  // namespace object
