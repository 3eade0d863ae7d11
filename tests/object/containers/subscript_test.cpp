/*
 * Checks reading, assigning and deleting single items by index or key. Tables cover the built-in
 * types and fix the exact error text, which differs from type to type and between reading and
 * assigning. A missing dict key is checked separately because it arrives as a raised exception
 * object and not just as text. The last test covers instances, both as the container and as the
 * index.
 */
#include <gtest/gtest.h>

#include "object/fake_methods.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/containers/list.h"
#include "object/text/memoryview.h"
#include "object/containers/range.h"
#include "object/text/str.h"
#include "object/containers/subscript.h"
#include "object/containers/tuple.h"
#include "object/ops_support.h"

namespace object {
namespace {

using testing::FakeMethods;
using testing::Show;
using testing::V;

// Status carries no value, so success is shown as "ok" and can share a column with error texts.
std::string ShowStatus(const Status& s) { return s.ok() ? "ok" : s.error().text(); }

// Negative indices get the length added once: -1 of 3 is index 2, while -4 gives -1 and is out of
// range. Indexing bytes yields a number, and a string yields a whole character even when it takes
// two bytes. An integer beyond int64 is refused as a wrong type, not as out of range. The last two
// rows show that a bad key is reported before a receiver that can't be indexed.
TEST(Subscript, IndexTable) {
  Value list(NewList({V("10"), V("20"), V("30")}));
  struct Case {
    Value obj, key;
    const char* want;
  } cases[] = {
      {list, V("-1"), "30"},
      {list, V("-4"), "IndexError: list index out of range"},
      {list, V("True"), "20"},
      {list, V("18446744073709551616"), "TypeError: indices must be integers, not 'int'"},
      {list, V("1.0"), "TypeError: indices must be integers, not 'float'"},
      {Value(NewTuple({})), V("0"), "IndexError: tuple index out of range"},
      {Value(NewStr("h\xc3\xa9llo")), V("1"), "'\xc3\xa9'"},
      {Value(NewStr("h\xc3\xa9llo")), V("4"), "'o'"},
      {Value(NewStr("ab")), V("2"), "IndexError: string index out of range"},
      {Value(NewBytes("AB")), V("0"), "65"},
      {Value(NewBytes("AB")), V("2"), "IndexError: index out of range"},
      {Value(New<ByteArray>(std::string("AB"))), V("5"), "IndexError: bytearray index out of range"},
      {Value(NewMemoryView(Value(NewBytes("AB")))), V("2"), "IndexError: index out of bounds"},
      {Value(NewRange(10, 0, -3)), V("1"), "7"},
      {Value(NewRange(10, 0, -3)), V("4"), "IndexError: range object index out of range"},
      {Value(NewRange(0, 0, 1)), V("0"), "IndexError: range object index out of range"},
      {Value(NewRange(INT64_MIN, INT64_MAX, 1)), V("-1"), "9223372036854775806"},
      {V("None"), Value(NewStr("a")), "TypeError: indices must be integers, not 'str'"},
      {V("None"), V("0"), "TypeError: 'NoneType' object is not subscriptable"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(Index(c.obj, c.key)), c.want) << Show(c.obj) << "[" << Show(c.key) << "]";
}

TEST(Subscript, MissingDictKeyIsRaisedKeyErrorWithKeyArg) {
  auto d = NewDict();
  Value key(NewStr("k"));
  // The first pass reads and the second deletes; on the empty dict both must raise the same
  // KeyError.
  for (int del = 0; del < 2; ++del) {
    Error err = del ? DelItem(Value(d), key).error() : Index(Value(d), key).error();
    ASSERT_TRUE(err.is_raised());
    auto* exc = err.exc().dyn<Instance>();
    ASSERT_NE(exc, nullptr);
    EXPECT_EQ(exc->cls()->name, "KeyError");
    const Value* args = exc->FindField("args");
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(Show(*args), "('k',)");
    // The exception must carry the very key that was looked up, not an equal copy or its printed
    // form.
    EXPECT_TRUE((*args).as<Tuple>()->items()[0].Identical(key));
  }
}

// The operations share one list, one bytearray and one view of it, so their order matters. The
// list goes from [1, 2] to [1, 9] and then [9], while the bytearray gets byte 1 from True and 'A'
// through the view. Failed operations must leave no trace in the final contents. An index out of
// range is reported before a bad byte value, as the row with 5 and 256 shows.
TEST(Subscript, SetAndDelete) {
  auto list = NewList({V("1"), V("2")});
  auto ba = New<ByteArray>(std::string("ab"));
  auto view = NewMemoryView(Value(ba));
  auto bytes = NewBytes("ab");
  struct Case {
    // Wrapped in a function so that nothing runs while the table is being built.
    std::function<Status()> op;
    const char* want;
  } cases[] = {
      {[&] { return SetItem(Value(list), V("2"), V("0")); }, "IndexError: list assignment index out of range"},
      {[&] { return SetItem(Value(list), V("-1"), V("9")); }, "ok"},
      {[&] { return SetItem(Value(list), Value(NewStr("a")), V("9")); },
       "TypeError: list indices must be integers, not 'str'"},
      {[&] { return SetItem(Value(ba), V("0"), V("256")); }, "ValueError: byte must be in range(0, 256)"},
      {[&] { return SetItem(Value(ba), V("0"), Value(NewStr("x"))); }, "ValueError: byte must be in range(0, 256)"},
      {[&] { return SetItem(Value(ba), V("5"), V("256")); }, "IndexError: bytearray index out of range"},
      {[&] { return SetItem(Value(ba), V("1"), V("True")); }, "ok"},
      {[&] { return SetItem(Value(view), V("0"), V("65")); }, "ok"},
      {[&] { return SetItem(Value(NewMemoryView(Value(bytes))), V("0"), V("65")); },
       "TypeError: cannot modify read-only memory"},
      {[&] { return SetItem(Value(NewTuple({})), V("0"), V("1")); },
       "TypeError: 'tuple' object does not support item assignment"},
      {[&] { return DelItem(Value(list), V("0")); }, "ok"},
      {[&] { return DelItem(Value(list), V("5")); }, "IndexError: list assignment index out of range"},
      {[&] { return DelItem(Value(NewStr("a")), V("0")); }, "TypeError: 'str' object doesn't support item deletion"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(ShowStatus(cases[i].op()), cases[i].want) << i;
  EXPECT_EQ(Show(Value(list)), "[9]");
  EXPECT_EQ(Show(Value(ba)), "bytearray(b'A\\x01')");
  EXPECT_EQ(Show(Value(bytes)), "b'ab'");
}

TEST(Subscript, InstancesAndMissing) {
  FakeMethods fm;
  // Receives the instance and the missing key, and returns the key, so the expected 7 can only
  // have come through this method.
  auto missing = fm.Method([](Args a) -> Result<Value> { return a[1]; });
  auto D = FakeMethods::MakeClass("D", {{"__missing__", missing}});
  auto inst = NewInstance(D.get());
  inst->payload = Value(NewDict());
  EXPECT_EQ(Show(Index(Value(inst), V("7"))), "7");

  // The method's own error must come through unchanged when reading, assigning and deleting, and
  // not be replaced by the usual message about indices having to be integers.
  auto bad_index = fm.Method([](Args) -> Result<Value> { return Err("ValueError", "no index"); });
  auto I = FakeMethods::MakeClass("I", {{"__index__", bad_index}});
  Value key = FakeMethods::Make(I);
  Value list(NewList({V("1")}));
  EXPECT_EQ(Show(Index(list, key)), "ValueError: no index");
  EXPECT_EQ(ShowStatus(SetItem(list, key, V("1"))), "ValueError: no index");
  EXPECT_EQ(ShowStatus(DelItem(list, key)), "ValueError: no index");
}

}  // namespace
}  // namespace object
