# The itertools functions check their arguments when called, not at the
# first next(): a bad argument fails inside the try around the call.
import itertools
import operator


def case(label, fn):
    try:
        result = fn()
        if hasattr(result, "__next__"):
            result = list(itertools.islice(result, 6))
        result = repr(result)
    except Exception as e:
        result = f"{type(e).__name__}: {e}"
    print(f"{label}: {result}")


cases = [
    ("cycle(5)", lambda: itertools.cycle(5)),
    ("cycle('ab')", lambda: itertools.cycle("ab")),
    ("accumulate(None)", lambda: itertools.accumulate(None)),
    ("accumulate with func", lambda: itertools.accumulate([1, 2, 3], operator.mul, initial=2)),
    ("compress('ab', 3)", lambda: itertools.compress("ab", 3)),
    ("compress", lambda: itertools.compress("abcd", [1, 0, 1])),
    ("dropwhile(f, 1)", lambda: itertools.dropwhile(bool, 1)),
    ("dropwhile", lambda: itertools.dropwhile(lambda x: x < 2, [1, 2, 1])),
    ("takewhile(f, 1)", lambda: itertools.takewhile(bool, 1)),
    ("takewhile", lambda: itertools.takewhile(lambda x: x < 2, [1, 2, 1])),
    ("filterfalse(None, 1.5)", lambda: itertools.filterfalse(None, 1.5)),
    ("filterfalse(None, ...)", lambda: itertools.filterfalse(None, [0, 1, "", "x"])),
    ("starmap(f, 3)", lambda: itertools.starmap(pow, 3)),
    ("starmap", lambda: itertools.starmap(pow, [(2, 3), (3, 2)])),
    ("pairwise(None)", lambda: itertools.pairwise(None)),
    ("pairwise", lambda: itertools.pairwise("abc")),
    ("zip_longest('a', 2)", lambda: itertools.zip_longest("a", 2)),
    ("zip_longest", lambda: itertools.zip_longest("ab", [1], fillvalue="-")),
    ("product('ab', 3)", lambda: itertools.product("ab", 3)),
    ("product repeat=-1", lambda: itertools.product("ab", repeat=-1)),
    ("product repeat='2'", lambda: itertools.product("ab", repeat="2")),
    ("product", lambda: itertools.product("ab", repeat=2)),
    ("permutations r=-1", lambda: itertools.permutations("abc", -1)),
    ("permutations r='x'", lambda: itertools.permutations("abc", "x")),
    ("permutations of 2", lambda: itertools.permutations("abc", 2)),
    ("permutations r too big", lambda: itertools.permutations("ab", 3)),
    ("combinations r=-1", lambda: itertools.combinations("abc", -1)),
    ("combinations r=1.0", lambda: itertools.combinations("abc", 1.0)),
    ("combinations of 5", lambda: itertools.combinations(5, 2)),
    ("combinations", lambda: itertools.combinations("abcd", 2)),
    ("combinations_with_replacement r=-2", lambda: itertools.combinations_with_replacement("ab", -2)),
    ("combinations_with_replacement", lambda: itertools.combinations_with_replacement("ab", 2)),
    ("islice step 0", lambda: itertools.islice("abc", 0, 2, 0)),
    ("islice", lambda: itertools.islice("abcdef", 1, 5, 2)),
]
for label, fn in cases:
    case(label, fn)
