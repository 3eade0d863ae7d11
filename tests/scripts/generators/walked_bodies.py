# Generator functions whose yields are whole statements inside if, while
# and for blocks run without a fiber; every other body keeps one. Each case
# below is defined twice from one text: as written ("walk"), and with its
# marker line turned into a `yield from` that never runs, which makes the
# body need a fiber ("fiber"). Both must behave alike, line for line.
import sys

MARK = "pass  # marker"


def both(src):
    made = []
    for text in (src, src.replace(MARK, "if False: yield from ()")):
        ns = {"sys": sys}
        exec(text, ns)
        made.append(ns)
    return made


def drive(g, sends=None, limit=40):
    """Runs g to its end, sending a counter (or the given values) back."""
    out = []
    sends = list(sends) if sends is not None else None
    try:
        v = next(g)
        while len(out) < limit:
            out.append(v)
            if sends is None:
                v = g.send(len(out))
            elif sends:
                v = g.send(sends.pop(0))
            else:
                v = next(g)
    except StopIteration as stop:
        out.append(("return", stop.value))
    except Exception as e:
        out.append(("raised", type(e).__name__, str(e)))
    return out


def drive_throw(g, exc):
    try:
        return ("yielded", g.throw(exc))
    except BaseException as e:
        return ("raised", repr(e))


def handled_while(g):
    try:
        raise ValueError("resumer")
    except ValueError:
        return next(g)


def case(name, src, run):
    for label, ns in zip(("walk", "fiber"), both(src)):
        print(name, label, run(ns))


case("loops", """
def gen(n):
    pass  # marker
    total = 0
    for i in range(n):
        if i % 3 == 0:
            continue
        while i > 0:
            if i == 7:
                break
            got = yield i
            total += got
            i -= 2
        else:
            yield "else", i
        if i == 7:
            yield "seven"
    else:
        yield "for-else"
    for j in []:
        yield j
    else:
        x = yield "empty-else"
        yield x
    return total
""", lambda ns: drive(ns["gen"](10)))

case("break in a loop's else leaves the enclosing loop", """
def gen():
    pass  # marker
    for i in range(5):
        while i > 10:
            yield "never"
        else:
            if i == 2:
                break
            yield i
    else:
        yield "not reached"
    yield "after"
""", lambda ns: drive(ns["gen"]()))

case("return from nested loops", """
def gen(stop):
    pass  # marker
    for i in range(3):
        for j in range(3):
            if (i, j) == stop:
                return i * 10 + j
            yield i, j
    yield "ran out"
""", lambda ns: [drive(ns["gen"]((1, 1))), drive(ns["gen"](None))])

case("bare return and falling off the end", """
def gen(k):
    pass  # marker
    if k:
        yield k
        return
    yield "no k"
""", lambda ns: [drive(ns["gen"](1)), drive(ns["gen"](0))])

case("sent values into targets", """
class Box:
    pass

def gen(box, d):
    pass  # marker
    box.attr = yield "attr"
    d["k"] = yield "item"
    a, b = yield "pair"
    first, *rest = yield "star"
    yield box.attr, d, a, b, first, rest
""", lambda ns: drive(ns["gen"](ns["Box"](), {}), sends=[1, 2, (3, 4), "xyz"]))

case("an unpacking target that fails", """
def gen():
    pass  # marker
    a, b = yield "pair"
    yield "not reached"
""", lambda ns: drive(ns["gen"](), sends=[(1, 2, 3)]))

case("throw at a paused yield", """
def gen():
    pass  # marker
    while True:
        yield "ready"
""", lambda ns: (lambda g: [next(g), drive_throw(g, KeyError("k"))])(ns["gen"]()))



def closing(ns):
    g = ns["gen"]()
    out = [next(g), next(g), g.close(), g.close()]
    try:
        next(g)
    except StopIteration as stop:
        out.append(("stopped", stop.value))
    fresh = ns["gen"]()
    out.append(fresh.close())
    out.append(list(fresh))
    return out


case("close", """
def gen():
    pass  # marker
    for i in range(10):
        if i:
            yield i
""", closing)


def reentry(ns):
    out = []
    for how in ("next", "send", "close", "throw"):
        g = ns["gen"](how)
        ns["me"] = g
        out.append(drive(g))
    return out


