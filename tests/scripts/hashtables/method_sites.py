# list.append, set.add, dict.get and dict.pop called at one site inside a
# function, many times over (the site settles on the built-in method and
# then does its work itself): receivers of other types at the same site,
# subclasses, keys with hooks of their own, wrong argument counts, and the
# errors of each. Unhashable keys and wrong counts fail with this system's
# own messages.


class Folded(str):
    def __hash__(self):
        return hash(self.lower())

    def __eq__(self, other):
        return isinstance(other, str) and self.lower() == other.lower()


class BadHash:
    def __hash__(self):
        raise ValueError("no hash")


class Clearing:
    # An __eq__ that empties the dict it is being looked up in.
    def __init__(self, table):
        self.table = table

    def __hash__(self):
        return hash("k")

    def __eq__(self, other):
        self.table.clear()
        return False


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


def run():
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
    t[Clearing(t)] = 1
    print(get_one(t, "k"), len(t))
    t = {"k": 1}
    print(get_one(t, Clearing(t)), len(t))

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
