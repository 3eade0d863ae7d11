// list, tuple, set, frozenset, dict, dict.fromkeys, range, slice and
// memoryview.
#include "builtins/eval_support.h"

namespace builtins::testing {
namespace {

// Surplus positional arguments are dropped by list, tuple and frozenset, but set counts its
// arguments and refuses a second one. Sets with several elements are passed through sorted, so the
// expected text does not rest on their order.
TEST(SequenceConstructors, ExtraArgumentsIgnored) {
  ExpectAll({
      {"(list(), tuple())", "([], ())"},
      {"list([1], [2])", "[1]"},
      {"tuple('ab', 5)", "('a', 'b')"},
      {"list(5)", "TypeError: 'int' object is not iterable"},
      {"list(x=1)", "TypeError: list() takes no keyword arguments"},
      {"set(1, 2)", "TypeError: set expected at most 1 argument, got 2"},
      {"set([[1]])", "TypeError: cannot use 'list' as a set element (unhashable type: 'list')"},
      {"sorted(set([3, 1, 3]))", "[1, 3]"},
      {"frozenset('aa', 5)", "frozenset({'a'})"},
      {"frozenset()", "frozenset()"},
  });
  // Copying an immutable container still makes a new object: the copy is equal to its source but
  // not identical to it.
  ExpectAll({{"(f is g, f == g)", "(False, True)"}}, "f = frozenset([1])\ng = frozenset(f)\n");
  ExpectAll({{"(t is u, t == u)", "(False, True)"}}, "t = (1, 2)\nu = tuple(t)\n");
}

TEST(DictConstructor, PairsAndKeywords) {
  // Later entries win: the second pair with key 1 replaces the first, and keywords are applied
  // over the mapping. An entry may be any iterable of two items, so the string 'ab' gives key 'a'
  // and value 'b'. An int or a sequence of another length gets the same ValueError.
  ExpectAll({
      {"dict([(1, 2), (1, 3)])", "{1: 3}"},
      {"dict({'a': 1}, a=2)", "{'a': 2}"},
      {"dict(a=1, b=2)", "{'a': 1, 'b': 2}"},
      {"dict(['ab'])", "{'a': 'b'}"},
      {"dict([1])", "ValueError: dictionary update sequence element is not a pair"},
      {"dict([(1,)])", "ValueError: dictionary update sequence element is not a pair"},
      {"dict([(1, 2, 3)])", "ValueError: dictionary update sequence element is not a pair"},
      {"dict([([1], 2)])", "TypeError: cannot use 'list' as a dict key (unhashable type: 'list')"},
      {"dict({}, {})", "TypeError: dict expected at most 1 argument, got 2"},
      {"dict(5)", "TypeError: 'int' object is not iterable"},
      {"dict_fromkeys('ab')", "{'a': None, 'b': None}"},
      {"dict_fromkeys([1, 2], 0)", "{1: 0, 2: 0}"},
      {"dict_fromkeys()", "TypeError: fromkeys expected 1 or 2 arguments"},
      {"dict_fromkeys([[1]])", "TypeError: cannot use 'list' as a dict key (unhashable type: 'list')"},
  });
}

TEST(RangeSliceMemoryview, Arguments) {
  // Range bounds are held in 64 bits, and larger ones are clamped: 2**70 becomes
  // 9223372036854775807. With four arguments of which the first is a float, the type error is
  // reported before the count. A slice stores what it is given, so even a step of 0 passes, while
  // range refuses it.
  ExpectAll({
      {"range(True)", "range(0, 1)"},
      {"range(2**70)", "range(0, 9223372036854775807)"},
      {"range(-2**70, 0)", "range(-9223372036854775808, 0)"},
      {"range(1.0)", "TypeError: 'range' argument must be an integer, not 'float'"},
      {"range()", "TypeError: range expected 1 to 3 arguments, got 0"},
      {"range(0.5, 1, 2, 3)", "TypeError: 'range' argument must be an integer, not 'float'"},
      {"range(1, 2, 3, 4)", "TypeError: range expected 1 to 3 arguments, got 4"},
      {"range(1, 2, 0)", "ValueError: range() arg 3 must not be zero"},
      {"range(1, 10, 3)", "range(1, 10, 3)"},
      {"slice(5)", "slice(None, 5, None)"},
      {"slice('a', [], 0)", "slice('a', [], 0)"},
      {"slice()", "TypeError: slice expected 1 to 3 arguments, got 0"},
      {"memoryview('ab')", "TypeError: memoryview: a bytes-like object is required, not 'str'"},
      {"memoryview()", "TypeError: memoryview() takes exactly one argument"},
      {"bytes(memoryview(bytes(2)))", "b'\\x00\\x00'"},
  });
}

}  // namespace
}  // namespace builtins::testing
