/*
 * Checks the text form of values in two variants: ReprErr, which reports an error when nesting is
 * too deep, and Repr, which always gives a string and cuts the depth instead. Tables cover
 * scalars, built-in objects and containers; separate tests build cycles and very deep chains by
 * hand. Those values need care at the end, because cycles keep themselves alive and long chains
 * are released level by level. The last test covers the display form, which differs from the repr
 * for text.
 */
#include "object/text/repr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "object/text/bytearray.h"
#include "object/functions/builtin.h"
#include "object/functions/builtinmethod.h"
#include "object/text/bytes.h"
#include "object/classes/class.h"
#include "object/namespaces/compiledcode.h"
#include "object/numbers/complex.h"
#include "object/functions/function.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/text/memoryview.h"
#include "object/namespaces/module.h"
#include "object/containers/range.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {
namespace repr_test {

Value S(const char* s) { return Value(NewStr(s)); }
Value L(std::vector<Value> items) { return Value(NewList(std::move(items))); }
Value T(std::vector<Value> items) { return Value(NewTuple(std::move(items))); }

// The text must be a valid decimal number, with an optional minus sign; it may be of any length.
Value Big(const char* decimal) {
  Mpz z;
  mpz_set_str(z, decimal, 10);
  return MakeBig(z);
}

// Unwraps ReprErr for the tests that expect success. An error marks the test as failed and gives
// "<error>", so the caller's comparison still runs without reading a value that is not there.
std::string R(const Value& v) {
  auto r = ReprErr(v);
  EXPECT_TRUE(r.ok());
  return r.ok() ? r.value() : "<error>";
}

struct ReprRow {
  Value value;
  const char* text;
};

// Several rows mark a boundary between two forms. INT64_MIN and 9223372036854775808 lie on either
// side of the change from small to big integers. Text with a single quote switches to double
// quotes, and a bytearray escapes that quote even then, while bytes leave it alone.
TEST(Repr, ScalarsAndBuiltInValues) {
  const ReprRow rows[] = {
      {Value::None(), "None"},
      {Value::Bool(true), "True"},
      {Value::Bool(false), "False"},
      {Value::Int(0), "0"},
      {Value::Int(-42), "-42"},
      {Value::Int(INT64_MIN), "-9223372036854775808"},
      {Big("9223372036854775808"), "9223372036854775808"},
      {Big("-100000000000000000000000"), "-100000000000000000000000"},
      {Value::Float(0.1), "0.1"},
      {Value::Float(1e16), "1e+16"},
      {Value::Float(-0.0), "-0.0"},
      {MakeComplex(1e6, 1), "(1e+06+1j)"},
      {MakeComplex(0, 1), "1j"},
      {Value::Ellipsis(), "Ellipsis"},
      {Value::NotImplemented(), "NotImplemented"},
      {Value::Unbound(), "<unbound local>"},
      {S("it's"), "\"it's\""},
      {Value(NewBytes(std::string("\x00\x41\x7f\xff", 4))), "b'\\x00A\\x7f\\xff'"},
      {Value(NewBytes("'")), "b\"'\""},
      {Value(New<ByteArray>("'")), "bytearray(b\"\\'\")"},
      {Value(New<ByteArray>()), "bytearray(b'')"},
      {Value(NewMemoryView(Value(NewBytes("hello")))), "<memory at 0x000000000005>"},
      {Value(New<CompiledCode>("x = 1", "exec")), "<code object>"},
      {Value(NewRange(0, 5, 1)), "range(0, 5)"},
      {Value(NewModule("os.path")), "<module 'os.path'>"},
      {Value(NewFunction("f")), "<function f>"},
      {Value(NewFunction("<lambda>")), "<function <lambda>>"},
      {BuiltinValue("int"), "<class 'int'>"},
      {BuiltinValue("NoneType"), "<class 'NoneType'>"},
      {BuiltinValue("memoryview"), "<class 'memoryview'>"},
      {BuiltinValue("len"), "<built-in function len>"},
      {BuiltinValue("property"), "<built-in function property>"},
      {BuiltinValue("dict.fromkeys"), "<built-in function dict.fromkeys>"},
      {Value(New<BuiltinMethod>(Value(NewStr("x")), NativeMethod(nullptr), "upper")),
       "<built-in method upper>"},
  };
  // For values this shallow both variants must agree.
  for (const auto& r : rows) {
    EXPECT_EQ(R(r.value), r.text);
    EXPECT_EQ(Repr(r.value), r.text);
  }
}

TEST(Repr, BigIntegerIsWrittenInFull) {
  // Ten thousand digits must come out complete, with neither a length limit nor an exponent form.
  std::string digits(10000, '7');
  EXPECT_EQ(R(Big(digits.c_str())), digits);
}

// A tuple of one item needs the trailing comma, since "(1)" would read as a number in parentheses.
TEST(Repr, ListsAndTuples) {
  const ReprRow rows[] = {
      {L({}), "[]"},
      {L({Value::Int(1), S("a"), Value::None()}), "[1, 'a', None]"},
      {T({}), "()"},
      {T({Value::Int(1)}), "(1,)"},
      {T({Value::Int(1), Value::Int(2)}), "(1, 2)"},
      {L({T({}), L({L({})})}), "[(), [[]]]"},
  };
  for (const auto& r : rows) EXPECT_EQ(R(r.value), r.text);
}

TEST(Repr, NamedTuples) {
  // The field names live in a type record shared by the tuples, and are matched to items by
  // position. A tuple with one item therefore shows only x.
  auto point = std::make_shared<NamedTupleType>(NamedTupleType{"Point", {"x", "y"}});
  EXPECT_EQ(R(Value(New<Tuple>(std::vector<Value>{Value::Int(1), Value::Int(2)}, point))),
            "Point(x=1, y=2)");
  EXPECT_EQ(R(Value(New<Tuple>(std::vector<Value>{Value::Int(1)}, point))), "Point(x=1)");
  // Items beyond the last field name are written without a name.
  EXPECT_EQ(R(Value(New<Tuple>(std::vector<Value>{Value::Int(1), Value::Int(2), Value::Int(3)},
                               point))),
            "Point(x=1, y=2, 3)");
  // A type name without field names is a plain tuple.
  auto unnamed = std::make_shared<NamedTupleType>(NamedTupleType{"Point", {}});
  EXPECT_EQ(R(Value(New<Tuple>(std::vector<Value>{Value::Int(1)}, unnamed))), "(1,)");
}

// A container is cut when it is met again while it is still being written, and the mark has the
// brackets of that container. Starting at the tuple, the walk enters the list and meets the tuple
// again, giving "([(...)],)"; starting at the list gives "[([...],)]".
TEST(Repr, SelfContainingContainersAreCut) {
  auto l = NewList();
  l->items.push_back(Value(l));
  EXPECT_EQ(R(Value(l)), "[[...]]");
  EXPECT_EQ(Repr(Value(l)), "[[...]]");

  // A tuple that holds a list that holds the tuple.
  auto inner = NewList();
  auto t = NewTuple({Value(inner)});
  inner->items.push_back(Value(t));
  EXPECT_EQ(R(Value(t)), "([(...)],)");
  EXPECT_EQ(R(Value(inner)), "[([...],)]");

  // The same list twice side by side is not a cycle.
  auto shared = NewList({Value::Int(1)});
  // The first copy is finished before the second begins, so a guard that remembered every
  // container ever seen would wrongly cut the second.
  EXPECT_EQ(R(L({Value(shared), Value(shared)})), "[[1], [1]]");

  // Break the cycles so the records are freed.
  l->items.clear();
  inner->items.clear();
}

TEST(Repr, NamedTupleInsideItselfIsCut) {
  auto nt = std::make_shared<NamedTupleType>(NamedTupleType{"Box", {"item"}});
  auto holder = NewList();
  auto box = New<Tuple>(std::vector<Value>{Value(holder)}, nt);
  holder->items.push_back(Value(box));
  // The cut form keeps the type name, so it reads "Box(...)" and not "(...)".
  EXPECT_EQ(R(Value(box)), "Box(item=[Box(...)])");
  holder->items.clear();
}

// Wraps an empty list depth times, so the result has depth + 1 lists: Nest(2) is "[[[]]]".
Value Nest(int depth) {
  Value v = L({});
  for (int i = 0; i < depth; ++i) v = L({v});
  return v;
}

TEST(Repr, DeepNestingEndsInRecursionError) {
  // One depth lies just past the limit; the other is far beyond it, to show that the walk stops at
  // the limit instead of following the whole chain.
  for (int depth : {kReprDepthLimit + 1, 100000}) {
    Value deep = Nest(depth);
    auto r = ReprErr(deep);
    ASSERT_TRUE(r.is_error()) << depth;
    EXPECT_EQ(r.error().text(),
              "RecursionError: maximum recursion depth exceeded while getting the repr of an object");
    // The guards are clean afterwards: an ordinary value still works, and
    // the own representation cuts the depth instead of failing.
    EXPECT_EQ(R(L({Value::Int(1)})), "[1]");
    std::string own = Repr(deep);
    // Only the start, the cut mark and the end are compared, so the exact depth at which Repr cuts
    // is left open.
    EXPECT_EQ(own.substr(0, 3), "[[[");
    EXPECT_NE(own.find("..."), std::string::npos);
    EXPECT_EQ(own.back(), ']');
    // Release the chain iteratively so the destructors do not recurse.
    while (auto* l = deep.dyn<List>()) {
      if (l->items.empty()) break;
      // The child must be held before its parent is cleared; otherwise the clear would drop the
      // last reference and free the rest of the chain recursively.
      Value next = l->items[0];
      l->items.clear();
      deep = next;
    }
  }
  // Just inside the limit works.
  Value ok = Nest(kReprDepthLimit - 1);
  auto r = ReprErr(ok);
  ASSERT_TRUE(r.ok());
  // The value holds exactly kReprDepthLimit lists, and each adds one pair of brackets, hence two
  // characters per level.
  EXPECT_EQ(r.value().size(), 2u * kReprDepthLimit);
}

TEST(Repr, DeepTuplesAndMixedContainersFailToo) {
  Value v = T({});
  // Even steps add a list with a number in front, odd steps a tuple. Both kinds have to count
  // towards the depth, or alternating them would get past the limit.
  for (int i = 0; i < 5000; ++i) v = (i % 2) ? T({v}) : L({Value::Int(i), v});
  EXPECT_TRUE(ReprErr(v).is_error());
}

TEST(Repr, InstancesWithoutHooksShowTheirGenericForm) {
  Ref<Class> cls = New<Class>("Point", std::vector<Ref<Class>>{});
  auto inst = NewInstance(cls.get());
  EXPECT_EQ(R(Value(inst)), "<Point object>");
  EXPECT_EQ(R(L({Value(inst)})), "[<Point object>]");
}

// Only text at the top level loses its quotes; inside a list it is written as its repr, so the
// result is "['a']".
TEST(Display, TextIsUnquotedAndEverythingElseIsTheRepr) {
  auto d = DisplayErr(S("it's"));
  ASSERT_TRUE(d.ok());
  EXPECT_EQ(d.value(), "it's");
  EXPECT_EQ(DisplayErr(L({S("a")})).value(), "['a']");
  EXPECT_EQ(DisplayErr(Value::Float(3.0)).value(), "3.0");
}

}  // namespace repr_test
}  // namespace object
