/*
 * Checks the augmented assignment operators through InplaceBinary, comparing the printed result or
 * error text. Mutable left operands (list, bytearray, set, dict) must change and come back as the
 * same object, while tuples, ints and frozensets yield a new value. Instances try __iadd__ first,
 * fall back to the binary operation on NotImplemented, and a list subclass without the method
 * works on its payload. RawDictEqual compares dict contents without calling a user-defined __eq__.
 */
#include <gtest/gtest.h>

#include "object/fake_methods.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/containers/dict.h"
#include "object/containers/dictview.h"
#include "object/operators/inplace.h"
#include "object/containers/list.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"
#include "object/ops_support.h"

namespace object {
namespace inplace_test {

using testing::FakeMethods;
using testing::Op;
using testing::Show;
using testing::V;

Value ints(std::initializer_list<int> xs) {
  std::vector<Value> v;
  for (int x : xs) v.push_back(Value::Int(x));
  return Value(NewList(std::move(v)));
}

Value setOf(std::initializer_list<int> xs, bool frozen = false) {
  auto s = NewSet(frozen);
  for (int x : xs) MUST(s->Add(Value::Int(x)));
  return Value(s);
}

Value dictOf(std::initializer_list<std::pair<const char*, int>> kv) {
  auto d = NewDict();
  for (auto& [k, v] : kv) MUST(d->Set(Value(NewStr(k)), Value::Int(v)));
  return Value(d);
}

TEST(Inplace, Table) {
  // Shared by two rows. The first grows it in place to b'abc', and the str row then has to fail on
  // that same object.
  Value ba(New<ByteArray>(std::string("a")));
  // A list takes any iterable on +, so a str adds its characters, whereas sets and dicts refuse a
  // list. Zero and negative counts empty the operand in place. In the MemoryError rows, 2 *
  // 2147483647 is 4294967294 items, and 2 * 4611686018427387904 is 2**63 bytes, one past the int64
  // maximum. When dicts merge the right side wins, so 'a' becomes 2.
  struct Case {
    const char* op;
    Value left, right;
    const char* want;
    bool same;  // the result is the left operand itself
  } cases[] = {
      {"+", ints({1}), Value(NewTuple({V("2"), V("3")})), "[1, 2, 3]", true},
      {"+", ints({1}), Value(NewStr("xy")), "[1, 'x', 'y']", true},
      {"+", ints({1}), V("5"), "TypeError: 'int' object is not iterable", false},
      {"*", ints({1, 2}), V("2"), "[1, 2, 1, 2]", true},
      {"*", ints({1, 2}), V("0"), "[]", true},
      {"*", ints({1, 2}), V("-3"), "[]", true},
      {"*", ints({1, 2}), V("2.0"), "TypeError: unsupported operand type(s) for *: 'list' and 'float'", false},
      {"*", ints({1, 2}), V("2147483647"), "MemoryError", false},
      {"-", ints({1}), ints({1}), "TypeError: unsupported operand type(s) for -: 'list' and 'list'", false},
      {"+", ba, Value(NewBytes("bc")), "bytearray(b'abc')", true},
      {"+", ba, Value(NewStr("x")), "TypeError: can't concat str to bytearray", false},
      {"*", Value(New<ByteArray>(std::string("ab"))), V("3"), "bytearray(b'ababab')", true},
      {"*", Value(New<ByteArray>(std::string("ab"))), V("-1"), "bytearray(b'')", true},
      {"*", Value(New<ByteArray>(std::string("ab"))), V("4611686018427387904"), "MemoryError", false},
      {"|", setOf({1}), setOf({2}), "{1, 2}", true},
      {"-", setOf({1, 2, 3}), setOf({2}), "{1, 3}", true},
      {"&", setOf({1, 2, 3}), setOf({3, 2}), "{2, 3}", true},
      {"^", setOf({1, 2}), setOf({2, 3}), "{1, 3}", true},
      {"|", setOf({1}), ints({3}), "TypeError: unsupported operand type(s) for |: 'set' and 'list'", false},
      {"<<", setOf({1}), V("1"), "TypeError: unsupported operand type(s) for <<: 'set' and 'int'", false},
      {"|", setOf({1}, true), setOf({2}), "frozenset({1, 2})", false},
      {"|", dictOf({{"a", 1}}), dictOf({{"a", 2}, {"b", 3}}), "{'a': 2, 'b': 3}", true},
      {"|", dictOf({{"a", 1}}), ints({}), "TypeError: unsupported operand type(s) for |: 'dict' and 'list'", false},
      {"+", Value(NewTuple({V("1")})), Value(NewTuple({V("2")})), "(1, 2)", false},
      {"+", V("1"), V("2"), "3", false},
      {"**", V("2"), V("10"), "1024", false},
  };
  for (const auto& c : cases) {
    auto r = InplaceBinary(Op(c.op), c.left, c.right);
    // The left operand is printed after the operation, so for in-place rows the message shows its
    // changed state.
    EXPECT_EQ(Show(r), c.want) << Show(Result<Value>(c.left)) << " " << c.op << "= " << Show(Result<Value>(c.right));
    // Error rows have no result to compare, so their same column is not read.
    if (r.ok()) {
      EXPECT_EQ(r.value().Identical(c.left), c.same) << c.op << " " << c.want;
    }
  }
}

TEST(Inplace, ListPlusItselfDoubles) {
  Value a = ints({1, 2});
  // Both operands are one list. The items to add must be settled before it grows, or the extension
  // would keep meeting what it has just appended.
  EXPECT_EQ(Show(InplaceBinary(Op("+"), a, a)), "[1, 2, 1, 2]");
}

TEST(Inplace, SetMinusKeysView) {
  Value s = setOf({1, 2});
  auto d = NewDict();
  MUST(d->Set(V("1"), V("0")));
  // The view holds 1, so removing it from {1, 2} leaves {2}.
  Value keys(NewDictView(d, ViewKind::Keys));
  auto r = InplaceBinary(Op("-"), s, keys);
  EXPECT_EQ(Show(r), "{2}");
  EXPECT_TRUE(r.value().Identical(s));
}

TEST(Inplace, InstanceMethodAndItsFallback) {
  FakeMethods fake;
  // Whatever __iadd__ returns is the result, even when it is not the instance.
  auto iadd = FakeMethods::MakeClass("A", {{"__iadd__", fake.Method([](Args) -> Result<Value> { return V("42"); })}});
  EXPECT_EQ(Show(InplaceBinary(Op("+"), FakeMethods::Make(iadd), V("1"))), "42");
  // NotImplemented falls back to the binary operation's __add__.
  auto declines = FakeMethods::MakeClass(
      "B", {{"__iadd__", fake.Method([](Args) -> Result<Value> { return Value::NotImplemented(); })},
            {"__add__", fake.Method([](Args) -> Result<Value> { return V("7"); })}});
  EXPECT_EQ(Show(InplaceBinary(Op("+"), FakeMethods::Make(declines), V("1"))), "7");
  // An error is not a refusal like NotImplemented, so it must come out unchanged.
  auto raises = FakeMethods::MakeClass(
      "C", {{"__iadd__", fake.Method([](Args) -> Result<Value> { return Err("ValueError", "no"); })}});
  EXPECT_EQ(Show(InplaceBinary(Op("+"), FakeMethods::Make(raises), V("1"))), "ValueError: no");
  // A list-subclass instance without __iadd__ extends its payload in place
  // and stays itself, as list.__iadd__ returns the list.
  auto sub = FakeMethods::MakeClass("L", {});
  Value obj = FakeMethods::Make(sub);
  obj.as<Instance>()->payload = ints({1});
  auto r = InplaceBinary(Op("+"), obj, ints({2}));
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r.value().Identical(obj));
  EXPECT_EQ(Show(Result<Value>(obj.as<Instance>()->payload)), "[1, 2]");
}

TEST(Inplace, RawDictEqual) {
  auto a = NewDict(), b = NewDict();
  MUST(a->Set(V("1"), V("2")));
  // 2 and 2.0 compare equal, so the value types need not match.
  MUST(b->Set(V("1"), V("2.0")));
  EXPECT_TRUE(RawDictEqual(Value(a), Value(b)));
  EXPECT_FALSE(RawDictEqual(Value(a), ints({1})));
  // The left dict is now a strict subset, so walking its keys alone would not notice the
  // difference.
  MUST(b->Set(V("3"), V("4")));
  EXPECT_FALSE(RawDictEqual(Value(a), Value(b)));
  FakeMethods fake;
  bool called = false;
  auto cls = FakeMethods::MakeClass("D", {{"__eq__", fake.Method([&](Args) -> Result<Value> {
                                             // Sets a flag and answers False, so consulting it
                                             // would break both checks below.
                                             called = true;
                                             return Value::Bool(false);
                                           })}});
  Value x = FakeMethods::Make(cls), y = FakeMethods::Make(cls);
  x.as<Instance>()->payload = Value(a);
  // A copy, so that equality has to come from the contents and not from one shared dict.
  y.as<Instance>()->payload = Value(a->Copy());
  EXPECT_TRUE(RawDictEqual(x, y));
  EXPECT_FALSE(called);
}

}  // namespace inplace_test
}  // namespace object
