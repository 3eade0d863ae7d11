/*
 * Looks up special methods of numbers by name with numericDunder, calls what it finds and compares
 * the outcome as text. Because a result, a raised error and a failed lookup all end up as strings,
 * one table can cover the three. The rows run from arithmetic and comparison through sign,
 * conversion and rounding to names that must not be found.
 */
#include <gtest/gtest.h>

#include <vector>

#include "object/functions/builtinmethod.h"
#include "object/numbers/numdunder.h"
#include "object/text/str.h"
#include "object/ops_support.h"

namespace object {
namespace {

using testing::Show;
using testing::V;

// The method found is already bound to recv, so args holds only what follows the receiver. A
// failed lookup returns the marker (none), which keeps it apart from a method that was found and
// then raised.
std::string call(const Value& recv, const char* name, std::vector<Value> args) {
  auto m = numericDunder(recv, name);
  if (!m) return "(none)";
  return Show(m->as<BuiltinMethod>()->Call(args));
}

// Some rows worked out: __rsub__ on 7 with 10 is 10 - 7 = 3. __divmod__ of 7 by -2 floors -3.5 to
// -4 and leaves 7 - 8 = -1. Rounding takes ties to even, so 125.0 at -1 digits gives 120.0 and
// 135.0 gives 140.0. True negates to the int -1, yet __abs__ and __pos__ give True back. The
// argument count is checked too: __pow__ refuses a second argument and __divmod__ an empty list.
TEST(NumericDunder, Table) {
  struct Case {
    Value recv;
    const char* name;
    std::vector<Value> args;
    // Text as Show renders it, either the value or the error type and message. It also fixes the
    // result type: 5.0 is a float, 5 an int.
    const char* want;
  } cases[] = {
      {V("7"), "__floordiv__", {V("2")}, "3"},
      {V("7"), "__rsub__", {V("10")}, "3"},
      {V("7"), "__divmod__", {V("-2")}, "(-4, -1)"},
      {V("2"), "__pow__", {V("3"), V("5")}, "TypeError: __pow__ expected 1 argument"},
      {V("2"), "__divmod__", {}, "TypeError: __divmod__ expected 1 argument"},
      {V("1"), "__add__", {Value(NewStr("a"))}, "TypeError: unsupported operand type(s) for +: 'int' and 'str'"},
      {V("1.5"), "__lt__", {V("2")}, "True"},
      {V("5"), "__neg__", {}, "-5"},
      {V("True"), "__neg__", {}, "-1"},
      {V("0.0"), "__neg__", {}, "0.0"},
      {V("True"), "__pos__", {}, "True"},
      {V("-3"), "__abs__", {}, "3"},
      {V("-2.5"), "__abs__", {}, "2.5"},
      {V("-0.0"), "__abs__", {}, "0.0"},
      {V("c3,4"), "__abs__", {}, "5.0"},
      {V("-100000000000000000000"), "__abs__", {}, "100000000000000000000"},
      {V("True"), "__abs__", {}, "True"},
      {V("3.9"), "__int__", {}, "3"},
      {V("-3.9"), "__trunc__", {}, "-3"},
      {V("1e20"), "__index__", {}, "100000000000000000000"},
      {V("c1,1"), "__int__", {}, "TypeError: cannot convert to int"},
      {V("inf"), "__floor__", {}, "OverflowError: cannot convert float infinity to integer"},
      {V("nan"), "__int__", {}, "ValueError: cannot convert float NaN to integer"},
      {V("-3.5"), "__floor__", {}, "-4"},
      {V("-3.5"), "__ceil__", {}, "-3"},
      {V("c0,1"), "__floor__", {}, "TypeError: cannot floor/ceil complex"},
      {V("2.5"), "__round__", {}, "2"},
      {V("3.5"), "__round__", {}, "4"},
      {V("-2.5"), "__round__", {}, "-2"},
      {V("2.5"), "__round__", {V("None")}, "2"},
      {V("2.675"), "__round__", {V("2")}, "2.67"},
      {V("125.0"), "__round__", {V("-1")}, "120.0"},
      {V("135.0"), "__round__", {V("-1")}, "140.0"},
      {V("1250"), "__round__", {V("-2")}, "1200"},
      {V("1350"), "__round__", {V("-2")}, "1400"},
      {V("1234"), "__round__", {V("2")}, "1234"},
      {V("2.5"), "__round__", {V("1.0")}, "2.0"},
      {V("c1,1"), "__round__", {}, "0"},
      {V("1000000000000000000000000000000"), "__float__", {}, "1e+30"},
      {V("c0,1"), "__float__", {}, "TypeError: cannot convert to float"},
      {V("0"), "__bool__", {}, "False"},
      {V("0.5"), "__bool__", {}, "True"},
      {V("5"), "__rand__", {V("1")}, "(none)"},
      {V("5"), "__eq__", {V("1")}, "(none)"},
      {Value(NewStr("s")), "__add__", {V("1")}, "(none)"},
  };
  // The receiver and method name label a failure, since many rows expect the same text.
  for (const auto& c : cases) EXPECT_EQ(call(c.recv, c.name, c.args), c.want) << Show(Result<Value>(c.recv)) << "." << c.name;
}

}  // namespace
}  // namespace object
