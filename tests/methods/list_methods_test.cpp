/*
 * Runs the list, tuple and range methods through tables of single calls, comparing the outcome's
 * text and, where given, the receiver afterwards. RunCases serves both tables and reaches the
 * methods through CallMethod. Separate tests handle what a row can't express: a list extended with
 * itself, results and matches decided by object identity, and elements whose __eq__ raises or
 * alters the list in the middle of a scan.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "methods/call_support.h"
#include "object/fake_methods.h"
#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/containers/range.h"
#include "object/containers/tuple.h"

namespace methods::testing {
namespace list_methods_test {

Value L(std::vector<Value> items) { return Value(NewList(std::move(items))); }
Value T(std::vector<Value> items) { return Value(NewTuple(std::move(items))); }

struct Case {
  const char* what;
  Value recv;
  const char* method;
  std::vector<Value> args;
  std::string outcome;  // of the call
  // Left empty, the receiver isn't checked. An emptied list reads "[]", so it can still be asked
  // for.
  std::string after = {};  // repr of the receiver afterwards, when given
};

// The receiver is changed in place through the const Case, so its repr after the call shows the
// effect. Each row therefore needs a receiver of its own.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Outcome(CallMethod(c.recv, c.method, c.args)), c.outcome);
    if (!c.after.empty()) {
      EXPECT_EQ(Repr(c.recv), c.after);
    }
  }
}

TEST(ListMethods, ResultsAndErrors) {
  Value big = [] {
    Mpz z;
    // 2^64 doesn't fit in int64_t, so it has to be built as a big integer. Pop refuses it with the
    // same TypeError as a float, not as an index out of range.
    mpz_ui_pow_ui(z, 2, 64);
    return MakeBig(z);
  }();
  // A bool is a valid index: True pops position 1, taking 2 from [1, 2, 3]. Insert clamps instead
  // of failing, so -100 lands at the front and 100 at the end, while -1 goes before the last
  // element. Index accepts None as a start and searches from 0. Count goes by equality, so 1, 1.0
  // and True all match 1 and give 3.
  RunCases({
      {"append", L({I(1)}), "append", {I(2)}, "ok: None", "[1, 2]"},
      {"append arity", L({}), "append", {I(1), I(2)}, "TypeError: append() takes 1 to 1 arguments (2 given)", "[]"},
      {"pop last", L({I(1), I(2), I(3)}), "pop", {}, "ok: 3", "[1, 2]"},
      {"pop -1", L({I(1), I(2), I(3)}), "pop", {I(-1)}, "ok: 3", "[1, 2]"},
      {"pop True", L({I(1), I(2), I(3)}), "pop", {Value::Bool(true)}, "ok: 2", "[1, 3]"},
      {"pop past end", L({I(1), I(2), I(3)}), "pop", {I(3)}, "IndexError: pop index out of range", "[1, 2, 3]"},
      {"pop before start", L({I(1)}), "pop", {I(-2)}, "IndexError: pop index out of range", "[1]"},
      {"pop empty", L({}), "pop", {}, "IndexError: pop from empty list"},
      {"pop empty checks first", L({}), "pop", {S("a")}, "IndexError: pop from empty list"},
      {"pop float", L({I(1)}), "pop", {Value::Float(1.0)}, "TypeError: pop() argument must be int", "[1]"},
      {"pop big int", L({I(1)}), "pop", {big}, "TypeError: pop() argument must be int", "[1]"},
      {"insert front", L({I(1)}), "insert", {I(-100), I(0)}, "ok: None", "[0, 1]"},
      {"insert end", L({I(1)}), "insert", {I(100), I(2)}, "ok: None", "[1, 2]"},
      {"insert negative", L({I(1), I(3)}), "insert", {I(-1), I(2)}, "ok: None", "[1, 2, 3]"},
      {"insert non-int at front", L({I(1)}), "insert", {S("x"), I(0)}, "ok: None", "[0, 1]"},
      {"index with start", L({I(1), I(2), I(1)}), "index", {I(1), I(1)}, "ok: 2"},
      {"index None start", L({I(1), I(2)}), "index", {I(1), Value(), I(1)}, "ok: 0"},
      {"index empty window", L({I(1), I(2)}), "index", {I(1), I(1), I(1)}, "ValueError: 1 is not in list"},
      {"index missing int", L({I(1), I(2)}), "index", {I(3)}, "ValueError: 3 is not in list"},
      {"index missing str", L({S("a")}), "index", {S("b")}, "ValueError: 'b' is not in list"},
      {"index arity", L({}), "index", {}, "TypeError: index() takes 1 to 3 arguments (0 given)"},
      {"count", L({I(1), Value::Float(1.0), Value::Bool(true), I(2)}), "count", {I(1)}, "ok: 3"},
      {"remove first", L({I(1), I(2), I(1)}), "remove", {I(1)}, "ok: None", "[2, 1]"},
      {"remove missing", L({I(1), I(2)}), "remove", {I(3)}, "ValueError: list.remove(x): x not in list", "[1, 2]"},
      {"extend", L({I(1)}), "extend", {T({I(2), I(3)})}, "ok: None", "[1, 2, 3]"},
      {"extend not iterable", L({I(1)}), "extend", {I(5)}, "TypeError: 'int' object is not iterable", "[1]"},
      {"reverse ignores args", L({I(3), I(1)}), "reverse", {I(9)}, "ok: None", "[1, 3]"},
      {"clear ignores args", L({I(3), I(1)}), "clear", {I(1), I(2)}, "ok: None", "[]"},
      {"copy", L({I(1)}), "copy", {}, "ok: [1]"},
      {"tuple index", T({I(1), I(2)}), "index", {I(2)}, "ok: 1"},
      {"tuple index missing", T({I(1), I(2)}), "index", {I(3)}, "ValueError: tuple.index(x): x not in tuple"},
      {"tuple count", T({I(1), I(1)}), "count", {I(1)}, "ok: 2"},
  });
}

// The source grows while it is being read, so extend must stop at the two elements present at the
// start; following the live list would never end.
TEST(ListMethods, ExtendWithItself) {
  Value l = L({I(1), I(2)});
  EXPECT_EQ(Outcome(CallMethod(l, "extend", {l})), "ok: None");
  EXPECT_EQ(Repr(l), "[1, 2, 1, 2]");
}

TEST(ListMethods, CopyIsANewList) {
  Value l = L({I(1)});
  Value c = CallMethod(l, "copy").take_value();
  // The table already compares the text of a copy. Only the object pointers tell a new list from
  // the same one returned.
  EXPECT_NE(c.obj(), l.obj());
}

// NaN is not equal to itself, so a scan by equality alone would find nothing. Using one Value both
// as element and as argument lets the identity check match.
TEST(ListMethods, NanIsFoundByIdentity) {
  Value nan = Value::Float(std::nan(""));
  EXPECT_EQ(Outcome(CallMethod(L({nan}), "index", {nan})), "ok: 0");
  EXPECT_EQ(Outcome(CallMethod(L({nan}), "count", {nan})), "ok: 1");
}

// An element whose __eq__ raises: tuple.index skips it, the others stop.
TEST(ListMethods, RaisingEqualityOfAnElement) {
  object::testing::FakeMethods fake;
  Value eq = fake.Method([](Args) -> Result<Value> { return Err("RuntimeError", "boom"); });
  auto cls = object::testing::FakeMethods::MakeClass("Bad", {{"__eq__", eq}});
  // Placed before the matching 1 in each container below, so the scan has to get past it. With the
  // 1 first, a search could finish without ever calling __eq__.
  Value bad = object::testing::FakeMethods::Make(cls);
  EXPECT_EQ(Outcome(CallMethod(T({bad, I(1)}), "index", {I(1)})), "ok: 1");
  EXPECT_EQ(Outcome(CallMethod(T({bad, I(1)}), "count", {I(1)})), "RuntimeError: boom");
  EXPECT_EQ(Outcome(CallMethod(L({bad, I(1)}), "index", {I(1)})), "RuntimeError: boom");
  EXPECT_EQ(Outcome(CallMethod(L({bad, I(1)}), "remove", {I(1)})), "RuntimeError: boom");
}

// An __eq__ that empties the list while remove scans it: the scan keeps to
// the elements it started with and the removal finds nothing to remove.
TEST(ListMethods, RemoveWhenEqualityEmptiesTheList) {
  object::testing::FakeMethods fake;
  // Created empty because __eq__ needs the list to capture, and the element needs __eq__; the
  // element is put in last. The captured copy refers to the same list.
  Value l = L({});
  Value eq = fake.Method([l](Args) -> Result<Value> {
    // Drops the list's reference to the very element being compared, so the scan must hold one of
    // its own.
    l.as<List>()->items.clear();
    return Value::Bool(true);
  });
  auto cls = object::testing::FakeMethods::MakeClass("Clearer", {{"__eq__", eq}});
  l.as<List>()->items = {object::testing::FakeMethods::Make(cls)};
  // The argument's value is irrelevant, as __eq__ reports a match for anything. The error arises
  // because the matched element is gone by then.
  EXPECT_EQ(Outcome(CallMethod(l, "remove", {I(7)})), "ValueError: list.remove(x): x not in list");
  EXPECT_EQ(Repr(l), "[]");
}

TEST(RangeMethods, ResultsAndErrors) {
  auto R = [](int64_t a, int64_t b, int64_t s) { return Value(NewRange(a, b, s)); };
  Value big = [] {
    Mpz z;
    // 10^20 is beyond int64_t, yet asking for it has to give the ordinary "not in range" error
    // with all its digits.
    mpz_ui_pow_ui(z, 10, 20);
    return MakeBig(z);
  }();
  // The range 10, 7, 4, 1 has 4 at position 2. For the start INT64_MIN + 2 and step 3, the
  // distance to 4 is 2^63 + 2, which leaves remainder 1, so 4 is no member; wrapped to 64 signed
  // bits it would be a multiple of 3 and wrongly look like a match. In the last row the position
  // is (2^63 - 2) + 2^63 = 2^64 - 2, so the result itself must be a big integer.
  RunCases({
      {"index", R(0, 10, 2), "index", {I(4)}, "ok: 2"},
      {"index descending", R(10, 0, -3), "index", {I(4)}, "ok: 2"},
      {"count miss", R(0, 10, 2), "count", {I(5)}, "ok: 0"},
      {"index float", R(0, 5, 1), "index", {Value::Float(2.0)}, "ok: 2"},
      {"index fraction", R(0, 5, 1), "index", {Value::Float(2.5)}, "ValueError: 2.5 is not in range"},
      {"count bool", R(0, 3, 1), "count", {Value::Bool(true)}, "ok: 1"},
      {"count str", R(0, 5, 1), "count", {S("a")}, "ok: 0"},
      {"index big", R(0, 2, 1), "index", {big}, "ValueError: 100000000000000000000 is not in range"},
      {"count arity", R(0, 3, 1), "count", {}, "TypeError: count() takes exactly one argument"},
      {"index arity", R(0, 3, 1), "index", {I(1), I(2)}, "TypeError: index() takes exactly one argument"},
      {"2^63 float never a member", R(INT64_MIN, INT64_MAX, 1), "count", {Value::Float(9223372036854775808.0)}, "ok: 0"},
      {"distance beyond int64", R(INT64_MIN + 2, INT64_MAX, 3), "count", {I(4)}, "ok: 0"},
      {"position beyond int64", R(INT64_MIN, INT64_MAX, 1), "index", {I(INT64_MAX - 1)}, "ok: 18446744073709551614"},
  });
}

}  // namespace list_methods_test
}  // namespace methods::testing
