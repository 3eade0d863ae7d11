/*
 * Checks how values are read as a truth value, a double, an int64 and a complex pair. The truth
 * table runs both TruthyErr, which returns a Result, and Truthy, which gives the answer directly,
 * and the two must agree. AsFloat, AsInt and AsComplex report success in their return value and
 * write the number through a reference argument.
 */
#include "object/operators/truth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/numbers/complex.h"
#include "object/functions/function.h"
#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/text/memoryview.h"
#include "object/containers/range.h"
#include "object/containers/slice.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {
namespace truth_test {

// Needed where int64 does not reach, such as 2**64+1. The text has to be valid base 10, as the
// parse status is dropped.
Value Big(const char* decimal) {
  Mpz z;
  mpz_set_str(z, decimal, 10);
  return MakeBig(z);
}

struct TruthRow {
  const char* what;
  Value v;
  bool truth;
};

// NaN is true because it does not equal zero, while -0.0 does. Containers go by length, so [0] is
// true. The zero byte is built with std::string(1, '\0') because a C string would end at it.
// Ranges go by their items: range(5, 1) has none, range(5, 1, -1) has 5, 4, 3 and 2, and a step of
// 0 counts as empty.
TEST(Truth, BuiltInValues) {
  const double nan = std::nan("");
  const std::vector<TruthRow> rows = {
      {"None", Value::None(), false},
      {"False", Value::Bool(false), false},
      {"True", Value::Bool(true), true},
      {"0", Value::Int(0), false},
      {"-1", Value::Int(-1), true},
      {"30 digits", Big("123456789012345678901234567890"), true},
      {"0.0", Value::Float(0.0), false},
      {"-0.0", Value::Float(-0.0), false},
      {"nan", Value::Float(nan), true},
      {"0j", MakeComplex(0, 0), false},
      {"-0j", MakeComplex(-0.0, -0.0), false},
      {"nan j", MakeComplex(0, nan), true},
      {"''", Value(NewStr("")), false},
      {"' '", Value(NewStr(" ")), true},
      {"b''", Value(NewBytes("")), false},
      {"b'\\0'", Value(NewBytes(std::string(1, '\0'))), true},
      {"bytearray()", Value(New<ByteArray>()), false},
      {"memoryview(b'')", Value(NewMemoryView(Value(NewBytes("")))), false},
      {"memoryview(b'x')", Value(NewMemoryView(Value(NewBytes("x")))), true},
      {"[]", Value(NewList()), false},
      {"[0]", Value(NewList({Value::Int(0)})), true},
      {"()", Value(NewTuple()), false},
      {"range(0)", Value(NewRange(0, 0, 1)), false},
      {"range(5, 1)", Value(NewRange(5, 1, 1)), false},
      {"range(0, 5, 2)", Value(NewRange(0, 5, 2)), true},
      {"range(5, 1, -1)", Value(NewRange(5, 1, -1)), true},
      {"range step 0", Value(NewRange(0, 5, 0)), false},
      {"function", Value(NewFunction("f")), true},
      {"slice", Value(NewSlice(Value(), Value(), Value())), true},
      {"Ellipsis", Value::Ellipsis(), true},
      {"NotImplemented", Value::NotImplemented(), true},
  };
  for (const auto& r : rows) {
    auto got = TruthyErr(r.v);
    ASSERT_TRUE(got.ok()) << r.what;
    EXPECT_EQ(got.value(), r.truth) << r.what;
    EXPECT_EQ(Truthy(r.v), r.truth) << r.what;
  }
}

// 2**53+1 lies halfway between 9007199254740992 and 9007199254740994, and the tie goes to the even
// significand, the lower one. 2**1024 is past the largest double and becomes infinity with its
// sign, still reported as success. A complex is refused even with a zero imaginary part.
TEST(NumericReadings, AsFloat) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    const char* what;
    Value v;
    bool ok;
    double f;
  } rows[] = {
      {"int", Value::Int(3), true, 3.0},
      {"2**53+1 rounds to even", Value::Int((int64_t{1} << 53) + 1), true, 9007199254740992.0},
      {"2**1024", Big("179769313486231590772930519078902473361797697894230657273430081157732675805500963132708477322407536021120113879871393357658789768814416622492847430639474124377767893424865485276302219601246094119453082952085005768838150682342462881473913110540827237163350510684586298239947245938479716304835356329624224137216"),
       true, inf},
      {"-(2**1024)", Big("-179769313486231590772930519078902473361797697894230657273430081157732675805500963132708477322407536021120113879871393357658789768814416622492847430639474124377767893424865485276302219601246094119453082952085005768838150682342462881473913110540827237163350510684586298239947245938479716304835356329624224137216"),
       true, -inf},
      {"2**64+1", Big("18446744073709551617"), true, 18446744073709551616.0},
      {"float", Value::Float(-2.5), true, -2.5},
      {"True", Value::Bool(true), true, 1.0},
      {"False", Value::Bool(false), true, 0.0},
      {"None", Value::None(), false, 0},
      {"str", Value(NewStr("1")), false, 0},
      {"complex", MakeComplex(1, 0), false, 0},
  };
  for (const auto& r : rows) {
    double f = 0;
    EXPECT_EQ(AsFloat(r.v, f), r.ok) << r.what;
    // After a refusal f is not looked at, so the 0 in those rows is just filler.
    if (r.ok) {
      EXPECT_EQ(f, r.f) << r.what;
    }
  }
}

TEST(NumericReadings, AsIntAndAsComplex) {
  int64_t i = 0;
  EXPECT_TRUE(AsInt(Value::Int(-7), i));
  EXPECT_EQ(i, -7);
  EXPECT_TRUE(AsInt(Value::Bool(true), i));
  EXPECT_EQ(i, 1);
  // This is 2**63, one more than int64 can hold, so it must be refused and not wrapped.
  EXPECT_FALSE(AsInt(Big("9223372036854775808"), i));
  // A float is refused even when it is whole.
  EXPECT_FALSE(AsInt(Value::Float(2.0), i));

  ComplexParts c{};
  ASSERT_TRUE(AsComplex(Value::Bool(true), c));
  EXPECT_EQ(c.re, 1.0);
  EXPECT_EQ(c.im, 0.0);
  // c still holds 1 and 0 from the bool, so both parts must be overwritten.
  ASSERT_TRUE(AsComplex(MakeComplex(1.5, -2), c));
  EXPECT_EQ(c.re, 1.5);
  EXPECT_EQ(c.im, -2.0);
  EXPECT_FALSE(AsComplex(Value(NewStr("1j")), c));
}

}  // namespace truth_test
}  // namespace object
