# One send/throw/close call site driving generators of every body kind (a
# walked body, a fiber-run one with a try around its yield, a generator
# expression), and the errors such a site must still give.
def walked(n):
    total = 0
    for i in range(n):
        got = yield total + i
        total += got or 0


def fibered(n):
    total = 0
    try:
        for i in range(n):
            got = yield total + i
            total += got or 0
    finally:
        print("fibered closes at", total)


def drive(g, sends):
    out = [next(g)]
    for v in sends:
        try:
            out.append(g.send(v))
        except StopIteration as e:
            out.append(("stop", e.value))
            break
    return out


for make in (walked, fibered):
    print(make.__name__, drive(make(3), [10, 20, 30, 40]))
print("genexpr", drive((x * x for x in range(3)), [None, None, None]))


def poke(g, how, *args):
    try:
        return getattr(g, how)(*args) if how == "getattr" else g.send(*args)
    except (TypeError, StopIteration, ValueError) as e:
        return type(e).__name__ + ": " + str(e)


for make in (walked, fibered):
    g = make(2)
    print(poke(g, "send", 5))
    print(poke(g, "send"))
    print(poke(g, "send", 1, 2))
    print(poke(g, "send", None))
    try:
        g.throw(ValueError("thrown"))
    except ValueError as e:
        print("throw:", e)
    print(poke(g, "send", None))
    g.close()
    g.close()
    print(poke(g, "send", None))


def reentrant():
    yield me.send(None)


me = reentrant()
try:
    next(me)
except ValueError as e:
    print("ValueError:", e)
