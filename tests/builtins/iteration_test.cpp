// len, iter, next, reversed, enumerate, zip, map, filter, any and all.
#include "builtins/eval_support.h"

namespace builtins::testing {
namespace {

TEST(LenBuiltin, KindsAndErrors) {
  // A range length rounds a partial step up: range(10, 0, -3) gives 10, 7, 4 and 1, so 4 items.
  // The doubled backslash leaves the escape for the script's own lexer, and the accented letter
  // counts as one character.
  ExpectAll({
      {"len(range(10, 0, -3))", "4"},
      {"len(range(5, 5))", "0"},
      {"len(range(0, 10, 3))", "4"},
      {"len('h\\u00e9llo')", "5"},
      {"len(bytes(3))", "3"},
      {"len(bytearray(2))", "2"},
      {"len(memoryview(bytes(4)))", "4"},
      {"len({1: 2, 3: 4})", "2"},
      {"len({1, 2, 3})", "3"},
      {"len((1,))", "1"},
      {"len(5)", "TypeError: object of type 'int' has no len()"},
      {"len()", "TypeError: len() takes exactly one argument (0 given)"},
      {"len([], [])", "TypeError: len() takes exactly one argument (2 given)"},
      {"len([], key=1)", "TypeError: len() takes no keyword arguments"},
  });
}

TEST(IterBuiltin, IteratorsAndSentinel) {
  // The bare StopIteration has no colon because Eval adds a message only when there is one. Being
  // iterable is not enough for next: a list is refused until iter has wrapped it.
  ExpectAll({
      {"iter([1, 2])", "<iterator object>"},
      {"list(iter(range(3)))", "[0, 1, 2]"},
      {"iter()", "TypeError: iter expected 1 or 2 arguments, got 0"},
      {"iter(1, 2, 3)", "TypeError: iter expected 1 or 2 arguments, got 3"},
      {"iter(5)", "TypeError: 'int' object is not iterable"},
      {"next(iter([]), 7)", "7"},
      {"next(iter([]))", "StopIteration"},
      {"next([1])", "TypeError: 'list' object is not an iterator"},
      {"next()", "TypeError: next expected 1 or 2 arguments"},
  });
  // The tuple is evaluated from left to right on one shared iterator: next takes 'a', list drains
  // the rest, and the last next falls back to its default. In the table after it, n stays 3 after
  // the second list(it), which shows that f is not called again once the sentinel has been seen.
  ExpectAll({{"(i is iter(i), next(i), list(i), next(i, 'end'))", "(True, 'a', ['b', 'c'], 'end')"}}, "i = iter('abc')\n");
  // iter(f, sentinel): stops at the sentinel and stays exhausted.
  ExpectAll({{"(list(it), list(it), n)", "([1, 2], [], 3)"}},
            "n = 0\n"
            "def f():\n"
            "    global n\n"
            "    n = n + 1\n"
            "    return n\n"
            "it = iter(f, 3)\n");
}

TEST(ReversedBuiltin, ListsAndSnapshots) {
  // A dict is walked by key, the last inserted first. A set is accepted too, and its result is
  // sorted because no order is promised. In the live-list table further down, the prelude's r is
  // rebound by Eval's own assignment, but only after rest has been collected.
  ExpectAll({
      {"list(reversed([1, 2, 3]))", "[3, 2, 1]"},
      {"list(reversed((1, 2)))", "[2, 1]"},
      {"list(reversed('ab'))", "['b', 'a']"},
      {"list(reversed(range(3)))", "[2, 1, 0]"},
      {"list(reversed({1: 'a', 2: 'b'}))", "[2, 1]"},
      {"sorted(reversed({1, 2}))", "[1, 2]"},
      {"reversed(5)", "TypeError: 'int' object is not iterable"},
      {"reversed([], [])", "TypeError: reversed() takes exactly one argument (2 given)"},
  });
  // A list is walked live: appended items are not visited, a shrinking
  // list ends the walk.
  ExpectAll({{"(first, rest)", "(3, [2, 1])"}},
            "a = [1, 2, 3]\nr = reversed(a)\nfirst = next(r)\na += [9]\nrest = list(r)\n");
}

TEST(EnumerateBuiltin, StartsAndKeywords) {
  // A start that is not usable as an index falls back to 0 without an error, as 2.5 and 10**30
  // show, while True counts as 1. When start is given both ways, the keyword wins: 1 and start=7
  // begin at 7.
  ExpectAll({
      {"list(enumerate('ab', 5))", "[(5, 'a'), (6, 'b')]"},
      {"list(enumerate('ab', start=1))", "[(1, 'a'), (2, 'b')]"},
      {"list(enumerate('ab', 2.5))", "[(0, 'a'), (1, 'b')]"},
      {"list(enumerate('ab', True))", "[(1, 'a'), (2, 'b')]"},
      {"list(enumerate('a', 10**30))", "[(0, 'a')]"},
      {"list(enumerate('ab', 1, start=7))", "[(7, 'a'), (8, 'b')]"},
      {"enumerate('ab', foo=1)", "TypeError: 'foo' is an invalid keyword argument for enumerate()"},
      {"enumerate()", "TypeError: enumerate() takes 1 or 2 positional arguments"},
      {"enumerate(5)", "TypeError: 'int' object is not iterable"},
  });
}

TEST(ZipBuiltin, ShortestAndStrict) {
  // With strict=True a length mismatch is raised by the zip call itself, since those cases fail
  // without list around them. The message compares against argument 1 and names the first argument
  // that differs. A falsy strict such as 0 keeps the stop at the shortest.
  ExpectAll({
      {"list(zip([1, 2, 3], 'ab'))", "[(1, 'a'), (2, 'b')]"},
      {"list(zip())", "[]"},
      {"list(zip([1, 2], [3, 4], [5, 6]))", "[(1, 3, 5), (2, 4, 6)]"},
      {"zip([1, 2], [1], strict=True)", "ValueError: zip() argument 2 is shorter than argument 1"},
      {"zip([1], [1, 2], strict=True)", "ValueError: zip() argument 2 is longer than argument 1"},
      {"zip([1], [1], [1, 2], strict=True)", "ValueError: zip() argument 3 is longer than argument 1"},
      {"list(zip([1], [2], strict=True))", "[(1, 2)]"},
      {"list(zip(strict=True))", "[]"},
      {"list(zip([1, 2], [1], strict=0))", "[(1, 1)]"},
      {"zip([1], foo=True)", "TypeError: zip() got an unexpected keyword argument 'foo'"},
      {"zip([1], 5)", "TypeError: 'int' object is not iterable"},
  });
  // The first source has given its third item before the second ran out.
  ExpectAll({{"(pairs, list(src))", "([(1, 'a'), (2, 'b')], [])"}}, "src = iter([1, 2, 3])\npairs = list(zip(src, 'ab'))\n");
}

TEST(MapFilterBuiltins, Lazy) {
  // The sources are checked when map or filter is called, so an int fails at once. The function is
  // not looked at until an item is asked for, which is why the None case needs next to fail. For
  // filter, None means keep the truthy items.
  ExpectAll({
      {"list(map(lambda a, b: a + b, [1, 2, 3], [10, 20]))", "[11, 22]"},
      {"list(map(str, [1, 2]))", "['1', '2']"},
      {"map(len)", "TypeError: map() must have at least two arguments"},
      {"map(len, 5)", "TypeError: 'int' object is not iterable"},
      {"next(map(None, [1]))", "TypeError: 'NoneType' object is not callable"},
      {"list(filter(None, [0, 1, '', 'a', None, [1]]))", "[1, 'a', [1]]"},
      {"list(filter(lambda x: x > 1, [1, 2, 3]))", "[2, 3]"},
      {"filter(None)", "TypeError: filter expected 2 arguments, got 1"},
      {"filter(None, 5)", "TypeError: 'int' object is not iterable"},
  });
  // Builtins called by map print where the interpreter prints.
  std::string printed;
  // The empty string is the prelude. Eval appends the output to printed, and the list holds the
  // None that each print call returned.
  EXPECT_EQ(Eval("list(map(print, [1, 2]))", "", &printed), "[None, None]");
  EXPECT_EQ(printed, "1\n2\n");
}

TEST(AnyAllBuiltins, ShortCircuit) {
  // On an empty input neither loop meets a deciding item, so any ends with False and all with
  // True.
  ExpectAll({
      {"(any([]), all([]))", "(False, True)"},
      {"(any([0, 0, 1]), all([1, 1, 0]))", "(True, False)"},
      {"any()", "TypeError: any expected 1 argument, got 0"},
      {"all(1, 2)", "TypeError: all expected 1 argument, got 2"},
      {"any(5)", "TypeError: 'int' object is not iterable"},
  });
  // The map is lazy and any stops at the first truthy item, so note runs for 0 and 1 and never for
  // 2 or 3. The list in seen records exactly those calls.
  ExpectAll({{"(answer, seen)", "(True, [0, 1])"}},
            "seen = []\n"
            "def note(x):\n"
            "    global seen\n"
            "    seen = seen + [x]\n"
            "    return x\n"
            "answer = any(map(note, [0, 1, 2, 3]))\n");
}

}  // namespace
}  // namespace builtins::testing
