# Assignments of a display to an unpacking of its length: every value is
# evaluated before any target is bound, targets bind left to right.


def trace(tag, v):
    print("eval", tag)
    return v


class Box:
    def __init__(self):
        self.items = [0, 1, 2, 3]

    def __setitem__(self, k, v):
        print("set", k, v)
        self.items[k] = v


def swaps():
    a = [10, 20, 30, 40]
    i, j = 1, 3
    a[i], a[j] = a[j], a[i]
    print(a)
    a[i], a[i] = a[i], a[0]  # same place twice: the last binding wins
    print(a)
    a[-1], a[0] = a[0], a[-1]
    print(a)
    x, y = 1, 2
    x, y = y, x
    print(x, y)
    [x, y] = [y, x + y]
    print(x, y)
    p, (q, r) = "p", ("q", "r")
    print(p, q, r)
    b = a  # the same list under two names
    a[0], b[0] = b[1], a[2]
    print(a, b is a)


def order():
    box = Box()
    trace("t0", box)[trace("k0", 0)], trace("t1", box)[trace("k1", 1)] = trace("v0", "A"), trace("v1", "B")
    print(box.items)


def partial():
    a = [1, 2]
    b = [3]
    try:
        a[0], b[5], a[1] = "x", "y", "z"
    except IndexError as e:
        print("IndexError", e)
    print(a, b)
    try:
        u, v = v, 1
    except UnboundLocalError as e:
        print("UnboundLocalError", e)
    try:
        m, n = 1, 2, 3
    except ValueError as e:
        print("ValueError", e)


def gen():
    a, b = (yield "first"), 2
    yield a, b
    c, d = d2, c2 = 5, 6
    yield c, d, d2, c2


swaps()
order()
partial()
g = gen()
print(next(g), g.send("sent"), next(g))
