/*
 * Checks EqualErr, which returns a bool or the error raised on the way, and Identity, which gives
 * a plain bool. A table covers numbers, text and containers; later tests turn to cycles, deep
 * nesting, user classes with their own __eq__, and builtin function objects. Dicts are included
 * because their lookup relies on the same comparison but treats a raising __eq__ differently.
 * Lists and dicts that contain themselves are emptied before a test ends so that they can be
 * freed.
 */
#include "object/operators/equality.h"

#include <gtest/gtest.h>

#include "object/fake_methods.h"

#include <cmath>
#include <limits>
#include <string>

#include "object/functions/builtin.h"
#include "object/text/bytearray.h"
#include "object/operators/hash.h"
#include "object/text/bytes.h"
#include "object/numbers/complex.h"
#include "object/containers/dict.h"
#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/containers/range.h"
#include "object/containers/set.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {
namespace equality_test {

// MakeBig gives back an inline int for anything in the int64 range, so rows that mean to test the
// big form need values beyond it, such as 2^64.
Value Big(const char* decimal) {
  Mpz z;
  mpz_set_str(z, decimal, 10);
  return MakeBig(z);
}

// Entries go in as listed, which lets a row build the same dict in two orders. A failed insert is
// recorded but does not stop the test, since a helper that returns a value cannot use ASSERT.
Value DictOf(std::initializer_list<std::pair<Value, Value>> entries) {
  auto d = NewDict();
  for (auto& [k, v] : entries) EXPECT_TRUE(d->Set(k, v).ok());
  return Value(d);
}

Value SetOf(std::initializer_list<Value> items, bool frozen = false) {
  auto s = NewSet(frozen);
  for (auto& v : items) EXPECT_TRUE(s->Add(v).ok());
  return Value(s);
}

Value S(const char* s) { return Value(NewStr(s)); }
Value I(int64_t i) { return Value::Int(i); }

// An int meets a float as a double: 2^53 + 1 rounds to 2^53 and so equals it, and 10**400, beyond
// any double, counts as infinity. Two big ints are compared exactly. Ranges compare by the numbers
// they yield: range(0, 3, 2) and range(0, 4, 2) are both 0, 2, the step is ignored for a single
// number, and empty ranges are equal wherever they start.
TEST(Equality, Table) {
  const double inf = std::numeric_limits<double>::infinity();
  // One value used in several rows. It is unequal to itself when compared directly, but lists
  // holding it are equal, because items are tested for identity before equality.
  Value nan = Value::Float(std::nan(""));
  struct Case {
    const char* what;
    Value a, b;
    bool equal;
  } cases[] = {
      {"1 == 1.0", I(1), Value::Float(1.0), true},
      {"1.0 == True", Value::Float(1.0), Value::Bool(true), true},
      {"True == 1", Value::Bool(true), I(1), true},
      {"2**53 + 1 == 2.0**53 (through float64)", I(9007199254740993), Value::Float(9007199254740992.0), true},
      {"10**400 == inf", Big(("1" + std::string(400, '0')).c_str()), Value::Float(inf), true},
      {"2**64 == 2**64", Big("18446744073709551616"), Big("18446744073709551616"), true},
      {"2**64 == 2**64 + 1", Big("18446744073709551616"), Big("18446744073709551617"), false},
      {"2**64 == 2.0**64", Big("18446744073709551616"), Value::Float(18446744073709551616.0), true},
      {"nan == nan", nan, nan, false},
      {"complex(1, 0) == 1", MakeComplex(1, 0), I(1), true},
      {"1 == complex(1, 0)", I(1), MakeComplex(1, 0), true},
      {"1j == '1j'", MakeComplex(0, 1), S("1j"), false},
      {"complex(nan, 0) == complex(nan, 0)", MakeComplex(std::nan(""), 0), MakeComplex(std::nan(""), 0), false},
      {"'ab' == 'ab'", S("ab"), S("ab"), true},
      {"'ab' == b'ab'", S("ab"), Value(NewBytes("ab")), false},
      {"b'ab' == bytearray(b'ab')", Value(NewBytes("ab")), Value(New<ByteArray>("ab")), true},
      {"bytearray(b'ab') == b'ab'", Value(New<ByteArray>("ab")), Value(NewBytes("ab")), true},
      {"b'ab' == b'abc'", Value(NewBytes("ab")), Value(NewBytes("abc")), false},
      {"{1: 2, 3: 4} == {3: 4, 1: 2}", DictOf({{I(1), I(2)}, {I(3), I(4)}}), DictOf({{I(3), I(4)}, {I(1), I(2)}}), true},
      {"{1: 2} == {1: 3}", DictOf({{I(1), I(2)}}), DictOf({{I(1), I(3)}}), false},
      {"{1: 2} == {2: 2}", DictOf({{I(1), I(2)}}), DictOf({{I(2), I(2)}}), false},
      {"[1, 2] == (1, 2)", Value(NewList({I(1), I(2)})), Value(NewTuple({I(1), I(2)})), false},
      {"[1, 2] == [1, 2.0]", Value(NewList({I(1), I(2)})), Value(NewList({I(1), Value::Float(2)})), true},
      {"(1, 'a') == (1, 'b')", Value(NewTuple({I(1), S("a")})), Value(NewTuple({I(1), S("b")})), false},
      {"[nan] == [same nan]", Value(NewList({nan})), Value(NewList({nan})), true},
      {"{1, 2} == frozenset({2, 1})", SetOf({I(1), I(2)}), SetOf({I(2), I(1)}, true), true},
      {"{1, 2} == {1, 3}", SetOf({I(1), I(2)}), SetOf({I(1), I(3)}), false},
      {"range(0, 3, 2) == range(0, 4, 2)", Value(NewRange(0, 3, 2)), Value(NewRange(0, 4, 2)), true},
      {"range(1, 2, 5) == range(1, 2, 7)", Value(NewRange(1, 2, 5)), Value(NewRange(1, 2, 7)), true},
      {"range(0) == range(5, 5)", Value(NewRange(0, 0, 1)), Value(NewRange(5, 5, 1)), true},
      {"range(0, 4) == range(0, 4, 2)", Value(NewRange(0, 4, 1)), Value(NewRange(0, 4, 2)), false},
      {"None == None", Value::None(), Value::None(), true},
      {"None == 0", Value::None(), I(0), false},
      {"0 == None", I(0), Value::None(), false},
      {"None == False", Value::None(), Value::Bool(false), false},
      {"Ellipsis == Ellipsis", Value::Ellipsis(), Value::Ellipsis(), true},
  };
  for (const Case& c : cases) {
    auto r = EqualErr(c.a, c.b);
    // Ends the test at the first row that returns an error, since there would be no value to read.
    ASSERT_TRUE(r.ok()) << c.what;
    EXPECT_EQ(r.value(), c.equal) << c.what;
  }
}

// Comparing a with b leads back to the same pair, which has to count as equal while it is still
// being compared, or the walk would not end. The answer then rests on the other items: 1 and 1
// agree, while c differs in its first item before its cycle is reached.
TEST(Equality, SelfContainingListsOfOneShapeAreEqual) {
  auto a = NewList({I(1)});
  a->items.push_back(Value(a));
  auto b = NewList({I(1)});
  b->items.push_back(Value(b));
  EXPECT_TRUE(EqualErr(Value(a), Value(b)).value());
  EXPECT_TRUE(EqualErr(Value(a), Value(a)).value());
  auto c = NewList({I(2)});
  c->items.push_back(Value(c));
  EXPECT_FALSE(EqualErr(Value(a), Value(c)).value());
  // Break the cycles so the lists are freed.
  a->items.clear();
  b->items.clear();
  c->items.clear();
}

// The same rule has to hold for dict values, where the pair is met again under the key me.
TEST(Equality, SelfContainingDictsOfOneShapeAreEqual) {
  auto a = NewDict();
  auto b = NewDict();
  ASSERT_TRUE(a->Set(S("me"), Value(a)).ok());
  ASSERT_TRUE(b->Set(S("me"), Value(b)).ok());
  EXPECT_TRUE(EqualErr(Value(a), Value(b)).value());
  a->Clear();
  b->Clear();
}

// Lists and dicts recurse by separate routes, so both are driven past the limit. The two chains
// are built from distinct objects at every level; a shared one would be found identical and end
// the walk early.
TEST(Equality, DeepNestingEndsInRecursionError) {
  for (bool use_dict : {false, true}) {
    Value a = I(0), b = I(0);
    for (int i = 0; i < 3000; ++i) {
      if (use_dict) {
        auto da = NewDict(), db = NewDict();
        EXPECT_TRUE(da->Set(I(0), a).ok());
        EXPECT_TRUE(db->Set(I(0), b).ok());
        a = Value(da);
        b = Value(db);
      } else {
        a = Value(NewList({a}));
        b = Value(NewList({b}));
      }
    }
    auto r = EqualErr(a, b);
    ASSERT_TRUE(r.is_error()) << use_dict;
    EXPECT_EQ(r.error().text(), "RecursionError: maximum recursion depth exceeded in comparison");
    // A comparison after the failure starts from depth zero again.
    EXPECT_TRUE(EqualErr(Value(NewList({I(1)})), Value(NewList({I(1)}))).value());
  }
}

// Identity looks at the type as well as the value: 1, True and 1.0 are equal to one another but
// not the same. Two empty lists are equal yet separate objects.
TEST(Equality, IdentityIsSamenessNotEquality) {
  auto l = NewList();
  struct Case {
    const char* what;
    Value a, b;
    bool same;
  } cases[] = {
      {"same list", Value(l), Value(l), true},
      {"equal lists", Value(NewList()), Value(NewList()), false},
      {"1 is 1", I(1), I(1), true},
      {"1 is True", I(1), Value::Bool(true), false},
      {"1 is 1.0", I(1), Value::Float(1.0), false},
      {"None is None", Value::None(), Value::None(), true},
  };
  for (const Case& c : cases) EXPECT_EQ(Identity(c.a, c.b), c.same) << c.what;
}


using testing::FakeMethods;

// The left operand's __eq__ is asked first, and the right one's only if the left has none or
// declines. When nobody answers, builtin values are compared as usual and instances by identity.
TEST(EqualityInstances, EqMethodsAndTheirFallbacks) {
  FakeMethods fm;
  Value not_impl = fm.Method([](Args) -> Result<Value> { return Value::NotImplemented(); });
  Value yes = fm.Method([](Args) -> Result<Value> { return Value::Int(1); });  // truthy, not a bool
  Value no = fm.Method([](Args) -> Result<Value> { return Value::Bool(false); });
  // Argument 0 is the instance itself and argument 1 the other operand. It answers only for small
  // ints and says yes only to 1, so one class can play both the answering and the refusing right
  // operand.
  Value other_is_one = fm.Method([](Args a) -> Result<Value> {
    return a[1].IsSmallInt() ? Value::Bool(a[1].AsSmallInt() == 1) : Value::NotImplemented();
  });
  auto declines = FakeMethods::MakeClass("Declines", {{"__eq__", not_impl}});
  auto always = FakeMethods::MakeClass("Always", {{"__eq__", yes}});
  auto never = FakeMethods::MakeClass("Never", {{"__eq__", no}});
  auto one = FakeMethods::MakeClass("One", {{"__eq__", other_is_one}});
  auto plain = FakeMethods::MakeClass("Plain", {});
  Value d1 = FakeMethods::Make(declines), d2 = FakeMethods::Make(declines);
  Value p1 = FakeMethods::Make(plain), p2 = FakeMethods::Make(plain);
  // Serves as both operands of the last row, where a class's own __eq__ must be asked before
  // identity is considered.
  Value n1 = FakeMethods::Make(never);
  struct Case {
    const char* what;
    Value a, b;
    bool equal;
  } cases[] = {
      {"declining class compares by identity", d1, d2, false},
      {"declining instance equals itself", d1, d1, true},
      {"plain instances", p1, p2, false},
      {"plain instance and itself", p1, p1, true},
      {"truthy __eq__ result", FakeMethods::Make(always), I(5), true},
      {"right operand's __eq__ answers", I(1), FakeMethods::Make(one), true},
      {"right operand's __eq__ declines, then numbers", I(2), FakeMethods::Make(one), false},
      {"left __eq__ decides before the right one", n1, FakeMethods::Make(always), false},
      {"an __eq__ that says no beats identity", n1, n1, false},
  };
  for (auto& c : cases) {
    auto r = EqualErr(c.a, c.b);
    ASSERT_TRUE(r.ok()) << c.what;
    EXPECT_EQ(r.value(), c.equal) << c.what;
  }
}

TEST(EqualityInstances, RaisingEqFailsListComparisonButNotDictLookup) {
  FakeMethods fm;
  Value raise = fm.Method([](Args) -> Result<Value> { return Err("ValueError", "boom"); });
  // A fixed hash makes x and y collide, which forces the dict to compare the two keys instead of
  // telling them apart by hash.
  Value hash = fm.Method([](Args) -> Result<Value> { return Value::Int(7); });
  auto cls = FakeMethods::MakeClass("Bad", {{"__eq__", raise}, {"__hash__", hash}});
  Value x = FakeMethods::Make(cls), y = FakeMethods::Make(cls);
  // Two different instances are needed here, since identical items would be accepted without
  // calling __eq__.
  auto r = EqualErr(Value(NewList({x})), Value(NewList({y})));
  ASSERT_TRUE(r.is_error());
  EXPECT_EQ(r.error().text(), "ValueError: boom");
  // Identity comes before __eq__ for elements.
  EXPECT_TRUE(EqualErr(Value(NewList({x})), Value(NewList({x}))).value());

  auto d = NewDict();
  ASSERT_TRUE(d->Set(x, I(1)).ok());
  auto g = d->Get(y);  // same hash, __eq__ raises: simply not equal
  ASSERT_TRUE(g.ok());
  EXPECT_FALSE(g.value().has_value());
  // The failed comparison counts as not equal on insertion too, so y becomes a second key and the
  // entry for x keeps its value 1.
  ASSERT_TRUE(d->Set(y, I(2)).ok());
  EXPECT_EQ(d->size(), 2);
  EXPECT_EQ(d->Get(x).value()->AsSmallInt(), 1);  // found by identity
}

// An instance whose class defines no __eq__ is compared through its payload, and this must work
// whichever side it stands on.
TEST(EqualityInstances, PayloadStandsInWhenEqIsNotOverridden) {
  FakeMethods fm;
  auto cls = FakeMethods::MakeClass("MyList", {});
  auto inst = NewInstance(cls.get());
  inst->payload = Value(NewList({I(1)}));
  EXPECT_TRUE(EqualErr(Value(inst), Value(NewList({I(1)}))).value());
  EXPECT_TRUE(EqualErr(Value(NewList({I(1)})), Value(inst)).value());
  EXPECT_FALSE(EqualErr(Value(inst), Value(NewList({I(2)}))).value());
}

// Builtin objects are one and the same if their names match, even as separate records. Equality,
// Identity and the hash must agree on this, or a dict could miss a key stored under another
// record.
TEST(Equality, BuiltinObjectsOfOneNameAreOne) {
  // Distinct records, as a native helper might make them.
  Value int1 = Value(New<Builtin>("int")), int2 = Value(New<Builtin>("int"));
  Value len = Value(New<Builtin>("len"));
  EXPECT_TRUE(EqualErr(int1, int2).value());
  EXPECT_TRUE(Identity(int1, int2));
  EXPECT_FALSE(EqualErr(int1, len).value());
  EXPECT_FALSE(Identity(int1, len));
  // The name alone is not enough: a string with the same text is a different kind of value and
  // stays unequal.
  EXPECT_FALSE(EqualErr(int1, S("int")).value());
  EXPECT_EQ(*HashOfErr(int1).value(), *HashOfErr(int2).value());
  // Fixes the exact text that is hashed, the name behind the prefix builtin:, so that a change to
  // it is noticed.
  EXPECT_EQ(*HashOfErr(int1).value(), FnvHash("builtin:int"));
}
}  // namespace equality_test
}  // namespace object
