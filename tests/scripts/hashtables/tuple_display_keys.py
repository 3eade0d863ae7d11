# `(x, y) in c`, `d[x, y]` and `(x, y) == t` in function bodies look the
# key up (or compare it) by its items without making the tuple: the answers
# must be those of the tuple itself, for equal numbers of other kinds, keys
# of other kinds with the same hash, subclasses, misses and errors, and in
# the tree walker's order.


class Eq:
    calls = 0

    def __init__(self, h):
        self.h = h

    def __hash__(self):
        return self.h

    def __eq__(self, o):
        Eq.calls += 1
        return o == (1, 2)


class Clears:
    def __init__(self, table, h):
        self.table, self.h, self.armed = table, h, False

    def __hash__(self):
        return self.h

    def __eq__(self, o):
        if self.armed:
            self.table.clear()
        return False


class T(tuple):
    pass


class D(dict):
    def __missing__(self, k):
        return ("missing", k)


class S(str):
    def __hash__(self):
        return hash(str(self))

    def __eq__(self, o):
        return str(self) == o


def main():
    d = {(1, 2): "a", ("x", "y"): "b", (1.0, 3): "c", (True, 4): "d"}
    s = set(d)
    x, y = 1, 2
    print((x, y) in d, (x, 3) in d, (x, 4) in d, (x, 5) in d, d[x, y], d[x, 3], d[x, 4])
    print((x, y) in s, (x, 3) in s, ("x", "y"[0:1]) in s, ("x", "y") in frozenset(s), ("x", x) in s)
    print((x, y, 3) in d, (x,) + (y,) in d, (x, y) not in d, not (x, 7) in d)
    t = ((0, 0), (x, y))
    print((x, y) in t, (0, x - 1) in t, (x, x) in t, (x, y) in (5, "s", (x, y)))
    print((x, y) in ((0, 0), Eq(0)), (x, 3) in ((1, 3.0),), Eq.calls)
    # A key of another kind filed under the tuple's hash is compared with the tuple.
    d2 = {Eq(hash((1, 2))): 1}
    print((x, y) in d2, d2[x, y], (x, 3) in d2)
    d3 = {}
    c = Clears(d3, hash((1, 2)))
    d3[c] = 0
    d3[(1, 2)] = 1
    c.armed = True
    print((x, y) in d3, len(d3))
    dd = D()
    dd[(0, 1)] = "kept"
    print(dd[x, y], dd[0, x], (x, y) in dd, (x, y) in [(1, 2)], (x, y) in T([(1, 2)]), T((x, y)) in d)
    print((S("x"), "y") in d, (S("x"), "y") in s, (x, 1.5) in {(1, 1.5)}, (x, None) in {(1, None): 0})
    try:
        d[x, 9]
    except KeyError as err:
        print("KeyError", err)
    try:
        print(([], y) in d)
    except TypeError:
        print("TypeError")
    order = []

    def g(v):
        order.append(v)
        return v

    print((g(1), g(2)) in g(s), g(d)[g(1), g(2)], len(order), order[:2], order[3:])
    from collections import namedtuple
    P = namedtuple("P", "a b")
    goals = [(1, 2), (1, 3), (1.0, 2), (True, 2), (1, 2, 3), [1, 2], P(1, 2), T((1, 2)), ("x", "y"), None]
    print([(x, y) == g for g in goals], [("x", "y") == g for g in goals], (x, y) == (1, 2) == t[1])
    big = {(i, j) for i in range(20) for j in range(20)}
    print(sum((i, j) in big for i in range(-1, 22) for j in range(-1, 22)))
    words = {("w%d" % i, "w%d" % (i + 1)): i for i in range(50)}
    print(sum(words["w%d" % i, "w%d" % (i + 1)] for i in range(50)))


main()
