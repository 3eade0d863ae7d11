# `a + b` of two locals in a function body: strs are joined, ints added
# (past 64 bits too), lists and tuples concatenated without changing either
# operand, a subclass's or a class's own + used, and an unbound operand or
# operands + does not take fail as the protocol says.


class Left(str):
    def __add__(self, other):
        return "L(" + str.__add__(self, other) + ")"


class Right(str):
    def __radd__(self, other):
        return "R(" + other + ")"


class Num:
    def __init__(self, v):
        self.v = v

    def __add__(self, other):
        return Num(self.v + (other.v if isinstance(other, Num) else other))

    def __radd__(self, other):
        return Num(other + self.v)

    def __repr__(self):
        return "Num(%r)" % self.v


def plus(a, b):
    return a + b


def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__, e)


cases = [
    ("Sheet1!", "A1"), ("", ""), ("é", "ü"), ("abc", ""),
    (1, 2), (2 ** 62, 2 ** 62), (-(2 ** 63), -1), (1, 2.5), (True, True),
    ([1], [2]), ((1,), (2,)), (Left("l"), "k"), ("k", Left("l")), ("k", Right("r")),
    (Num(1), 2), (2, Num(1)), (Num(1), Num(2)),
    ("a", 1), (1, "a"), ([1], (2,)), (None, None), (b"x", "y"),
]
for a, b in cases:
    show(f"{a!r} + {b!r}", lambda: plus(a, b))


# The operands are left as they were; the result is a new object.
def untouched(a, b):
    c = a + b
    return a, b, c, c is a


print(untouched([1, 2], [3]))
print(untouched("ab", "cd"))


def left_unbound(b):
    c = a + b
    a = 1


def right_unbound(a):
    c = a + b
    b = 1


show("left unbound", lambda: left_unbound(1))
show("right unbound", lambda: right_unbound(1))


# A joined key finds what its written-out twin stored.
def keys(pre, names):
    d = {}
    for k in names:
        q = pre + k
        d[q] = len(q)
    return d, d.get(pre + names[0]), ("%s%s" % (pre, names[-1])) in d


print(keys("S!", ["A1", "B22", "é3"]))
