# Assignment expressions in function and lambda bodies: where each one
# binds (a local, a captured cell, a global, a comprehension's host, a
# nonlocal), what it gives back, and what a failing value leaves behind.
g = "module"


def local_in_lambda():
    get = {1: 10, 2: "two"}.get
    pick = lambda k: (v if (v := get(k)).__class__ is int else repr(v))
    return [pick(1), pick(2), pick(3)]


def local_then_read():
    if (n := len("abc")) > 2:
        return n, (n := n + 1), n
    return None


def captured_by_inner():
    (c := 1)
    read = lambda: c
    first = read()
    (c := 2)
    return first, read()


def declared_global():
    global g
    return (g := "set in function"), g


def in_comprehension():
    last = None
    squares = [last := x * x for x in range(4)]
    return squares, last


def lambda_in_comprehension():
    fs = [lambda: (y := i) for i in range(3)]
    return [f() for f in fs]


def nonlocal_store():
    total = 0

    def add(x):
        nonlocal total
        return (total := total + x)

    return [add(1), add(2), add(3)], total


def failing_value():
    v = "old"
    try:
        (v := 1 // 0)
    except ZeroDivisionError as e:
        return v, type(e).__name__


def unbound_before():
    try:
        print(w)
    except UnboundLocalError as e:
        msg = str(e)
    (w := 5)
    return msg, w


def while_condition():
    items = [3, 1, 4]
    seen = []
    while (x := items.pop() if items else None) is not None:
        seen.append(x)
    return seen, x


def as_argument():
    return max((m := 7), 3), m


def in_generator():
    def gen():
        while (got := (yield)) is not None:
            yield got * 2
    it = gen()
    next(it)
    out = [it.send(5)]
    next(it)
    out.append(it.send(6))
    return out


def lambda_does_not_leak():
    f = lambda: (inner := 9)
    r = f()
    try:
        inner
    except NameError as e:
        return r, type(e).__name__


for case in (local_in_lambda, local_then_read, captured_by_inner, declared_global, in_comprehension,
             lambda_in_comprehension, nonlocal_store, failing_value, unbound_before, while_condition,
             as_argument, in_generator, lambda_does_not_leak):
    # Twice: the first call and a later one of the same code.
    print(case.__name__, case(), case())
print(g)
