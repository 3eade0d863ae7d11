// min, max, sum and sorted.
#include "builtins/eval_support.h"

namespace builtins::testing {
namespace {

// In the script that clears xs, the first comparison is C() < 1; it empties the list and returns
// False, so 1 stays the best item and must outlive its removal from the list. In the key script
// three items need exactly three calls, so the key of the best item has to be kept between
// comparisons.
TEST(MinMaxBuiltins, ItemsKeysDefaults) {
  // A later item replaces the best one only if it compares strictly better, so of equal items the
  // first wins: min([1, 1.0]) is 1 and max([1.0, 1]) is 1.0. The new item is the left operand,
  // which is why min([1, 'a']) names 'str' before 'int'. The same rule explains NaN: 1.0 > nan is
  // false, so a leading NaN stays the maximum. A default counts only when there are no items.
  ExpectAll({
      {"min(3, 1, 2)", "1"},
      {"max([3, 1, 3.0])", "3"},
      {"min([1, 1.0])", "1"},
      {"max([1.0, 1])", "1.0"},
      {"min([])", "ValueError: min() arg is an empty sequence"},
      {"max()", "ValueError: max() arg is an empty sequence"},
      {"min([], default=7)", "7"},
      {"min(default=7)", "7"},
      {"min(4, 5, default=7)", "4"},
      {"min(5)", "TypeError: 'int' object is not iterable"},
      {"max(['a', 'bbb', 'cc'], key=len)", "'bbb'"},
      {"max(['bb', 'aa'], key=len)", "'bb'"},
      {"min([3, 1], key=None)", "1"},
      {"min([1, 'a'])", "TypeError: '<' not supported between instances of 'str' and 'int'"},
      {"max([1, 'a'])", "TypeError: '>' not supported between instances of 'str' and 'int'"},
      {"min(1, 2, foo=3)", "TypeError: 'foo' is an invalid keyword argument for min()"},
      {"min([2, 1], key=len)", "TypeError: object of type 'int' has no len()"},
  });
  // Lists and tuples are read in place, ints, floats and strs compared
  // without a call: the result and the first of equal items stay as before.
  ExpectAll({
      {"min((4, 2, 8))", "2"},
      {"max([2.5, 7.25, -1.0])", "7.25"},
      {"min(['b', 'ab', '\u00e9', 'z'])", "'ab'"},
      {"max(['b', 'ab', '\u00e9', 'z'])", "'\u00e9'"},
      {"max([2, 2.0])", "2"},
      {"min([2.0, 2, True])", "True"},
      {"max([float('nan'), 1.0])", "nan"},
      {"min([1.0, float('nan'), 0.5])", "0.5"},
      {"max([1, 2**70, 3])", "1180591620717411303424"},
      {"min(())", "ValueError: min() arg is an empty sequence"},
  });
  // A comparison that empties the list ends the walk without reading past it.
  ExpectAll({{"best", "1"}},
            "xs = []\n"
            "class C:\n"
            "    def __lt__(self, other):\n"
            "        xs.clear()\n"
            "        return False\n"
            "    def __gt__(self, other):\n"
            "        xs.clear()\n"
            "        return False\n"
            "xs.extend([1, C(), C(), C()])\n"
            "best = min(xs)\n");
  // Keys are computed once per item.
  ExpectAll({{"(best, calls)", "('bbb', 3)"}},
            "calls = 0\n"
            "def k(s):\n"
            "    global calls\n"
            "    calls = calls + 1\n"
            "    return len(s)\n"
            "best = max(['a', 'bbb', 'cc'], key=k)\n");
}

// The total starts at the integer 0 unless a start is given, so sum(['a']) fails on int + str,
// while an empty string as start lets the strings join.
TEST(SumBuiltin, ExactAndCompensated) {
  // Plain addition of ten 0.1 gives 0.9999999999999999, and 1e100 + 1.0 drops the 1.0 altogether.
  // Keeping the rounding error of the steps aside and adding it at the end gives 1.0 in both rows.
  // With an infinite total that error would be inf - inf, a NaN, so the correction must not spoil
  // the rows that expect inf.
  ExpectAll({
      {"sum([])", "0"},
      {"sum([1, 2], 10)", "13"},
      {"sum(['a', 'b'], '')", "'ab'"},
      {"sum(['a'])", "TypeError: unsupported operand type(s) for +: 'int' and 'str'"},
      {"sum([0.1] * 10)", "1.0"},
      {"sum([1e100, 1.0, -1e100])", "1.0"},
      {"sum([1, 2.5])", "3.5"},
      {"sum([1, 2])", "3"},
      {"sum([2**64, 1.5])", "1.8446744073709552e+19"},
      {"sum([1.5, 2, True])", "4.5"},
      {"sum([1.5, 'x'])", "TypeError: unsupported operand type(s) for +: 'float' and 'str'"},
      {"sum([1.5, complex(0, 2)])", "TypeError: unsupported operand type(s) for +: 'float' and 'complex'"},
      {"sum([[1], [2]], [])", "[1, 2]"},
      {"sum([float('inf'), 1.0])", "inf"},
      {"sum([float('nan'), 1.0])", "nan"},
      {"sum([1.0, float('inf')])", "inf"},
      {"sum([float('-inf'), 1.0, 2.0])", "-inf"},
      {"sum()", "TypeError: sum() takes 1 or 2 arguments"},
      {"sum([1], 2, 3)", "TypeError: sum() takes 1 or 2 arguments"},
      {"sum([1], start=2)", "TypeError: sum() takes no keyword arguments"},
  });
}

// Reversing flips the order of the keys but not that of equal items. With key=abs the reversed
// result begins 2, -2, as in the input; turning an ascending result around would put -2 first.
TEST(SortedBuiltin, StableInBothDirections) {
  ExpectAll({
      {"sorted([3, 1, 2])", "[1, 2, 3]"},
      {"sorted('bca')", "['a', 'b', 'c']"},
      {"sorted([1, -1, 2, -2, 0], key=abs)", "[0, 1, -1, 2, -2]"},
      {"sorted([1, -1, 2, -2, 0], key=abs, reverse=True)", "[2, -2, 1, -1, 0]"},
      {"sorted([3, 1], reverse=1)", "[3, 1]"},
      // The last failing comparison is the one reported.
      {"sorted([1, 'a', 2])", "TypeError: '<' not supported between instances of 'int' and 'str'"},
      {"sorted()", "TypeError: sorted expected 1 positional argument"},
      {"sorted([1], foo=1)", "TypeError: 'foo' is an invalid keyword argument for sorted()"},
      {"sorted(5)", "TypeError: 'int' object is not iterable"},
  });
  // Long inputs go through the block merges; stability keeps the input
  // order of equal keys in both directions.
  const char* byRemainder =
      "def rem(x):\n"
      "    return x % 7\n"
      "data = list(range(200))\n"
      "up = []\n"
      "for m in range(7):\n"
      "    for x in data:\n"
      "        if x % 7 == m:\n"
      "            up = up + [x]\n"
      "down = []\n"
      "for m in range(6, -1, -1):\n"
      "    for x in data:\n"
      "        if x % 7 == m:\n"
      "            down = down + [x]\n";
  // The expected lists are built without sorting: up collects remainder 0 as 0, 7, 14 and so on,
  // then remainder 1, while down begins with remainder 6 as 6, 13, 20. With 200 items in seven
  // groups, one swap of equal keys breaks the comparison.
  ExpectAll({{"(sorted(data, key=rem) == up, sorted(data, key=rem, reverse=True) == down)", "(True, True)"}},
            byRemainder);
  // 7919 leaves 119 = 7 * 17 modulo 300, which shares no factor with 300, so the data holds the
  // numbers 0 to 299 once each, shuffled: 0, 119, 238, 57 and so on.
  ExpectAll({{"sorted(data) == list(range(300))", "True"}},
            "data = []\nfor x in range(300):\n    data = data + [(x * 7919) % 300]\n");
  // The input is never changed; a key that fails stops at once.
  ExpectAll({{"(sorted(a), a)", "([1, 2, 3], [3, 1, 2])"}}, "a = [3, 1, 2]\n");
  // The key raises on its third call, so a count of 3 for five items shows that no key was
  // computed after the failure. The script sees the key's own ValueError, not a sorting error.
  ExpectAll({{"(err, calls)", "(\"<class 'ValueError'>\", 3)"}},
            "calls = 0\n"
            "def k(x):\n"
            "    global calls\n"
            "    calls = calls + 1\n"
            "    if calls == 3:\n"
            "        raise ValueError('third')\n"
            "    return x\n"
            "try:\n"
            "    sorted([5, 4, 3, 2, 1], key=k)\n"
            "except ValueError as e:\n"
            "    err = str(type(e))\n");
}

}  // namespace
}  // namespace builtins::testing
