# Calls with *iterable and **mapping arguments inside function bodies:
# expansion order, evaluation order and the errors of bad operands.

log = []


def note(tag, value):
    log.append(tag)
    return value


def show(*args, **kwargs):
    return args, sorted(kwargs.items())


def three(a, b, c=0, *, d=1):
    return a, b, c, d


def gen(n):
    for i in range(n):
        yield i


def bad_gen():
    yield 1
    raise ValueError("from the iterable")


class Box:
    def __init__(self, *items, **named):
        self.items = items
        self.named = named


def run(label, fn):
    try:
        print(label, fn())
    except Exception as e:
        print(label, type(e).__name__, e)


def cases():
    xs = [1, 2]
    d = {"c": 3}
    run("list", lambda: show(*xs))
    run("two stars", lambda: show(0, *xs, *(3, 4), 5))
    run("generator", lambda: show(*gen(3)))
    run("str", lambda: show(*"ab"))
    run("dict keys", lambda: show(*{"k": 1}))
    run("kw spread", lambda: show(**d))
    run("named and spread", lambda: show(1, b=2, **d, e=5))
    run("bind", lambda: three(*xs, **d))
    run("kw-only", lambda: three(1, *[2], **{"d": 9}))
    run("builtin", lambda: max(*xs, 7))
    run("class", lambda: (lambda b: (b.items, b.named))(Box(*xs, **d)))
    run("empty", lambda: show(*[], **{}))
    run("not iterable", lambda: show(*5))
    run("not mapping", lambda: show(**[1]))
    run("non-str key", lambda: show(**{1: 2}))
    run("twice", lambda: three(1, 2, c=3, **{"c": 4}))
    run("too many", lambda: three(*range(5)))
    run("raising iterable", lambda: show(*bad_gen()))
    # Callee, then arguments left to right, each operand once.
    log.clear()
    r = note("f", show)(note("a", 1), *note("s", [2]), k=note("k", 3), **note("m", {"z": 4}))
    print(r, log)


cases()
cases()
