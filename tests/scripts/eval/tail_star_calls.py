# Calls of leading positionals and one starred argument last,
# `fn(None, None, *refs)`, inside function bodies: every kind of iterable
# and callee, the lengths either side of the stack's room, binding errors,
# and evaluation order.

log = []


def note(tag, value):
    log.append(tag)
    return value


def show(*args, **kwargs):
    return args, sorted(kwargs.items())


def three(a, b, c=0):
    return a, b, c


def gen(n):
    yield from range(n)


class Box:
    def __init__(self, *items):
        self.items = items


def grows(a, *rest):
    # The list spread into this call is the caller's: changing it here
    # leaves the arguments as they were passed.
    spread.append(a)
    return a, rest, len(spread)


spread = [1, 2]


def run(label, fn, wording=True):
    # wording=False: only the error's type (our wording of it is our own).
    try:
        print(label, fn())
    except Exception as e:
        print(label, type(e).__name__, e if wording else "")


def cases():
    xs = [1, 2]
    t = (3, 4)
    fifteen = list(range(15))
    f = three
    run("tuple", lambda: show(0, *t))
    run("list", lambda: show(0, None, *xs))
    run("empty", lambda: show(0, *()))
    run("generator", lambda: show(0, *gen(3)))
    run("str", lambda: show(0, *"ab"))
    run("dict", lambda: show(0, *{"k": 1}))
    run("range", lambda: show(0, *range(3)))
    run("long tuple", lambda: show(0, *tuple(range(20))))
    run("room filled", lambda: show(*fifteen[:0], 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, *(15,)))
    run("room passed", lambda: show(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, *(15, 16)))
    run("many lead", lambda: show(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, *t))
    run("binds", lambda: three(1, *xs))
    run("default", lambda: three(1, *[2]))
    run("local callee", lambda: f(1, *t))
    run("too many", lambda: three(1, *[2, 3, 4]))
    run("too few", lambda: three(1, *()))
    run("builtin", lambda: max(0, *xs))
    run("class", lambda: Box(0, *t).items)
    run("bound method", lambda: (lambda m: m(0, *t))(log.__class__([9]).count), False)
    run("bound method", lambda: (lambda m: m(4, *()))(log.__class__([4]).count))
    run("not iterable", lambda: show(0, *5), False)
    run("none", lambda: show(0, *None), False)
    run("not callable", lambda: (lambda g: g(0, *t))(7))
    run("caller's list", lambda: (grows(0, *spread), spread))
    run("stars and keywords", lambda: show(0, *xs, k=1))
    run("two stars", lambda: show(0, *xs, *t))
    # Callee, then the arguments left to right, the starred one once.
    log.clear()
    r = note("f", show)(note("a", 1), note("b", 2), *note("s", [3]))
    print(r, log)


cases()
cases()