case("a body resuming itself", """
def gen(how):
    pass  # marker
    yield "start"
    if how == "next":
        next(me)
    elif how == "send":
        me.send(1)
    elif how == "close":
        me.close()
    else:
        me.throw(KeyError)
    yield "not reached"
""", reentry)


def stop_escapes(ns):
    g = ns["gen"]()
    out = [next(g)]
    try:
        next(g)
    except RuntimeError as e:
        out += [str(e), repr(e.__cause__), e.__cause__ is e.__context__, e.__suppress_context__]
    return out


case("StopIteration escaping the body", """
def gen():
    pass  # marker
    it = iter([])
    while True:
        yield "before"
        next(it)
""", stop_escapes)


def delegation(ns):
    def outer():
        r = yield from ns["gen"]()
        yield "returned", r

    g = outer()
    return [next(g), g.send("a"), g.send("b"), drive(g)]


case("delegated to by yield from", """
def gen():
    pass  # marker
    got = []
    while len(got) < 2:
        x = yield len(got)
        got.append(x)
    return got
""", delegation)

case("pipelines and consumers", """
def source(n):
    pass  # marker
    i = 0
    while i < n:
        yield i
        i += 1

def odd(xs):
    pass  # marker
    for x in xs:
        if x % 2:
            yield x

def pairs(xs):
    pass  # marker
    for x in xs:
        yield x, x * x
""", lambda ns: [
    sum(ns["odd"](ns["source"](20))),
    list(zip(ns["source"](3), ns["odd"](ns["source"](9)))),
    dict(ns["pairs"](ns["source"](4))),
    sorted(ns["odd"](ns["source"](7)), reverse=True),
    5 in ns["source"](10),
    max(ns["pairs"](ns["odd"](ns["source"](6)))),
    (lambda a, b, c: (a, b, c))(*ns["source"](3)),
    [x for x in ns["odd"](ns["source"](5)) if x > 1],
])


def mutated(ns):
    items = [1, 2]
    g = ns["gen"](items)
    out = [next(g)]
    items.append(3)
    out += list(g)
    d = {1: 1}
    g = ns["keys"](d)
    out.append(next(g))
    d[2] = 2
    try:
        next(g)
    except RuntimeError as e:
        out.append(str(e))
    return out


case("containers changed while the body is paused", """
def gen(items):
    pass  # marker
    for x in items:
        yield x

def keys(d):
    pass  # marker
    for k in d:
        yield k
""", mutated)

case("closures over loop variables", """
def gen():
    pass  # marker
    fs = []
    for i in range(3):
        fs.append(lambda: i)
        yield [f() for f in fs]
    counter = 0
    def bump():
        nonlocal counter
        counter += 1
        return counter
    while bump() < 3:
        yield "counter", counter
""", lambda ns: drive(ns["gen"]()))

case("globals written by the body", """
seen = 0

def gen():
    pass  # marker
    global seen
    for i in range(3):
        seen += i
        yield seen
""", lambda ns: [drive(ns["gen"]()), ns["seen"]])

case("locals and the handled exception", """
def gen(a):
    pass  # marker
    b = 2
    for c in range(1):
        yield sorted(locals())
    yield repr(sys.exc_info()[1])
""", lambda ns: (lambda g: [next(g), handled_while(g)])(ns["gen"](1)))



def errors(ns):
    out = []
    for n in (2, 0):
        out.append(drive(ns["cond"](n)))
        out.append(drive(ns["body"](n)))
    return out


case("errors in conditions, iterables and bodies", """
def cond(n):
    pass  # marker
    while 6 // n:
        yield n
        n -= 1

def body(n):
    pass  # marker
    for x in range(6 // n, 0, -1):
        yield 6 // (x - 1)
""", errors)


def depth(ns):
    reached = [0]
    ns["reached"] = reached
    try:
        next(ns["rec"](0))
    except RecursionError:
        return reached[0]


# Recursion through generators ends in RecursionError at the same depth on
# both paths.
walk_depth, fiber_depth = [depth(ns) for ns in both("""
def rec(n):
    pass  # marker
    if n > reached[0]:
        reached[0] = n
    for x in rec(n + 1):
        yield x
    yield n
""")]
print("recursion", walk_depth == fiber_depth, walk_depth > 100)
