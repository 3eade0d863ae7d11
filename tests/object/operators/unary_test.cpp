/*
 * Checks the unary operators through a text notation: V builds the operand, Op finds the operator
 * kind and Show turns either a value or an error into a string, so successes and failures share
 * one comparison. The first test covers built-in operands; the second covers instances, where a
 * payload or a method of the class decides the result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "object/fake_methods.h"
#include "object/containers/list.h"
#include "object/text/str.h"
#include "object/operators/unary.h"
#include "object/ops_support.h"

namespace object {
namespace {

using testing::FakeMethods;
using testing::Op;
using testing::Show;
using testing::V;

// The integer rows sit on the edge of 64 bits, where the result changes its storage: negating
// -9223372036854775808 gives 9223372036854775808, one more than int64_t can hold.
TEST(Unary, Numbers) {
  struct Case {
    const char* op;
    const char* v;
    const char* want;
  } cases[] = {
      {"-", "-9223372036854775808", "9223372036854775808"},
      {"-", "9223372036854775808", "-9223372036854775808"},
      {"+", "9223372036854775808", "9223372036854775808"},
      {"~", "0", "-1"},
      {"~", "-1", "0"},
      {"~", "9223372036854775807", "-9223372036854775808"},
      {"~", "-9223372036854775809", "9223372036854775808"},
      {"~", "True", "-2"},
      {"~", "False", "-1"},
      {"-", "True", "-1"},
      {"+", "False", "0"},
      {"-", "0.0", "-0.0"},
      {"-", "-0.0", "0.0"},
      {"-", "nan", "nan"},
      {"-", "c1,2", "(-1-2j)"},
      {"not", "0", "True"},
      {"not", "0.5", "False"},
      {"-", "None", "TypeError: bad operand type for unary -: 'NoneType'"},
      {"~", "1.5", "TypeError: bad operand type for unary ~: 'float'"},
      {"~", "c1,1", "TypeError: bad operand type for unary ~: 'complex'"},
      {"*", "1", "eval: bad unary op *"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(Unary(Op(c.op), V(c.v))), c.want) << c.op << c.v;
  // V has no notation for strings or lists, so these two operands are built directly.
  EXPECT_EQ(Show(Unary(Op("-"), Value(NewStr("a")))), "TypeError: bad operand type for unary -: 'str'");
  EXPECT_EQ(Show(Unary(Op("not"), Value(NewList()))), "True");
  auto r = Unary(Op("+"), V("False"));
  ASSERT_TRUE(r.ok());
  // The text "0" would look the same for a big integer, so the small form is checked separately.
  EXPECT_TRUE(r.value().IsSmallInt());
}

TEST(Unary, InstancesAndPayloads) {
  FakeMethods fm;
  auto plain = FakeMethods::MakeClass("MyInt", {});
  auto i = NewInstance(plain.get());
  i->payload = V("5");
  EXPECT_EQ(Show(Unary(Op("-"), Value(i))), "-5");

  auto ni = fm.Method([](Args) -> Result<Value> { return Value::NotImplemented(); });
  auto own = FakeMethods::MakeClass("OwnInt", {{"__neg__", ni}});
  auto j = NewInstance(own.get());
  j->payload = V("5");
  // A result of NotImplemented from the class's own method is passed on as it is; the payload 5 is
  // not negated as a fallback.
  EXPECT_EQ(Show(Unary(Op("-"), Value(j))), "NotImplemented");

  auto raises = fm.Method([](Args) -> Result<Value> { return Err("ValueError", "bad bool"); });
  auto B = FakeMethods::MakeClass("B", {{"__bool__", raises}});
  EXPECT_EQ(Show(Unary(Op("not"), FakeMethods::Make(B))), "ValueError: bad bool");
}

}  // namespace
}  // namespace object
