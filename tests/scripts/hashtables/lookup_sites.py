# Look-ups inside functions (where they run as compiled nodes of their
# own): `in` and `not in` over every kind of container, and list.append,
# set.add, dict.get and dict.pop called at one site many times over (the
# site settles on the built-in method and then does its work itself);
# keys whose hash or equality is the user's, containers whose own hooks
# answer, receivers of other types at one site, subclasses, wrong argument
# counts, and the errors of each. Unhashable items and wrong counts fail
# with this system's own messages ("cannot use 'list' as a dict key ...",
# "append() takes 1 to 1 arguments ..."), a set probe of a set included.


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
        ("dict str made at run time", "A1"[:1] + "2", {"A2": 0}),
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
    # Texts of every length class of the byte comparison, built at run time
    # (no cached hash to tell them apart first), differing at the first,
    # the middle or the last byte.
    letters = "abcdefghijklmnopqrstuvwxyz"
    wrong = []
    for n in (0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 24):
        base = letters[:n]
        if "".join(list(base)) != base or base not in {"".join(list(base)): n}:
            wrong.append(("equal", n))
        for at in {0, n // 2, n - 1} if n else ():
            other = base[:at] + "#" + base[at + 1:]
            if other == base or base == other or other in {base: 1} or other in [base]:
                wrong.append((n, at))
    print("texts", wrong)


class MyList(list):
    def append(self, x):
        super().append(("mine", x))


class MyDict(dict):
    def get(self, k, d=None):
        return ("mine", k)


class PlainSet(set):
    pass


class Appender:
    def __init__(self):
        self.got = []

    def append(self, x):
        self.got.append(x)

    def add(self, x):
        self.got.append(-x)


def attempt(fn):
    try:
        return fn()
    except Exception as e:
        return type(e).__name__ + ": " + str(e)


def appends(targets):
    # One site, warmed on lists, then every target in turn.
    for t in targets:
        for i in range(3):
            t.append(i)
    return targets


def adds(targets):
    for t in targets:
        for i in (1, 2, 1):
            t.add(i)
    return targets


def gets(d, keys):
    out = []
    for k in keys:
        out.append(d.get(k))
        out.append(d.get(k, "dflt"))
    return out


def pair_gets(d, pairs):
    out = []
    for a, b in pairs:
        out.append(d.get((a, b)))
        out.append(d.get((a, b, a), "dflt"))
    return out


def noisy(tag, v):
    print("  eval", tag)
    return v


def pops(d, keys):
    out = []
    for k in keys:
        out.append(d.pop(k, "none"))
    return out


def pop_one(d, k):
    return d.pop(k)


def get_one(d, k):
    return d.get(k)


def add_one(s, x):
    s.add(x)
    return s


def run_methods():
    a = Appender()
    print([x for x in appends([[], [], MyList(), a, bytearray()]) if x is not a], a.got)
    a = Appender()
    r = adds([set(), set(), PlainSet(), a])
    print([sorted(x) if not isinstance(x, Appender) else x.got for x in r])
    print(attempt(lambda: adds([set(), frozenset()])))
    print(attempt(lambda: appends([[], (1,)])))

    d = {"A1": 1, "b": None, 3: "three", (1, "x"): "t"}
    print(gets(d, ["A1", "".join(["A", "1"]), "zz", "b", 3, 3.0, (1, "x")]))
    print(gets({"ab": 1}, [Folded("AB"), "AB"]), gets({Folded("ab"): 2}, ["AB", "ab"]))
    print(gets(MyDict(k=1), ["k"]), gets(dict(k=1), ["k"]))
    for k in ([1], {}, BadHash()):
        print(attempt(lambda: get_one(d, k)), attempt(lambda: pop_one(d, k)), attempt(lambda: add_one(set(), k)))
    t = {}
    t[Shrinking(t)] = 1
    print(get_one(t, "k"), len(t))
    t = {"k": 1}
    print(get_one(t, Shrinking(t)), len(t))

    # Key displays: ints and strs by their items, anything else through the
    # tuple itself.
    from collections import namedtuple
    P = namedtuple("P", "x y")
    d = {(1, "a"): "int-str", ("s", 2): "str-int", (1.0, 2): "float", P(3, 4): "named",
         ((1, 2), 3): "nested", (1, "a", 1): "three", (Folded("Ab"), 5): "folded"}
    print(pair_gets(d, [(1, "a"), (1.0, "a"), (True, "a"), ("s", 2), (1, 2), (1, 2.0), (3, 4),
                        ((1, 2), 3), ((1.0, 2), 3), ("ab", 5), (Folded("AB"), 5), (2, "b"), (None, None)]))
    print(pair_gets({}, [(1, 2)]), pair_gets({(Loud("k"), 1): "loud"}, [("k", 1)]))
    print(attempt(lambda: pair_gets(d, [([1], 2)])), attempt(lambda: pair_gets(d, [(BadHash(), 2)])))
    print(d.get((noisy("a", 1), noisy("b", "a")), noisy("default", 0)))
    t = {}
    t[(Shrinking(t), 1)] = 1
    print(pair_gets(t, [("k", 1)]), len(t))

    d = {"p": 1, "q": 2, 5: 5}
    print(pops(d, ["p", "p", 5, "zz"]), d)
    print(attempt(lambda: pop_one(d, "q")), attempt(lambda: pop_one(d, "q")), d)
    print(attempt(lambda: pop_one({}, (1, 2))))

    # A site that goes back and forth between receivers of several types.
    out = []
    for r in [[], {}, set(), [], {"k": 0}, set()]:
        for _ in range(2):
            if isinstance(r, list):
                r.append(1)
            out.append(len(r) if not isinstance(r, dict) else r.get("k", -1))
    print(out)
    # Wrong argument counts at sites used many times.
    x = []
    for _ in range(3):
        print(attempt(lambda: x.append()), attempt(lambda: x.append(1, 2)), attempt(lambda: {}.get()),
              attempt(lambda: {}.get(1, 2, 3)), attempt(lambda: {}.pop()), attempt(lambda: set().add()))



run()
run_methods()
