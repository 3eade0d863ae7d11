/*
 * Checks how a slice object turns its three parts into concrete indices for a given length, and
 * how it prints. The index tests call the resolver directly and then through the method form,
 * which also checks its arguments. Printing is tested through both the plain and the
 * error-returning function, including nesting deep enough that it must fail cleanly.
 */
#include "object/containers/slice.h"

#include <gtest/gtest.h>

#include <limits>

#include "object/classes/class.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace object {
namespace slice_test {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

Value I(int64_t i) { return Value::Int(i); }
Value N() { return Value::None(); }
// Builds integers too large for int64 from decimal text.
Value Big(const char* decimal) {
  Mpz z;
  mpz_set_str(z, decimal, 10);
  return MakeBig(z);
}

// The last three fields are the resolved start, stop and step expected for that length.
struct IndicesRow {
  const char* what;
  Value start, stop, step;
  int64_t length;
  int64_t s, e, st;
};

// Negative bounds get the length added and are then clipped: -3 of 10 becomes 7. A resolved stop
// of -1 means just before index 0 and must not be wrapped again. Parts that are not small integers
// count as absent, so a huge start gives 0 and not the length. The kMin and kMax rows would
// overflow if the length were added carelessly.
TEST(Slice, Indices) {
  const IndicesRow rows[] = {
      {"[:]", N(), N(), N(), 10, 0, 10, 1},
      {"[::-1]", N(), N(), I(-1), 10, 9, -1, -1},
      {"[-3:]", I(-3), N(), N(), 10, 7, 10, 1},
      {"[-30:30]", I(-30), I(30), N(), 10, 0, 10, 1},
      {"[30:-30:-1]", I(30), I(-30), I(-1), 10, 9, -1, -1},
      {"[5:2:-1] of 3", I(5), I(2), I(-1), 3, 2, 2, -1},
      {"step 0 stays", I(1), I(5), I(0), 10, 1, 5, 0},
      {"bool start", Value::Bool(true), I(3), N(), 10, 1, 3, 1},
      {"float counts as absent", Value::Float(1.5), I(3), N(), 10, 0, 3, 1},
      {"str counts as absent", Value(NewStr("1")), I(3), N(), 10, 0, 3, 1},
      {"big start", Big("1000000000000000000000000000000"), N(), N(), 5, 0, 5, 1},
      {"big negative start", Big("-1000000000000000000000000000000"), N(), N(), 5, 0, 5, 1},
      {"empty sequence reversed", N(), N(), I(-1), 0, -1, -1, -1},
      {"extreme bounds", I(kMin), I(kMax), N(), 10, 0, 10, 1},
      {"extreme bounds reversed", I(kMax), I(kMin), I(-1), 10, 9, -1, -1},
      {"extreme step", N(), N(), I(kMin), 10, 9, -1, kMin},
      {"negative length", I(-1), N(), N(), -5, 0, -5, 1},
      {"most negative length", I(kMin), N(), I(-1), kMin, -1, -1, -1},
      {"max length", I(-1), N(), N(), kMax, kMax - 1, kMax, 1},
  };
  for (const auto& r : rows) {
    auto got = Slice(r.start, r.stop, r.step).SliceIndices(r.length);
    EXPECT_EQ(got.start, r.s) << r.what;
    EXPECT_EQ(got.stop, r.e) << r.what;
    EXPECT_EQ(got.step, r.st) << r.what;
  }
}

TEST(Slice, IndicesMethod) {
  Value sl(NewSlice(I(-3), N(), N()));
  Value ten = I(10);
  auto ok = SliceIndicesMethod(sl, Args(&ten, 1));
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(Repr(ok.value()), "(7, 10, 1)");

  // True is taken as length 1, so the start is -3 + 1 = -2, clipped to 0.
  Value t = Value::Bool(true);
  EXPECT_EQ(Repr(SliceIndicesMethod(sl, Args(&t, 1)).value()), "(0, 1, 1)");

  auto none = SliceIndicesMethod(sl, Args());
  ASSERT_TRUE(none.is_error());
  EXPECT_EQ(none.error().text(), "TypeError: slice.indices() takes exactly one argument (0 given)");
  Value two[] = {I(1), I(2)};
  EXPECT_EQ(SliceIndicesMethod(sl, Args(two, 2)).error().text(),
            "TypeError: slice.indices() takes exactly one argument (2 given)");
  Value f = Value::Float(2.0);
  EXPECT_EQ(SliceIndicesMethod(sl, Args(&f, 1)).error().text(),
            "TypeError: 'indices' argument must be an integer");
  // An integer beyond int64 is refused with the same text as a float.
  Value big = Big("100000000000000000000");
  EXPECT_EQ(SliceIndicesMethod(sl, Args(&big, 1)).error().text(),
            "TypeError: 'indices' argument must be an integer");
}

// Each part is printed in its own repr form, so a string keeps its quotes and a nested slice is
// written out in full.
TEST(Slice, ReprShowsEachPartsOwnRepresentation) {
  auto cls = New<Class>("P", std::vector<Ref<Class>>{});
  struct Row {
    Value v;
    const char* text;
  } rows[] = {
      {Value(NewSlice(I(1), I(2), N())), "slice(1, 2, None)"},
      {Value(NewSlice(N(), N(), N())), "slice(None, None, None)"},
      {Value(NewSlice(Value(NewStr("a")), Value::Float(1.5), I(-1))), "slice('a', 1.5, -1)"},
      {Value(NewSlice(Value(NewInstance(cls.get())), N(), N())), "slice(<P object>, None, None)"},
      {Value(NewSlice(Value(NewSlice(I(1), N(), N())), N(), N())),
       "slice(slice(1, None, None), None, None)"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(Repr(r.v), r.text);
    EXPECT_EQ(ReprErr(r.v).value(), r.text);
  }
}

TEST(Slice, DeeplyNestedSlicesEndInRecursionError) {
  Value v = N();
  for (int i = 0; i < 50000; ++i) v = Value(NewSlice(v, N(), N()));
  auto r = ReprErr(v);
  ASSERT_TRUE(r.is_error());
  // rfind with position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(r.error().text().rfind("RecursionError: ", 0), 0u);
  // Unwind without deep destructor recursion.
  while (auto* s = v.dyn<Slice>()) {
    // The copy must come first: clearing v can free the outer slice that s points to. With next
    // holding the inner slice, each pass releases just one level.
    Value next = s->start;
    v = Value();
    v = next;
  }
}

}  // namespace slice_test
}  // namespace object
