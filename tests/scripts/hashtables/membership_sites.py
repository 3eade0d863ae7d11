# `in` and `not in` inside functions (where they run as compiled nodes of
# their own) over every kind of container, with keys whose hash or
# equality is the user's, containers whose own hooks answer, and the
# errors of each. Unhashable items fail with this system's own messages
# ("cannot use 'list' as a dict key ..."), a set probe of a set included.


class Folded(str):
    def __hash__(self):
        return hash(self.lower())

    def __eq__(self, other):
        return isinstance(other, str) and self.lower() == other.lower()


class Loud:
    # Equal to any str of its text; says when it is compared.
    def __init__(self, text):
        self.text = text

    def __hash__(self):
        return hash(self.text)

    def __eq__(self, other):
        print("  eq", self.text, "with", other)
        return other == self.text


class BadHash:
    def __hash__(self):
        raise ValueError("no hash")


class Contains:
    def __init__(self, answer):
        self.answer = answer

    def __contains__(self, x):
        if isinstance(self.answer, Exception):
            raise self.answer
        return self.answer


class OnlyIter:
    def __iter__(self):
        return iter([1, 2, 3])


class OnlyGetitem:
    def __getitem__(self, i):
        if i >= 3:
            raise IndexError(i)
        return i * 10


class Shrinking:
    # An __eq__ that empties the dict it is being looked up in.
    def __init__(self, table):
        self.table = table

    def __hash__(self):
        return hash("k")

    def __eq__(self, other):
        self.table.clear()
        return False


def member(x, c):
    try:
        return (x in c, x not in c)
    except Exception as e:
        return type(e).__name__ + ": " + str(e)


def cases():
    d = {"A1": 1, "B2": 2, 3: "three", (1, "a"): "t"}
    big = {"k%d" % i: i for i in range(40)}
    s = {"A1", 5, (2, "b")}
    fs = frozenset(["x", 7])
    it = iter([1, 2, 3, 4])
    return [
        ("dict str hit", "A1", d),
        ("dict str equal copy", "".join(["B", "2"]), d),
        ("dict str miss", "C3", d),
        ("dict same hash other text", "A1"[:1] + "2", {"A2": 0}),
        ("dict int key", 3, d),
        ("dict float equal to int key", 3.0, d),
        ("dict tuple key", (1, "a"), d),
        ("big dict hit", "k39", big),
        ("big dict miss", "k40", big),
        ("big dict empty str", "", big),
        ("dict long str", "x" * 40, {"x" * 40: 1}),
        ("dict long str one byte off", "x" * 39 + "y", {"x" * 40: 1}),
        ("dict str subclass probe", Folded("a1"), {"a1": 1}),
        ("dict str subclass key", "AB", {Folded("ab"): 1}),
        ("dict user eq key", "k", {Loud("k"): 1}),
        ("dict user eq probe", Loud("A1"), d),
        ("dict unhashable list", [1], d),
        ("dict unhashable dict", {}, d),
        ("dict failing hash", BadHash(), d),
        ("dict view keys", "A1", d.keys()),
        ("dict view values", 2, d.values()),
        ("set hit", "A1", s),
        ("set miss", "Z", s),
        ("set tuple", (2, "b"), s),
        ("set unhashable", [], s),
        ("frozenset hit", 7, fs),
        ("frozenset miss", "y", fs),
        ("set in set as frozenset", frozenset([1]), {frozenset([1])}),
        ("set probe unhashable set", {1}, {frozenset([1])}),
        ("str substring", "ell", "hello"),
        ("str empty", "", "hello"),
        ("str miss", "z", "hello"),
        ("str non-str left", 1, "hello"),
        ("list hit", 2, [1, 2, 3]),
        ("list float equal", 2.0, [1, 2, 3]),
        ("list user eq", "q", [Loud("q")]),
        ("tuple miss", 9, (1, 2)),
        ("range", 4, range(0, 10, 2)),
        ("range float", 4.0, range(0, 10, 2)),
        ("range miss", 5, range(0, 10, 2)),
        ("bytes", b"b", b"abc"),
        ("bytes int", 98, b"abc"),
        ("bytes str", "b", b"abc"),
        ("contains true", 1, Contains(True)),
        ("contains truthy", 1, Contains([0])),
        ("contains falsy", 1, Contains("")),
        ("contains raises", 1, Contains(KeyError("inside"))),
        ("only iter", 2, OnlyIter()),
        ("only iter miss", 9, OnlyIter()),
        ("only getitem", 20, OnlyGetitem()),
        ("only getitem miss", 25, OnlyGetitem()),
        ("iterator", 2, it),
        ("iterator after", 2, it),
        ("int", 1, 5),
        ("none", 1, None),
        ("class", 1, Contains),
    ]


def run():
    for name, x, c in cases():
        print(name, member(x, c))
    # The dict emptied by the key's __eq__ during the look-up.
    t = {}
    t[Shrinking(t)] = 1
    print("shrinking", "k" in t, len(t))
    t = {}
    probe = Shrinking(t)
    t["k"] = 1
    print("shrinking probe", probe in t, probe not in t, len(t))
    # One site meeting every kind in turn.
    hits = 0
    for c in [{"a": 1}, {"a"}, "abc", ["a"], ("a",), frozenset("a"), {}]:
        if "a" in c:
            hits += 1
        if "a" not in c:
            hits += 100
    print("one site", hits)
    # `not` of a parenthesized `in`, and `in` inside other expressions.
    d = {"x": 1}
    print(not ("x" in d), not "y" in d, ("x" in d) + 1, ["x" in d, "x" not in d])


run()
