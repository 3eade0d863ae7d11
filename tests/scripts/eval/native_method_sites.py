# Method call sites of built-in values called again and again: the site's
# later calls take a shorter road once its cache names the method, and
# must still check every argument, report every error where CPython does,
# and fall back for any other receiver.


def lines_of(e):
    out = []
    tb = e.__traceback__
    while tb is not None:
        out.append(tb.tb_lineno)
        tb = tb.tb_next
    return out


def attempt(fn, *args):
    try:
        return fn(*args)
    except Exception as e:
        return type(e).__name__ + ": " + str(e)


# One site per arity; each runs several times so that later calls go
# through the cached road. The last rows break the call.
def starts(s, p):
    return s.startswith(p)


def starts3(s, p, i, j):
    return s.startswith(p, i, j)


def get2(d, k, default):
    return d.get(k, default)


def pop1(lst, i):
    return lst.pop(i)


def split1(s, sep):
    return s.split(sep)


def strip0(s):
    return s.strip()


cases = [
    (starts, ("abc", "ab")), (starts, ("abc", "b")), (starts, ("abc", ("x", "a"))),
    (starts, ("abc", ("a", 5))), (starts, (b"abc", b"a")),
    (starts, ([1], 1)), (starts, (None, "a")),
    (starts3, ("abcdef", "cd", 2, 9)), (starts3, ("abcdef", "cd", 2, 9)),
    (get2, ({"a": 1}, "a", 0)), (get2, ({"a": 1}, "b", 0)), (get2, ({1: 2}, 1.0, 0)),
    (pop1, ([1, 2, 3], 1)), (pop1, ([1, 2, 3], -1)), (pop1, ([1, 2, 3], 3)), (pop1, ([], 0)),
    (pop1, ({"k": 1}, "k")), (pop1, ({}, "k")),
    (split1, ("a,b,c", ",")), (split1, ("a,b,c", None)), (split1, ("a,b,c", 1)),
    (split1, (b"a,b", b",")), (split1, (b"a,b", ",")),
    (strip0, ("  x ",)), (strip0, (b" y ",)), (strip0, (7,)),
]
for fn, args in cases:
    print(fn.__name__, repr(args)[:40], "->", attempt(fn, *args))


# Where an error from a native at such a site is reported.
def deep(s):
    x = 1
    return s.index("z")


for _ in range(3):
    try:
        deep("abc")
    except ValueError as e:
        print("index:", e, lines_of(e)[1:])


# The order: the receiver, then the arguments left to right, then the call;
# an argument that raises stops the call.
log = []


def recv(v):
    log.append("recv")
    return v


def arg(v):
    log.append("arg %r" % (v,))
    if v == "boom":
        raise KeyError(v)
    return v


def ordered(s, a, b):
    return recv(s).replace(arg(a), arg(b))


for a, b in [("a", "x"), ("b", "y"), ("boom", "z"), ("c", "boom")]:
    print(attempt(ordered, "abc", a, b), log)
    log.clear()


# An argument that rebinds the receiver's local: the call is on the value
# read first.
def rebind(s):
    return s.startswith((s := "zz")), s


print([rebind("zzz"), rebind("abc"), rebind("zz")])


# A closure that rebinds the receiver's variable while the native runs
# (its argument is a generator): the call keeps the list it started on.
def grows():
    items = [1]

    def more():
        nonlocal items
        old = items
        items = None
        yield len(old)
        yield 3

    items.extend(more())
    return items


print([grows() for _ in range(3)])


# A native that calls back into the same site (a key's __hash__ and
# __eq__ run script code that looks a key up again).
calls = []


class Key:
    def __init__(self, n):
        self.n = n

    def __hash__(self):
        calls.append(lookup(table, self.n - 1) if self.n > 0 else None)
        return hash(self.n)

    def __eq__(self, other):
        return isinstance(other, Key) and other.n == self.n


def lookup(d, k):
    return d.get(k, "none")


table = {0: "zero", 1: "one", 2: "two"}
table[Key(2)] = "key2"
print([lookup(table, Key(2)) for _ in range(2)], calls)


# The site meets receivers of other kinds after settling on one: str, then
# a str subclass (its payload's method, or its own), an instance, bytes.
class Shout(str):
    def upper(self):
        return "SHOUT"


class Quiet(str):
    pass


class Thing:
    def upper(self):
        return "thing"


def up(x):
    return x.upper()


print([attempt(up, x) for x in ["ab", "cd", Quiet("ef"), Shout("gh"), Thing(), b"ij", "kl", 5, "mn"]])


# A method rebound on a subclass instance's class mid-way, and a keyword
# method (split) called positionally, then with keywords at its own site.
def cut(s, n):
    return s.split(None, n)


def cut_kw(s, n):
    return s.split(maxsplit=n)


print([cut("a b c", 1), cut("a b c", 1), cut("a b c", -1), cut_kw("a b c", 1),
       cut_kw("a b c", 0)])
Quiet.split = lambda self, sep=None, n=-1: ["own"]
print([cut(Quiet("x y"), 1), cut("x y", 1)])
del Quiet.split
print([cut(Quiet("x y"), 1)])
