# A yield in the middle of an expression or statement: the operands
# evaluated before it keep their values while the generator is paused, and
# the expression goes on with the sent value.


def f(*a, **k):
    return (a, sorted(k.items()))


class Box:
    n = 10

    def __init__(self):
        self.items = []

    def take(self, *a, **k):
        return ("take", a, sorted(k.items()))


def run(gen, *sent):
    it = gen()
    out = [next(it)]
    for s in sent:
        try:
            out.append(it.send(s))
        except StopIteration as stop:
            out.append(("return", stop.value))
            break
    return out


box = Box()


def calls():
    yield f(1, (yield "a"), 3)
    yield f(*[1, 2], (yield "b"), *[4])
    yield f(x=1, y=(yield "c"))
    yield f(**{"x": 1}, y=(yield "d"))
    yield box.take(1, (yield "e"), k=(yield "f"))
    box.items.append((yield "g"))
    yield list(box.items)
    yield f(1, f(2, (yield "h")))


def displays():
    yield [1, (yield "a"), 3]
    yield (1, (yield "b"))
    yield sorted({1, (yield "c")})
    yield [*[1, 2], (yield "d")]
    yield {1: "x", (yield "e"): "y", 3: (yield "f")}
    yield {**{1: "x"}, 2: (yield "g")}


def operators():
    yield 5 + (yield "a")
    yield "s" + "t" + (yield "b")
    yield 3 < (yield "c")
    yield 1 < 2 < (yield "d")
    yield None is not (yield "e")
    yield 0 or (yield "f")
    yield [10, 20, 30][(yield "g")]
    yield "abcdef"[1:(yield "h")]
    yield "abcdef"[(yield "i"):4]


def statements():
    b = Box()
    b.n += (yield "a")
    d = {"k": 1}
    d["k"] += (yield "b")
    l = [1, 2, 3]
    l[0:2] += (yield "c")
    x = 1
    x += (yield "d")
    fn = lambda p=1, q=(yield "e"): (p, q)
    try:
        raise ValueError("v")
    except ValueError as e:
        got = yield "f"
        yield (str(e), got)
    try:
        pass
    finally:
        got = yield "g"
    return (b.n, d["k"], l, x, fn(), got)


print(run(calls, 2, "r1", 2, "r2", 3, "r3", 2, "r4", 5, 6, "r5", "item", "r6", 3))
print(run(displays, 2, "r1", 2, "r2", 2, "r3", 3, "r4", 2, 4, "r5", 2))
print(run(operators, 1, "r1", "u", "r2", 4, "r3", 3, "r4", None, "r5", 7, "r6", 2, "r7", 3, "r8", 2))
print(run(statements, 5, 2, [9], 4, 8, "sent", "r1", "last"))


# The callee and the receiver's method are taken before the pause: a
# rebinding while it lasts does not change the call.
def late_binding():
    yield box.take((yield "a"))
    yield f((yield "b"))


it = late_binding()
print(next(it))
old_take, old_f = Box.take, f
Box.take = lambda self, *a: "rebound"
print(it.send(1))
print(next(it))
f = lambda *a: "rebound"
print(it.send(2))
Box.take, f = old_take, old_f


def matching(subject):
    match subject:
        case [a, *rest] if (yield "guard"):
            yield ("first", a, rest, (yield "body"))
        case _:
            yield "other"


print(run(lambda: matching([1, 2, 3]), True, "x", "r"))
print(run(lambda: matching([1, 2, 3]), False, "r"))
