# Conditions of if/elif/while decided as branches: each operand's truth is
# asked once, comparisons keep the operator protocol, errors keep their
# lines, and `and`/`or` still give back an operand where a value is wanted.

calls = []


class Flag:
    def __init__(self, name, value):
        self.name, self.value = name, value

    def __bool__(self):
        calls.append(self.name)
        return self.value


class Loose:
    """__eq__ and __lt__ give back non-bool values, whose truth decides."""

    def __init__(self, v):
        self.v = v

    def __eq__(self, other):
        calls.append("eq")
        return [1] if self.v == other else []

    def __lt__(self, other):
        calls.append("lt")
        return Flag("lt-result", self.v < other)


class BadBool:
    def __bool__(self):
        raise ValueError("no truth here")


class NotBool:
    def __bool__(self):
        return 2


def branch(c):
    if c:
        return "then"
    return "else"


def run(label, fn):
    calls.clear()
    try:
        out = fn()
    except Exception as e:
        out = f"{type(e).__name__}: {e}"
    print(f"{label:28} {out!r:40} {calls}")


def plain_values():
    def stmt(c):
        if c:
            return 1
        return 0
    def neg(c):
        if not c:
            return 1
        return 0
    def loop(c):
        n = 0
        while c and n < 2:
            n += 1
        return n
    values = [None, 0, -1, 2**70, 0.0, -0.0, float("nan"), "", "x", [], [0], (), {}, {0: 0},
              set(), range(0), range(1), b"", 0j, Flag("f", False), Flag("t", True)]
    run("truth of values", lambda: [stmt(v) for v in values] + [neg(v) for v in values] + [loop(v) for v in values])


def and_or():
    a, b = Flag("a", False), Flag("b", True)
    run("if a and b", lambda: branch(a and b))
    def f1():
        if a and b:
            return "then"
        return "else"
    run("stmt: a and b", f1)
    def f2():
        if b or a:
            return "then"
        return "else"
    run("stmt: b or a", f2)
    def f3():
        if not (a or b):
            return "then"
        return "else"
    run("stmt: not (a or b)", f3)
    def f4():
        if (a and b) or (b and a):
            return "then"
        elif b:
            return "elif"
        return "else"
    run("stmt: (a and b) or (b and a)", f4)
    def f5():
        x = a and b
        y = b or a
        z = a or 0
        w = 0 or [] or ""
        return (x.name, y.name, z, w, 1 and 2, None or 3)
    run("value position", f5)


def comparisons():
    lo, hi = -10, 10
    def between(v):
        if lo <= v <= hi:
            return "in"
        elif v < lo:
            return "below"
        return "above"
    run("chained ints", lambda: [between(v) for v in (-11, -10, 0, 10, 11)])
    run("chained floats", lambda: [between(v) for v in (-10.5, -10.0, 2.5, 10.0, 1e300)])
    run("chained mixed", lambda: [between(v) for v in (True, 2**70, -(2**70), 3.0)])
    def mixed(a, b):
        out = []
        if a == b:
            out.append("eq")
        if a < b:
            out.append("lt")
        if a >= b:
            out.append("ge")
        return out
    big = 2**53
    run("int with float", lambda: [mixed(*p) for p in (
        (1, 1.0), (2.5, 2), (-3, -2.5), (big, float(big)), (-big, -float(big) - 2),
        (float(big) + 2, big), (3, float("inf")), (float("-inf"), -(2**62)),
        (True, 1.0), (0, -0.0), (float("nan"), 1))])
    nan = float("nan")
    def nan_tests():
        out = []
        if nan == nan:
            out.append("eq")
        if nan != nan:
            out.append("ne")
        if not nan < 1.0:
            out.append("not-lt")
        if nan <= nan or nan >= nan:
            out.append("le-ge")
        return out
    run("nan", nan_tests)
    def ints(n):
        out = []
        if n == 0:
            out.append("zero")
        if n != 3:
            out.append("not3")
        if n > 2:
            out.append("gt2")
        if n >= 2.5:
            out.append("ge2.5")
        if n < 2**64:
            out.append("lt-big")
        if n > -(2**53) and n < 9007199254740992:
            out.append("in-53")
        return out
    run("int literal right", lambda: [ints(n) for n in (0, 3, 2.75, 2**65, True, 9007199254740990.0, float("nan"))])
    def strs(s):
        if s == "abc":
            return "same"
        if s != "abd" and s < "b":
            return "less"
        return "other"
    run("strings", lambda: [strs(s) for s in ("abc", "abd", "a", "z")])
    def loose(x):
        if x == 3:
            return "eq"
        if x < 2:
            return "lt"
        return "neither"
    run("non-bool comparison results", lambda: [loose(Loose(v)) for v in (3, 1, 5)])
    def tuples(t):
        if (1, 2) == t:
            return "pair"
        if t < (1, 3):
            return "less"
        return "other"
    run("tuples", lambda: [tuples(t) for t in ((1, 2), (1, 2, 0), (2,))])


