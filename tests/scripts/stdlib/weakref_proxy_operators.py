# A weak proxy forwards the operators to its referent: arithmetic both ways
# round and in place, ordering, the container protocol, truth and the
# numeric conversions; a proxy is never hashable.
import operator
import weakref


class Num:
    def __init__(self, v):
        self.v = v

    def __add__(self, o): return Num(self.v + (o.v if isinstance(o, Num) else o))
    def __radd__(self, o): return Num(o + self.v)
    def __sub__(self, o): return Num(self.v - o)
    def __rsub__(self, o): return Num(o - self.v)
    def __mul__(self, o): return Num(self.v * o)
    def __truediv__(self, o): return Num(self.v / o)
    def __floordiv__(self, o): return Num(self.v // o)
    def __mod__(self, o): return Num(self.v % o)
    def __pow__(self, o): return Num(self.v ** o)
    def __matmul__(self, o): return "matmul"
    def __lshift__(self, o): return Num(self.v << o)
    def __rshift__(self, o): return Num(self.v >> o)
    def __and__(self, o): return Num(self.v & o)
    def __xor__(self, o): return Num(self.v ^ o)
    def __or__(self, o): return Num(self.v | o)
    def __iadd__(self, o):
        self.v += o
        return self
    def __neg__(self): return Num(-self.v)
    def __pos__(self): return Num(+self.v)
    def __invert__(self): return Num(~self.v)
    def __abs__(self): return Num(abs(self.v))
    def __int__(self): return int(self.v)
    def __float__(self): return float(self.v)
    def __index__(self): return self.v
    def __lt__(self, o): return self.v < (o.v if isinstance(o, Num) else o)
    def __le__(self, o): return self.v <= (o.v if isinstance(o, Num) else o)
    def __gt__(self, o): return self.v > (o.v if isinstance(o, Num) else o)
    def __ge__(self, o): return self.v >= (o.v if isinstance(o, Num) else o)
    def __eq__(self, o): return self.v == (o.v if isinstance(o, Num) else o)
    def __hash__(self): return hash(self.v)
    def __bool__(self): return self.v != 0
    def __repr__(self): return "Num(%r)" % self.v


class Box(list):
    pass


n = Num(6)
m = Num(4)
p = weakref.proxy(n)
q = weakref.proxy(m)


def show(label, fn):
    try:
        r = fn()
    except Exception as e:
        r = "%s: %s" % (type(e).__name__, e)
    print("%-10s %r" % (label, r))


CASES = [
    ("p + 1", lambda: p + 1), ("1 + p", lambda: 1 + p), ("p + q", lambda: p + q),
    ("p - 1", lambda: p - 1), ("10 - p", lambda: 10 - p), ("p * 2", lambda: p * 2),
    ("p / 4", lambda: p / 4), ("p // 4", lambda: p // 4), ("p % 4", lambda: p % 4),
    ("p ** 2", lambda: p ** 2), ("p @ 1", lambda: p @ 1), ("p << 1", lambda: p << 1),
    ("p >> 1", lambda: p >> 1), ("p & 3", lambda: p & 3), ("p ^ 3", lambda: p ^ 3),
    ("p | 1", lambda: p | 1), ("-p", lambda: -p), ("+p", lambda: +p), ("~p", lambda: ~p),
    ("abs(-p)", lambda: abs(-p)), ("int(p)", lambda: int(p)), ("float(p)", lambda: float(p)),
    ("index", lambda: operator.index(p)), ("[0]*p", lambda: len([0] * p)),
    ("p < q", lambda: p < q), ("p > q", lambda: p > q), ("p <= 6", lambda: p <= 6),
    ("p >= 7", lambda: p >= 7), ("5 < p", lambda: 5 < p), ("p == 6", lambda: p == 6),
    ("p == q", lambda: p == q), ("p != q", lambda: p != q), ("bool(p)", lambda: bool(p)),
    ("hash(p)", lambda: hash(p)), ("p < 'x'", lambda: p < "x"),
]
for label, fn in CASES:
    show(label, fn)

r = p
r += 5
print("p += 5", type(r).__name__, n.v)

b = Box([3, 1, 2])
bp = weakref.proxy(b)
for label, fn in [("len", lambda: len(bp)), ("iter", lambda: list(bp)), ("in", lambda: 2 in bp),
                  ("not in", lambda: 9 in bp), ("[1]", lambda: bp[1]), ("sorted", lambda: sorted(bp)),
                  ("bool", lambda: bool(bp)), ("hash", lambda: hash(bp)), ("+ list", lambda: bp + [4]),
                  ("< list", lambda: bp < [4])]:
    show(label, fn)
bp += [7]
print("in place on a list", type(bp).__name__, b)
gone = Box()
gp = weakref.proxy(gone)
del gone
for label, fn in [("dead +", lambda: gp + [1]), ("dead <", lambda: gp < [1]), ("dead -", lambda: -gp),
                  ("dead len", lambda: len(gp))]:
    show(label, fn)
