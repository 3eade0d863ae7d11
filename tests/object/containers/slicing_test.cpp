/*
 * Checks reading, assigning and deleting slices across the built-in sequences and class instances.
 * Bounds are passed as separate values, with a default-constructed value meaning absent, and
 * results or errors are rendered to text so that one table column covers both. Reads are checked
 * by what they return, while assignments and deletions are checked by the receiver's contents
 * afterwards. Further tests cover memory shared between views, self-assignment and the arguments
 * handed to user-defined methods.
 */
#include <gtest/gtest.h>

#include "object/fake_methods.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/containers/list.h"
#include "object/text/memoryview.h"
#include "object/containers/range.h"
#include "object/containers/slice.h"
#include "object/containers/slicing.h"
#include "object/text/str.h"
#include "object/containers/subscript.h"
#include "object/containers/tuple.h"
#include "object/ops_support.h"

namespace object {
namespace slicing_test {

using testing::FakeMethods;
using testing::Show;
using testing::V;


// Returns a new list on each call, so rows that modify their receiver don't affect one another.
Value ints(std::initializer_list<int> xs) {
  std::vector<Value> v;
  for (int x : xs) v.push_back(Value::Int(x));
  return Value(NewList(std::move(v)));
}

// Not the same as the None value, which is what a slice object carries for a missing part.
const Value N;  // an absent bound

// Strings are sliced by character, so the two-byte é stays whole when reversed. A sliced range is
// another range: range(10, 0, -3) has four elements, so [::2] stops at index 4, which is 10 + 4 *
// -3 = -2, with step -6. With step 2^62 over the full int64 range the fourth element is 2^62 and
// the next would be 2^63, so the stop is set to 2^62 + 1. A receiver that can't be sliced is
// reported before a bad step.
TEST(Slicing, ReadTable) {
  Value five = ints({0, 1, 2, 3, 4});
  Value wide(NewStr("h\xc3\xa9llo"));
  struct Case {
    Value obj, lo, hi, step;
    const char* want;
  } cases[] = {
      {five, N, N, V("-1"), "[4, 3, 2, 1, 0]"},
      {five, V("-2"), N, N, "[3, 4]"},
      {five, V("10"), N, N, "[]"},
      {five, V("3"), V("1"), N, "[]"},
      {five, V("4"), V("0"), V("-2"), "[4, 2]"},
      {five, V("-100"), V("100"), V("2"), "[0, 2, 4]"},
      {five, V("100"), V("-100"), V("-3"), "[4, 1]"},
      {five, V("True"), N, N, "[1, 2, 3, 4]"},
      {five, N, N, V("0"), "ValueError: slice step cannot be zero"},
      {five, Value(NewStr("a")), N, N, "TypeError: slice indices must be integers"},
      {five, V("1.0"), N, N, "TypeError: slice indices must be integers"},
      {five, N, N, V("9223372036854775807"), "[0]"},
      {five, N, N, V("-9223372036854775808"), "[4]"},
      {Value(NewTuple({V("1"), V("2"), V("3")})), V("1"), N, N, "(2, 3)"},
      {wide, N, N, V("-1"), "'oll\xc3\xa9h'"},
      {wide, V("1"), V("3"), N, "'\xc3\xa9l'"},
      {Value(NewStr("abcdef")), V("1"), N, V("2"), "'bdf'"},
      {Value(NewBytes("abc")), N, V("-1"), N, "b'ab'"},
      {Value(New<ByteArray>(std::string("abc"))), N, N, V("-1"), "bytearray(b'cba')"},
      {Value(NewRange(0, 20, 3)), V("2"), V("5"), N, "range(6, 15, 3)"},
      {Value(NewRange(0, 10, 1)), N, N, V("-1"), "range(9, -1, -1)"},
      {Value(NewRange(0, 10, 1)), V("5"), V("2"), N, "range(0, 0)"},
      {Value(NewRange(10, 0, -3)), N, N, V("2"), "range(10, -2, -6)"},
      // The count is computed, never listed, and the stop stays in int64.
      {Value(NewRange(INT64_MIN, INT64_MAX, 1)), V("-3"), N, N,
       "range(9223372036854775804, 9223372036854775807)"},
      {Value(NewRange(INT64_MIN, INT64_MAX, 1)), N, N, V("4611686018427387904"),
       "range(-9223372036854775808, 4611686018427387905, 4611686018427387904)"},
      {V("None"), V("x"), N, N, "TypeError: 'NoneType' object is not subscriptable"},
      {V("5"), N, N, V("0"), "TypeError: 'int' object is not subscriptable"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Show(SliceOf(c.obj, c.lo, c.hi, c.step)), c.want)
        << Show(c.obj) << "[" << Show(c.lo) << ":" << Show(c.hi) << ":" << Show(c.step) << "]";
}

// Here the missing parts are explicit None values inside a slice object, and plain indexing must
// treat them as absent bounds.
TEST(Slicing, SliceKeyOfIndexSlices) {
  Value key(NewSlice(V("1"), V("None"), V("None")));
  EXPECT_EQ(Show(Index(ints({1, 2, 3}), key)), "[2, 3]");
}

// A step of one gives a window onto the same bytes, so writing 120 ('x') through the view changes
// the bytearray. Any other step can't be a contiguous window, so the bytes are copied and the
// write of 122 stays in the copy.
TEST(Slicing, MemoryViewSliceSharesWithStepOneAndCopiesOtherwise) {
  auto ba = New<ByteArray>(std::string("abcd"));
  Value view = MUST(SliceOf(Value(NewMemoryView(Value(ba))), V("1"), V("3"), N));
  EXPECT_EQ(view.as<MemoryView>()->data(), "bc");
  ASSERT_TRUE(SetItem(view, V("0"), V("120")).ok());
  EXPECT_EQ(ba->data, "axcd");
  Value strided = MUST(SliceOf(Value(NewMemoryView(Value(ba))), N, N, V("2")));
  EXPECT_EQ(strided.as<MemoryView>()->data(), "ac");
  ASSERT_TRUE(SetItem(strided, V("0"), V("122")).ok());
  EXPECT_EQ(ba->data, "axcd");
  // A window of a window, and a read-only view stays read-only when sliced.
  Value inner = MUST(SliceOf(view, V("1"), N, N));
  // Offsets add up: the outer window starts at byte 1 and the inner one a byte later, so it sees
  // byte 2.
  EXPECT_EQ(inner.as<MemoryView>()->data(), "c");
  Value ro = MUST(SliceOf(Value(NewMemoryView(Value(NewBytes("xyz")))), N, N, V("2")));
  EXPECT_FALSE(SetItem(ro, V("0"), V("65")).ok());
  // A window past the end of a shrunk bytearray is empty, not out of bounds.
  ba->data = "a";
  // The view still starts at byte 1, but the bytearray now has only one byte, so nothing is left
  // to show.
  EXPECT_EQ(view.as<MemoryView>()->data(), "");
}

// With step one the replacement may have any length, and a stop before the start inserts at the
// start: [2:0] = [9] puts 9 at index 2. With another step the sizes must match exactly, even for
// -1. A string is taken as an iterable of its characters.
TEST(Slicing, AssignmentTable) {
  struct Case {
    Value obj, lo, hi, step, value;
    const char* want;  // the list afterwards, or the error
  } cases[] = {
      {ints({1, 2, 3}), V("1"), V("2"), N, Value(NewStr("xy")), "[1, 'x', 'y', 3]"},
      {ints({1, 2, 3}), V("-1"), N, N, ints({}), "[1, 2]"},
      {ints({1, 2, 3}), V("2"), V("0"), N, ints({9}), "[1, 2, 9, 3]"},
      {ints({1, 2, 3}), V("-100"), V("100"), N, ints({7}), "[7]"},
      {ints({1, 2, 3, 4}), N, N, V("2"), ints({9}),
       "ValueError: attempt to assign sequence of size 1 to extended slice of size 2"},
      {ints({1, 2, 3, 4}), N, N, V("2"), ints({8, 9}), "[8, 2, 9, 4]"},
      {ints({1, 2, 3, 4}), N, N, V("-1"), ints({1}),
       "ValueError: attempt to assign sequence of size 1 to extended slice of size 4"},
      {ints({1, 2, 3}), N, N, V("0"), ints({}), "ValueError: slice step cannot be zero"},
      {ints({1, 2, 3}), Value(NewStr("a")), N, N, ints({}), "TypeError: slice indices must be integers"},
      {ints({1, 2, 3}), N, N, N, V("5"), "TypeError: 'int' object is not iterable"},
      {Value(New<ByteArray>(std::string("ab"))), N, N, N, ints({}),
       "TypeError: 'bytearray' object does not support slice assignment"},
      {Value(NewTuple({})), N, N, N, ints({}), "TypeError: 'tuple' object does not support slice assignment"},
      {Value(NewStr("ab")), N, N, N, ints({}), "TypeError: 'str' object does not support slice assignment"},
  };
  for (const auto& c : cases) {
    Status st = SetSlice(c.obj, c.lo, c.hi, c.step, c.value);
    // On success the receiver itself is shown, since the assignment returns only a status.
    EXPECT_EQ(st.ok() ? Show(Result<Value>(c.obj)) : st.error().text(), c.want)
        << Show(c.obj) << "[" << Show(c.lo) << ":" << Show(c.hi) << ":" << Show(c.step) << "]";
  }
}

// The source must be read in full before the list changes. Reversing [1, 2, 3, 4] in place from
// its live items would write 1 to index 3 and later read it back, ending in [1, 2, 2, 1].
TEST(Slicing, AssigningAListToItsOwnSliceReadsTheOldItems) {
  Value a = ints({1, 2, 3});
  ASSERT_TRUE(SetSlice(a, V("0"), V("0"), N, a).ok());
  EXPECT_EQ(Show(Result<Value>(a)), "[1, 2, 3, 1, 2, 3]");
  Value b = ints({1, 2, 3, 4});
  ASSERT_TRUE(SetSlice(b, N, N, V("-1"), b).ok());
  EXPECT_EQ(Show(Result<Value>(b)), "[4, 3, 2, 1]");
}

// [::2] selects two slots but three items are given, so the size check has to come before the
// first write.
TEST(Slicing, FailedExtendedAssignmentChangesNothing) {
  Value a = ints({1, 2, 3, 4});
  EXPECT_FALSE(SetSlice(a, N, N, V("2"), ints({7, 8, 9})).ok());
  EXPECT_EQ(Show(Result<Value>(a)), "[1, 2, 3, 4]");
}

// The sign of the step doesn't change which items go: steps 2 and -2 over five items both remove
// indices 0, 2 and 4. For a six-byte array, step -3 removes indices 5 and 2, leaving "abde". An
// empty selection such as [3:1] removes nothing.
TEST(Slicing, DeletionTable) {
  struct Case {
    Value obj, lo, hi, step;
    const char* want;
  } cases[] = {
      {ints({0, 1, 2, 3, 4}), N, N, V("2"), "[1, 3]"},
      {ints({0, 1, 2, 3, 4}), N, N, V("-2"), "[1, 3]"},
      {ints({0, 1, 2, 3, 4}), V("1"), V("-1"), N, "[0, 4]"},
      {ints({0, 1, 2, 3, 4}), V("3"), V("1"), N, "[0, 1, 2, 3, 4]"},
      {ints({0, 1, 2, 3, 4}), N, N, V("9223372036854775807"), "[1, 2, 3, 4]"},
      {Value(New<ByteArray>(std::string("abcdef"))), V("1"), V("3"), N, "bytearray(b'adef')"},
      {Value(New<ByteArray>(std::string("abcdef"))), N, N, V("-3"), "bytearray(b'abde')"},
      // A bad step is reported before the receiver's kind.
      {Value(NewTuple({})), N, N, V("0"), "ValueError: slice step cannot be zero"},
      {Value(NewTuple({})), N, N, N, "TypeError: 'tuple' object does not support slice deletion"},
      {Value(NewStr("ab")), N, N, N, "TypeError: 'str' object does not support slice deletion"},
  };
  for (const auto& c : cases) {
    Status st = DelSlice(c.obj, c.lo, c.hi, c.step);
    EXPECT_EQ(st.ok() ? Show(Result<Value>(c.obj)) : st.error().text(), c.want)
        << Show(c.obj) << "[" << Show(c.lo) << ":" << Show(c.hi) << ":" << Show(c.step) << "]";
  }
}

TEST(Slicing, InstancesReceiveASliceWithNoneForAbsentBounds) {
  FakeMethods fake;
  std::vector<std::string> seen;
  // Notes the slice received and the argument count, which includes the instance itself: two for
  // reading and deleting, three when a value is assigned.
  auto record = [&](Args a) -> Result<Value> {
    seen.push_back(Show(Result<Value>(a[1])) + "/" + std::to_string(a.size()));
    return Value();
  };
  auto cls = FakeMethods::MakeClass("S", {{"__getitem__", fake.Method(record)},
                                          {"__setitem__", fake.Method(record)},
                                          {"__delitem__", fake.Method(record)}});
  Value obj = FakeMethods::Make(cls);
  ASSERT_TRUE(SliceOf(obj, V("1"), N, N).ok());
  ASSERT_TRUE(SetSlice(obj, V("1"), N, N, V("5")).ok());
  ASSERT_TRUE(DelSlice(obj, N, N, V("-1")).ok());
  EXPECT_EQ(seen, (std::vector<std::string>{"slice(1, None, None)/2", "slice(1, None, None)/3",
                                            "slice(None, None, -1)/2"}));
}

// With no slice methods on the class, all three operations reach the list in the payload. They
// build on each other: clearing [:1] leaves [2, 3], and deleting [-1:] then leaves [2].
TEST(Slicing, ListPayloadIsSlicedWhenTheClassDefinesNothing) {
  FakeMethods fake;
  auto cls = FakeMethods::MakeClass("L", {});
  Value obj = FakeMethods::Make(cls);
  obj.as<Instance>()->payload = ints({1, 2, 3});
  EXPECT_EQ(Show(SliceOf(obj, V("1"), N, N)), "[2, 3]");
  ASSERT_TRUE(SetSlice(obj, N, V("1"), N, ints({}) ).ok());
  ASSERT_TRUE(DelSlice(obj, V("-1"), N, N).ok());
  EXPECT_EQ(Show(Result<Value>(obj.as<Instance>()->payload)), "[2]");
}

}  // namespace slicing_test
}  // namespace object