def identity():
    sentinel = object()
    def kinds(x):
        out = []
        if x is None:
            out.append("none")
        if x is not None:
            out.append("some")
        if x is sentinel:
            out.append("sentinel")
        if x is not sentinel and x is not int:
            out.append("neither")
        if type(x) is int or type(x) is float:
            out.append("number")
        if not x is None:
            out.append("not-is")
        return out
    run("identity", lambda: [kinds(x) for x in (None, sentinel, 1, 2.5, int, "s")])
    def same_float():
        v = 2.5
        w = v
        u = -0.0
        return (v is w, w is not u)
    run("float identity", same_float)


def errors():
    def bad_cmp(x):
        if x < "a":
            return "lt"
        return "ge"
    run("int < str", lambda: bad_cmp(1))
    def bad_cmp_int(x):
        if x > 0:
            return "gt"
        return "le"
    run("str > int literal", lambda: bad_cmp_int("s"))
    def bad_bool():
        if BadBool() and True:
            return "then"
        return "else"
    run("__bool__ raises", bad_bool)
    def bad_truth():
        if not NotBool():
            return "then"
        return "else"
    run("__bool__ gives int", bad_truth)
    def unbound():
        if y is None:
            return "none"
        y = 1
    run("unbound local", unbound)
    def unbound_truth():
        if w:
            return "w"
        w = 1
    run("unbound local's truth", unbound_truth)
    def unbound_not():
        if not w:
            return "w"
        w = 1
    run("unbound local negated", unbound_not)
    def negated(c):
        if not c:
            return 1
        return 0
    run("__bool__ raises, negated", lambda: [negated(v) for v in (1, BadBool())])
    def unbound_right():
        x = 1
        if x < z:
            return "lt"
        z = 2
    run("unbound right", unbound_right)
    def unbound_left():
        x = 1
        if q is x:
            return "same"
        q = 2
    run("unbound left of is", unbound_left)
    def where():
        x = 1
        y = None
        if x is not None and y is None and x < "s":
            return "lt"
    try:
        where()
    except TypeError as e:
        tb, lines = e.__traceback__, []
        while tb is not None:
            lines.append(tb.tb_lineno)
            tb = tb.tb_next
        print("traceback lines:", lines)


def loops():
    def count(n):
        i, seen = 0, []
        while i < n and len(seen) < 5:
            seen.append(i)
            i += 1
        else:
            seen.append("done")
        return seen
    run("while", lambda: [count(0), count(3), count(9)])
    def walrus():
        x, out = 5, []
        while x > 0 and (x := x - 2) is not None:
            out.append(x)
        return out
    run("walrus in condition", walrus)
    def rebinding():
        x = 1
        if x == (x := 2):
            return "equal"
        return ("differ", x)
    run("right operand rebinds left", rebinding)


plain_values()
and_or()
comparisons()
identity()
errors()
loops()
