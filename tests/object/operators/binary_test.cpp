/*
 * Drives Binary, which applies a two-operand operator to builtin values, to instances of user
 * classes and to instances carrying a builtin payload. Outcomes are mostly compared as text
 * through Show, so errors and values are checked alike. FakeMethods turns C++ lambdas into
 * methods; some of them log or count their calls, which lets a test check who was asked and in
 * what order. Lists made to contain themselves are emptied at the end, because their counted
 * references would keep them alive.
 */
#include <gtest/gtest.h>

#include "object/fake_methods.h"
#include "object/operators/binary.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/containers/dict.h"
#include "object/containers/list.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/classes/genericalias.h"
#include "object/containers/tuple.h"
#include "object/ops_support.h"

namespace object {
namespace binary_test {

using testing::FakeMethods;
using testing::Op;
using testing::Show;
using testing::V;

// Short builders for the operand kinds that the rows do not write with V.
Value S(const char* s) { return Value(NewStr(s)); }
Value B(const char* s) { return Value(NewBytes(s)); }
// Goes through a C string, so the content ends at the first zero byte.
Value BA(const char* s) { return Value(New<ByteArray>(std::string(s))); }
Value L(std::vector<Value> v) { return Value(NewList(std::move(v))); }
Value T(std::vector<Value> v) { return Value(NewTuple(std::move(v))); }

// Repetition has two kinds of limit. 2^70 does not fit an int64 count and is a TypeError, while
// 2^62 fits but doubles the length to 2^63 and is a MemoryError; so are 2 items taken 2^30 + 1
// times. Negative counts give an empty result. Bytes compare unsigned, or 0xff would sort below
// 0x01. Sequences are ordered by their first differing item and by length only if there is none,
// so [1, 3] is not below [1, 2, 9].
TEST(Binary, BuiltinOperands) {
  struct Case {
    const char* op;
    Value a, b;
    const char* want;
  } cases[] = {
      {"+", S("ab"), S("c"), "'abc'"},
      {"+", S("a"), V("1"), "TypeError: can only concatenate str (not \"int\") to str"},
      {"*", S("ab"), V("3"), "'ababab'"},
      {"*", V("2"), S("ab"), "'abab'"},
      {"*", S("ab"), V("-1"), "''"},
      {"*", S("ab"), V("True"), "'ab'"},
      {"*", S("a"), V("1.5"), "TypeError: unsupported operand type(s) for *: 'str' and 'float'"},
      {"*", S("a"), V("1180591620717411303424"), "TypeError: unsupported operand type(s) for *: 'str' and 'int'"},
      {"*", S("ab"), V("4611686018427387904"), "MemoryError"},
      {"<", S("a"), S("b"), "True"},
      {">", S("\xc3\xa9"), S("z"), "True"},
      {"<", S("a"), V("1"), "TypeError: '<' not supported between instances of 'str' and 'int'"},
      {"+", B("a"), B("b"), "b'ab'"},
      {"+", B("a"), BA("b"), "TypeError: can't concat bytearray to bytes"},
      {"+", BA("a"), B("b"), "bytearray(b'ab')"},
      {"*", BA("ab"), V("2"), "bytearray(b'abab')"},
      {"*", V("2"), B("x"), "b'xx'"},
      {"<", B("\x01"), B("\xff"), "True"},
      {">=", BA("b"), B("a"), "True"},
      {"+", L({V("1")}), L({V("2")}), "[1, 2]"},
      {"+", L({}), T({}), "TypeError: can only concatenate list (not \"tuple\") to list"},
      {"+", T({V("1")}), L({}), "TypeError: can only concatenate tuple (not \"list\") to tuple"},
      {"*", L({V("1"), V("2")}), V("0"), "[]"},
      {"*", L({V("1"), V("2")}), V("-3"), "[]"},
      {"*", T({V("1")}), V("3"), "(1, 1, 1)"},
      {"*", V("2"), T({V("1")}), "(1, 1)"},
      {"*", L({V("1"), V("2")}), V("1073741825"), "MemoryError"},
      {"<", L({V("1"), V("2")}), L({V("1"), V("2"), V("0")}), "True"},
      {"<", L({V("1"), V("3")}), L({V("1"), V("2"), V("9")}), "False"},
      {"<=", L({}), L({}), "True"},
      {"<", T({V("1"), S("a")}), T({V("1"), V("2")}),
       "TypeError: '<' not supported between instances of 'str' and 'int'"},
      {"<", L({}), T({}), "TypeError: '<' not supported between instances of 'list' and 'tuple'"},
      {"+", Value(NewSet()), Value(NewSet()), "TypeError: unsupported operand type(s) for +: 'set' and 'set'"},
      {"|", V("1"), V("None"), "TypeError: unsupported operand type(s) for |: 'int' and 'NoneType'"},
      {"|", Value(NewDict()), L({}), "TypeError: unsupported operand type(s) for |: 'dict' and 'list'"},
      {"in", V("2"), L({V("1"), V("2")}), "True"},
      {"in", S("b"), S("abc"), "True"},
      {"is", V("None"), V("None"), "True"},
      {"==", V("1"), V("1.0"), "True"},
      {"!=", L({V("1")}), L({V("1")}), "False"},
      {"@", S("a"), S("b"), "TypeError: unsupported operand type(s) for @: 'str' and 'str'"},
  };
  for (const auto& c : cases) {
    // Both operands and the operator are printed, since the expected text alone does not identify
    // a row.
    EXPECT_EQ(Show(Binary(Op(c.op), c.a, c.b)), c.want) << Show(c.a) << " " << c.op << " " << Show(c.b);
  }
}

// Repetition copies references, not items. The inner list is changed only after the product
// exists, and the 7 must still show up in all three places.
TEST(Binary, ListRepetitionSharesItems) {
  Value inner = L({});
  auto r = Binary(Op("*"), L({inner}), V("3"));
  ASSERT_TRUE(r.ok());
  inner.as<List>()->items.push_back(V("7"));
  EXPECT_EQ(Show(r), "[[7], [7], [7]]");
}

// The merge builds a new dict: key a keeps its place from the left but takes 2 from the right, and
// the left operand still shows 1 afterwards.
TEST(Binary, DictMergeKeepsLeftOrderTakesRightValues) {
  auto a = NewDict(), b = NewDict();
  ASSERT_TRUE(a->Set(S("a"), V("1")).ok());
  ASSERT_TRUE(b->Set(S("a"), V("2")).ok());
  ASSERT_TRUE(b->Set(S("b"), V("3")).ok());
  EXPECT_EQ(Show(Binary(Op("|"), Value(a), Value(b))), "{'a': 2, 'b': 3}");
  EXPECT_EQ(Show(Value(a)), "{'a': 1}");
}

// Normally the left __add__ is asked first. The right operand's __radd__ goes ahead only if its
// class derives from the left one and defines that method itself.
TEST(Binary, ReflectedMethodOfSubclassGoesFirst) {
  FakeMethods fm;
  std::vector<std::string> calls;
  // Declines after logging, so Binary has to go on to the other operand whenever this one is
  // asked.
  auto a_add = fm.Method([&](Args) -> Result<Value> {
    calls.push_back("A.__add__");
    return Value::NotImplemented();
  });
  auto b_radd = fm.Method([&](Args) -> Result<Value> {
    calls.push_back("B.__radd__");
    return V("42");
  });
  auto A = FakeMethods::MakeClass("A", {{"__add__", a_add}});
  // Built directly in order to name A as its base; the method then goes into the class's own
  // attrs, which is what makes it an override.
  auto B = New<Class>("B", std::vector<Ref<Class>>{A});
  B->attrs.Set(Intern("__radd__"), b_radd);
  EXPECT_EQ(Show(Binary(Op("+"), FakeMethods::Make(A), FakeMethods::Make(B))), "42");
  // A.__add__ is missing from the log because the first answer ends the search.
  EXPECT_EQ(calls, (std::vector<std::string>{"B.__radd__"}));

  // A subclass that only inherits the reflected method: the left goes first.
  calls.clear();
  auto A2 = FakeMethods::MakeClass("A2", {{"__add__", a_add}, {"__radd__", b_radd}});
  auto B2 = New<Class>("B2", std::vector<Ref<Class>>{A2});
  EXPECT_EQ(Show(Binary(Op("+"), FakeMethods::Make(A2), FakeMethods::Make(B2))), "42");
  // The labels belong to the lambdas, not the classes: the entry B.__radd__ is logged here by the
  // method that A2 defines and B2 inherits.
  EXPECT_EQ(calls, (std::vector<std::string>{"A.__add__", "B.__radd__"}));
}

// Operands of one class still get the reflected call once __add__ has declined. The counter shows
// that the left method is not tried a second time. With no __radd__ to turn to, as for D, the
// error names the user class.
TEST(Binary, SameClassTriesBothSides) {
  FakeMethods fm;
  int adds = 0;
  auto add = fm.Method([&](Args) -> Result<Value> {
    ++adds;
    return Value::NotImplemented();
  });
  auto radd = fm.Method([&](Args) -> Result<Value> { return S("r"); });
  auto C = FakeMethods::MakeClass("C", {{"__add__", add}, {"__radd__", radd}});
  EXPECT_EQ(Show(Binary(Op("+"), FakeMethods::Make(C), FakeMethods::Make(C))), "'r'");
  EXPECT_EQ(adds, 1);
  auto D = FakeMethods::MakeClass("D", {{"__add__", add}});
  EXPECT_EQ(Show(Binary(Op("+"), FakeMethods::Make(D), V("1"))),
            "TypeError: unsupported operand type(s) for +: 'D' and 'int'");
}

// The method would answer 1 if it were called, so the TypeError proves that a set on the left
// settles the matter alone.
TEST(Binary, SetOnLeftNeverAsksTheRightOperand) {
  FakeMethods fm;
  auto ror = fm.Method([](Args) -> Result<Value> { return V("1"); });
  auto C = FakeMethods::MakeClass("C", {{"__ror__", ror}});
  EXPECT_EQ(Show(Binary(Op("|"), Value(NewSet()), FakeMethods::Make(C))),
            "TypeError: unsupported operand type(s) for |: 'set' and 'C'");
}

// An instance with a payload behaves like that payload, even in the error text, which says str and
// not MyStr. A method defined by the class comes before the payload, so OwnStr answers 'mine'
// where the payload would give 'abc'.
TEST(Binary, BuiltinSubclassUsesPayloadUnlessOverridden) {
  FakeMethods fm;
  auto plain = FakeMethods::MakeClass("MyStr", {});
  auto inst = NewInstance(plain.get());
  inst->payload = S("ab");
  EXPECT_EQ(Show(Binary(Op("+"), Value(inst), S("c"))), "'abc'");
  EXPECT_EQ(Show(Binary(Op("+"), Value(inst), V("1"))), "TypeError: can only concatenate str (not \"int\") to str");

  auto add = fm.Method([](Args) -> Result<Value> { return S("mine"); });
  auto own = FakeMethods::MakeClass("OwnStr", {{"__add__", add}});
  auto inst2 = NewInstance(own.get());
  inst2->payload = S("ab");
  EXPECT_EQ(Show(Binary(Op("+"), Value(inst2), S("c"))), "'mine'");
}

TEST(Binary, EqualityRoad) {
  FakeMethods fm;
  auto one = fm.Method([](Args) -> Result<Value> { return V("1"); });
  auto C = FakeMethods::MakeClass("C", {{"__eq__", one}});
  Value c = FakeMethods::Make(C);
  // The == operator hands back what __eq__ returned, here the int 1, without turning it into a
  // bool. The != operator below has no method of its own to call, so it negates the truth of that
  // 1 and gives False.
  EXPECT_EQ(Show(Binary(Op("=="), c, V("2"))), "1");
  EXPECT_EQ(Show(Binary(Op("!="), c, V("2"))), "False");

  // Setting __eq__ to None bars the comparison with an error instead of falling back to identity.
  auto N = FakeMethods::MakeClass("N", {{"__eq__", V("None")}});
  EXPECT_EQ(Show(Binary(Op("=="), FakeMethods::Make(N), V("2"))),
            "TypeError: '==' not supported between instances of 'N' and 'int'");

  // Without any __eq__ the answer is identity: equal only to itself.
  auto P = FakeMethods::MakeClass("P", {});
  Value p1 = FakeMethods::Make(P), p2 = FakeMethods::Make(P);
  EXPECT_EQ(Show(Binary(Op("=="), p1, p2)), "False");
  EXPECT_EQ(Show(Binary(Op("=="), p1, p1)), "True");
  EXPECT_EQ(Show(Binary(Op("!="), p1, p2)), "True");

  // The int on the left cannot answer, so the right operand's method is asked, and its error must
  // come through unchanged.
  auto raises = fm.Method([](Args) -> Result<Value> { return Err("ValueError", "no"); });
  auto R = FakeMethods::MakeClass("R", {{"__eq__", raises}});
  EXPECT_EQ(Show(Binary(Op("=="), V("1"), FakeMethods::Make(R))), "ValueError: no");
}

TEST(Binary, UnionOfTypes) {
  auto C = FakeMethods::MakeClass("C", {});
  auto r = Binary(Op("|"), Value(C), V("None"));
  ASSERT_TRUE(r.ok());
  ASSERT_TRUE(r.value().Is(Kind::UnionType));
  auto r2 = Binary(Op("|"), r.value(), Value(C));
  ASSERT_TRUE(r2.ok());
  // The members are C, None and C again: joining does not merge a repeated type.
  EXPECT_EQ(r2.value().as<UnionType>()->args.size(), 3u);
}

TEST(Binary, SelfContainingListsEndInRecursionError) {
  // a = [a, 1] and b = [b, 2] are unequal, and ordering them compares a
  // with b again at every level.
  Value a = L({}), b = L({});
  // The self reference comes first. Because 1 and 2 make the lists unequal, item 0 already counts
  // as the first difference, so ordering goes back to the same pair and never reaches the numbers.
  a.as<List>()->items = {a, V("1")};
  b.as<List>()->items = {b, V("2")};
  std::string text = Show(Binary(Op("<"), a, b));
  // A search from the end limited to position 0 is a prefix test, so text after this message is
  // allowed.
  EXPECT_EQ(text.rfind("RecursionError: maximum recursion depth exceeded", 0), 0u) << text;
  a.as<List>()->items.clear();  // break the cycles
  b.as<List>()->items.clear();
}

}  // namespace binary_test
}  // namespace object
