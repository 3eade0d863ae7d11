# Sets made by displays and by calling set subclasses on a tuple: every item
# of a display is evaluated before the first is added, the first of equal
# items stays, an unhashable item or a failing __hash__ stops the making,
# and a subclass's own __new__, __init__ or __slots__ still run their way.


def note(tag, v):
    print("eval", tag)
    return v


class Key:
    def __init__(self, n, fail=False):
        self.n, self.fail = n, fail

    def __hash__(self):
        if self.fail:
            raise ValueError("no hash for %d" % self.n)
        return self.n % 3

    def __eq__(self, other):
        print("eq", self.n, getattr(other, "n", other))
        return isinstance(other, Key) and self.n == other.n

    def __repr__(self):
        return "Key(%d)" % self.n


def show(label, make):
    try:
        s = make()
    except (TypeError, ValueError) as e:
        # An unhashable element's message is worded apart from CPython's.
        print(label, type(e).__name__, "unhashable" if "unhashable" in str(e) else e)
        return
    print(label, type(s).__name__, sorted(s, key=repr), len(s))


def displays(a, b, c):
    show("one", lambda: {a})
    show("two equal", lambda: {1, 1.0, True})
    show("first stays", lambda: [type(x).__name__ for x in {1.0, 1}])
    show("nine", lambda: {a, b, c, 1, 2, 3, 4, 5, 6})
    show("nine with repeats", lambda: {a, a, b, b, c, c, 1, 1, 2})
    show("unhashable", lambda: {note(1, a), note(2, []), note(3, c)})
    show("unhashable of nine", lambda: {a, b, c, 1, 2, 3, 4, 5, {}})
    show("hash fails", lambda: {Key(1), Key(2, True), note("after", 3)})
    show("user eq", lambda: {Key(1), Key(4), Key(1)})
    show("starred", lambda: {*a, *b, c})


displays(("x", 1), ("y", 2), ("z",))


class Deps(set):
    rngs = ()


class Own(set):
    def __init__(self, items=()):
        print("Own init", items)
        super().__init__(items)


class Fresh(set):
    def __new__(cls, *args):
        print("Fresh new", args)
        return super().__new__(cls)


class Tight(set):
    __slots__ = ("extra",)


class Tagged(set):
    kinds = []

    def __init_subclass__(cls, **kw):
        Tagged.kinds.append(cls.__name__)


class Sub(Tagged):
    pass


class Frozen(frozenset):
    pass


def subclasses(t):
    for cls in (Deps, Own, Fresh, Tight, Sub, Frozen):
        show(cls.__name__, lambda: cls(t))
    show("empty", lambda: Deps(()))
    show("no argument", lambda: Deps())
    show("unhashable in tuple", lambda: Deps((1, [2])))
    show("hash fails in tuple", lambda: Deps((Key(1), Key(2, True))))
    show("user eq in tuple", lambda: Deps((Key(1), Key(4), Key(1))))
    show("from a list", lambda: Deps([3, 3, 1]))
    show("from a set", lambda: Deps({5, 6}))
    show("from a generator", lambda: Deps(x * 2 for x in t if isinstance(x, int)))
    show("not iterable", lambda: Deps(5))
    show("union type", lambda: Deps(t) | {9})
    show("difference type", lambda: Deps(t) - Deps((1,)))
    d = Deps(t)
    d.add(7)
    d.rngs = (("s", 1, 1, 2, 2),)
    print("store", sorted(d, key=repr), d.rngs, vars(d), Deps.rngs, d == set(d))
    x = Tight((1,))
    x.extra = 2
    try:
        x.other = 3
    except AttributeError:
        print("Tight keeps to its slots", x.extra, sorted(x))
    print("subclasses told", Tagged.kinds)


subclasses((1, 2, 2, "a", (1, 2)))
