/*
 * Checks Contains, the "in" operator, over the built-in containers and over instances and classes
 * with their own __contains__, __iter__ or __eq__. Most tests run a table of cases whose label
 * shows the expression as it would be written in a script. The cases list the item first, but
 * Contains takes the container first, so the loops swap the two. Failures come back as error
 * results whose full text is compared.
 */
#include "object/containers/membership.h"

#include <gtest/gtest.h>

#include "object/fake_methods.h"

#include <cmath>
#include <string>

#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/containers/dict.h"
#include "object/containers/dictview.h"
#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {
namespace membership_test {

// Makes ints beyond the int64_t range that Value::Int takes, such as 2**70. The text must be a
// valid base 10 number.
Value Big(const char* decimal) {
  Mpz z;
  mpz_set_str(z, decimal, 10);
  return MakeBig(z);
}
Value S(const char* s) { return Value(NewStr(s)); }
Value B(const char* s) { return Value(NewBytes(s)); }
Value I(int64_t i) { return Value::Int(i); }
// Start, stop and step, with stop left out: R(10, 0, -2) holds 10, 8, 6, 4 and 2, so 4 is in it
// while 3 and 0 are not.
Value R(int64_t a, int64_t b, int64_t c) { return Value(NewRange(a, b, c)); }

TEST(Membership, Table) {
  // One Value serves as both the item and a list element, so the "same nan" case must match by
  // identity, as NaN never equals itself.
  Value nan = Value::Float(std::nan(""));
  auto d = NewDict();
  EXPECT_TRUE(d->Set(I(1), I(2)).ok());
  auto set = NewSet();
  EXPECT_TRUE(set->Add(S("a")).ok());
  struct Case {
    const char* what;
    Value item, container;
    bool in;
  } cases[] = {
      {"2.0 in range(5)", Value::Float(2.0), R(0, 5, 1), true},
      {"2.5 in range(5)", Value::Float(2.5), R(0, 5, 1), false},
      {"'2' in range(5)", S("2"), R(0, 5, 1), false},
      {"2**70 in range(5)", Big("1180591620717411303424"), R(0, 5, 1), false},
      {"True in range(2)", Value::Bool(true), R(0, 2, 1), true},
      {"5 in range(0, 10, 5)", I(5), R(0, 10, 5), true},
      {"4 in range(10, 0, -2)", I(4), R(10, 0, -2), true},
      {"3 in range(10, 0, -2)", I(3), R(10, 0, -2), false},
      {"0 in range(10, 0, -2)", I(0), R(10, 0, -2), false},
      {"10 in range(0, 10)", I(10), R(0, 10, 1), false},
      {"huge span", I(9223372036854775806), R(-9223372036854775807 - 1, 9223372036854775807, 2), true},
      {"'' in 'abc'", S(""), S("abc"), true},
      {"'bc' in 'abc'", S("bc"), S("abc"), true},
      {"'ac' in 'abc'", S("ac"), S("abc"), false},
      {"b'' in b'abc'", B(""), B("abc"), true},
      {"97 in b'abc'", I(97), B("abc"), true},
      {"300 in b'abc'", I(300), B("abc"), false},
      {"-1 in b'abc'", I(-1), B("abc"), false},
      {"bytearray(b'b') in b'abc'", Value(New<ByteArray>("b")), B("abc"), true},
      {"b'b' in bytearray(b'abc')", B("b"), Value(New<ByteArray>("abc")), true},
      {"1 in {1: 2}", I(1), Value(d), true},
      {"1.0 in {1: 2}", Value::Float(1.0), Value(d), true},
      {"2 in {1: 2}", I(2), Value(d), false},
      {"'a' in {'a'}", S("a"), Value(set), true},
      {"[] in {1: 2}.keys()", Value(NewList()), Value(NewDictView(d, ViewKind::Keys)), false},
      {"2 in {1: 2}.values()", I(2), Value(NewDictView(d, ViewKind::Values)), true},
      {"(1, 2) in {1: 2}.items()", Value(NewTuple({I(1), I(2)})), Value(NewDictView(d, ViewKind::Items)), true},
      {"same nan in [nan]", nan, Value(NewList({I(0), nan})), true},
      {"other nan in [nan]", Value::Float(-std::nan("")), Value(NewList({nan})), false},
      {"1.0 in (1,)", Value::Float(1.0), Value(NewTuple({I(1)})), true},
  };
  // The "huge span" case starts at -2**63 with step 2, so it holds even numbers, among them
  // 9223372036854775806. The distance from the start is 2**64 - 2, which doesn't fit int64_t, so a
  // plain signed subtraction would overflow. The start is written as -9223372036854775807 - 1
  // because its positive form is no valid int64_t literal.
  for (const Case& c : cases) {
    auto r = Contains(c.container, c.item);
    ASSERT_TRUE(r.ok()) << c.what << ": " << r.error().text();
    EXPECT_EQ(r.value(), c.in) << c.what;
  }
}

TEST(Membership, Errors) {
  // The dict stays empty, as does the set below, so the error for an unhashable item must come
  // from hashing it and not from comparing it with an entry.
  auto d = NewDict();
  struct Case {
    const char* what;
    Value item, container;
    std::string text;
  } cases[] = {
      {"'a' in b'abc'", S("a"), B("abc"), "TypeError: a bytes-like object or int is required"},
      {"2**70 in b'abc'", Big("1180591620717411303424"), B("abc"), "TypeError: a bytes-like object or int is required"},
      {"1 in 'abc'", I(1), S("abc"), "TypeError: 'in <string>' requires string as left operand, not int"},
      {"[] in {1: 2}", Value(NewList()), Value(d), "TypeError: cannot use 'list' as a dict key (unhashable type: 'list')"},
      {"[1] in {1}", Value(NewList({I(1)})), Value(NewSet()),
       "TypeError: cannot use 'list' as a set element (unhashable type: 'list')"},
      {"1 in 5", I(1), I(5), "TypeError: argument of type 'int' is not iterable"},
      {"1 in None", I(1), Value::None(), "TypeError: argument of type 'NoneType' is not iterable"},
  };
  for (const Case& c : cases) {
    auto r = Contains(c.container, c.item);
    ASSERT_TRUE(r.is_error()) << c.what;
    EXPECT_EQ(r.error().text(), c.text) << c.what;
  }
}

TEST(Membership, SelfContainingListFindsItself) {
  auto a = NewList({I(1)});
  // Makes a = [1, a], and b likewise, so each list is its own second element.
  a->items.push_back(Value(a));
  auto b = NewList({I(1)});
  b->items.push_back(Value(b));
  EXPECT_TRUE(Contains(Value(a), Value(a)).value());
  // Comparing a with b matches 1 with 1 and then meets a and b again. The search has to end there
  // and count the pair as equal rather than recurse without end.
  EXPECT_TRUE(Contains(Value(a), Value(b)).value());
  // Each list holds a reference to itself; clearing breaks that cycle, so the lists can be freed
  // when a and b go out of scope.
  a->items.clear();
  b->items.clear();
}


using testing::FakeMethods;

TEST(MembershipInstances, ContainsMethodsOfInstancesAndMetaclasses) {
  FakeMethods fm;
  // a[0] is the receiver and a[1] the item asked for. The method returns the int 1 or 0, so
  // Contains has to take the truth of the result and can't expect a bool.
  Value contains_ints = fm.Method([](Args a) -> Result<Value> { return Value::Int(a[1].IsSmallInt() ? 1 : 0); });
  auto container = FakeMethods::MakeClass("Box", {{"__contains__", contains_ints}});
  auto meta = FakeMethods::MakeClass("EnumMeta", {{"__contains__", contains_ints}});
  auto enum_cls = FakeMethods::MakeClass("Color", {});
  // "in" applied to a class looks for the method on its metaclass. Color defines nothing itself,
  // so both Color cases are answered by EnumMeta.
  enum_cls->meta = Value(meta);
  struct Case {
    const char* what;
    Value item, container;
    bool in;
  } cases[] = {
      {"1 in Box()", I(1), FakeMethods::Make(container), true},
      {"'a' in Box()", S("a"), FakeMethods::Make(container), false},
      {"1 in Color", I(1), Value(enum_cls), true},
      {"'a' in Color", S("a"), Value(enum_cls), false},
  };
  for (auto& c : cases) {
    auto r = Contains(c.container, c.item);
    ASSERT_TRUE(r.ok()) << c.what;
    EXPECT_EQ(r.value(), c.in) << c.what;
  }
  // No __contains__ is defined here and no metaclass is set, so the class can't be searched, and
  // the error names its type, 'type'.
  auto plain = FakeMethods::MakeClass("Plain", {});
  auto r = Contains(Value(plain), I(1));
  ASSERT_TRUE(r.is_error());
  EXPECT_EQ(r.error().text(), "TypeError: argument of type 'type' is not iterable");
}

TEST(MembershipInstances, RaisingEqEndsTheSearchUnlessAnIdenticalElementComesFirst) {
  FakeMethods fm;
  Value raise = fm.Method([](Args) -> Result<Value> { return Err("ValueError", "boom"); });
  auto cls = FakeMethods::MakeClass("Bad", {{"__eq__", raise}});
  Value x = FakeMethods::Make(cls), y = FakeMethods::Make(cls);
  // y comes first and is not x, so its __eq__ runs and raises. That ends the search with the
  // error, although x itself is the next element.
  auto r = Contains(Value(NewList({y, x})), x);
  ASSERT_TRUE(r.is_error());
  EXPECT_EQ(r.error().text(), "ValueError: boom");
  // With x first, identity settles the match before __eq__ is called, so nothing is raised.
  EXPECT_TRUE(Contains(Value(NewList({x, y})), x).value());
}

// An iterable instance whose iterator yields 1, 2, 3 through __next__,
// counting what it produced: the search goes through the real protocol.
TEST(MembershipInstances, SearchByIterationStopsAtTheFirstMatch) {
  FakeMethods fm;
  // One counter is shared by all iterators through the lambda's reference capture, so each case
  // must reset it before it searches.
  int produced = 0;
  auto next = fm.Method([&](Args) -> Result<Value> {
    // StopIteration is the normal end of the search and must become "not found", not an error for
    // the caller.
    if (produced == 3) return Err("StopIteration", "");
    return Value::Int(++produced);
  });
  auto iterator_cls = FakeMethods::MakeClass("Counter", {{"__next__", next}});
  auto iter = fm.Method([&](Args) -> Result<Value> { return FakeMethods::Make(iterator_cls); });
  auto cls = FakeMethods::MakeClass("Iterable", {{"__iter__", iter}});
  // The count shows how far the search went: 2 is found after two values, 5 uses up all three, and
  // 1.0 equals the first value, so only one is produced.
  struct Case {
    Value item;
    bool in;
    int produced;
  } cases[] = {{I(2), true, 2}, {I(5), false, 3}, {Value::Float(1.0), true, 1}};
  for (auto& c : cases) {
    produced = 0;
    auto r = Contains(FakeMethods::Make(cls), c.item);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), c.in);
    EXPECT_EQ(produced, c.produced);
  }
  // None offers no iteration, so the search fails with an error instead of answering false.
  auto r = Contains(Value::None(), I(1));
  ASSERT_TRUE(r.is_error());
  EXPECT_EQ(r.error().text(), "TypeError: argument of type 'NoneType' is not iterable");
}
}  // namespace membership_test
}  // namespace object
