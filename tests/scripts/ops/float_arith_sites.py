# Arithmetic of locals, float literals and fields inside function bodies:
# the float results bit for bit, and every case that is not all floats
# (ints, strs, subclasses, properties, a zero divisor, an unbound local)
# behaving as the plain operators do.
import math


def bits(x):
    return x.hex() if isinstance(x, float) else repr(x)


class P:
    def __init__(self, x, v):
        self.x = x
        self.v = v


class Slotted:
    __slots__ = ("x", "v")

    def __init__(self, x, v):
        self.x = x
        self.v = v


class Watched:
    reads = 0
    writes = 0

    def __init__(self):
        self._v = 1.5

    @property
    def x(self):
        Watched.reads += 1
        return 2.0

    @x.setter
    def x(self, value):
        Watched.writes += 1

    @property
    def v(self):
        Watched.reads += 1
        return self._v

    @v.setter
    def v(self, value):
        Watched.writes += 1
        self._v = value


class F(float):
    def __sub__(self, other):
        return 100.0

    def __mul__(self, other):
        return 7.0


def combine(a, b, c):
    return [a + b * c, a - b - c, a * b + c * a, (a - b) / c, -a * b, -(a - a), a / b / c, 0.5 * a - 2.5 * b]


def fields(p, q, dt):
    dx = p.x - q.x
    d2 = dx * dx + p.v * p.v
    return [dx, d2, dt / (d2 * dx), p.x * dt + q.v]


def step(p, dx, m):
    p.v -= dx * m
    p.x += dx / m
    p.v *= -m
    p.x /= m
    return p.x, p.v


def assigned(a, b):
    r = a * b - a
    s = r + 0.25
    return r, s


def show(label, f, *args):
    try:
        r = f(*args)
        print(label, [bits(x) for x in r] if isinstance(r, (list, tuple)) else bits(r))
    except Exception as e:
        print(label, type(e).__name__, e)


def main():
    inf, nan = float("inf"), float("nan")
    table = [
        (0.1, 0.2, 0.3), (1e308, 10.0, 0.5), (-0.0, 0.0, 1.0), (inf, 2.0, -inf), (nan, 1.0, 2.0),
        (3, 4, 5), (3, 0.5, 2), (True, 2.5, 1.0), (1.5, 0.0, 2.0), (1.0, 2.0, 0.0),
        (F(2.0), 1.0, 3.0), (2 ** 80, 1.5, 2.0),
    ]
    for a, b, c in table:
        show("combine", combine, a, b, c)

    for p, q in [(P(1.25, 0.5), P(0.25, 3.0)), (P(1, 2), P(3, 4)), (Slotted(4.0, 1.0), P(1.0, 2.0)),
                 (Watched(), P(0.5, 0.25)), (P(2.0, 1.0), P(2.0, 1.0)), (P(F(1.0), 1.0), P(0.5, 1.0)),
                 (P("ab", 1.0), P("a", 1.0))]:
        show("fields", fields, p, q, 0.01)
    print("property reads", Watched.reads)

    for p, dx, m in [(P(1.0, 2.0), 0.5, 4.0), (P(1, 2), 0.5, 4.0), (Slotted(1.0, 2.0), 0.5, 4.0),
                     (P(1.0, 2.0), 0.5, 0.0), (P(1.0, 2.0), 1, 2), (P("s", 2.0), 0.5, 4.0)]:
        show("step", step, p, dx, m)
        print("  after", bits(p.x), bits(p.v))
    w = Watched()
    show("step watched", step, w, 0.5, 4.0)
    print("  reads", Watched.reads, "writes", Watched.writes)

    # A site that sees ints for a long while, then floats, then ints again.
    acc = []
    for i in range(200):
        x = i if i < 150 else i + 0.5
        y = 2 if i < 190 else 2.25
        acc.append(x * y - x)
    print("mixed", sum(acc), bits(acc[149]), bits(acc[150]), bits(acc[199]))

    # A field replaced by another type between runs of the same site.
    p = P(1.0, 1.0)
    out = []
    for k in range(6):
        p.v += 0.5 * p.x
        if k == 2:
            p.x = 3
        if k == 4:
            p.v = "text"
            try:
                p.v += 0.5 * p.x
            except TypeError as e:
                out.append(str(e))
            p.v = 1.0
        out.append(bits(p.v))
    print("retyped", out)

    def unbound():
        r = a2 * 1.5
        a2 = 1.0
        return r

    show("unbound", unbound)
    for a, b in [(1.5, 2.0), (2, 3), ("ab", 2), (-0.0, 1.0), (1e308, 10.0)]:
        show("assigned", assigned, a, b)
    show("concat", lambda s, t, u: s + t + u, "a", "b", "c")
    show("sqrt", lambda d: d * math.sqrt(d), 2.0)


main()
