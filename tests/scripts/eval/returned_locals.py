# Returns of a local: bound, unbound, captured and changed by an inner
# function, from a generator (StopIteration's value), and tracebacks
# through calls whose callee is a local.
def unbound(flag):
    if flag:
        x = 1
    return x


print(unbound(True))
try:
    unbound(False)
except UnboundLocalError as e:
    print("UnboundLocalError:", e)


def counter():
    n = 0

    def inc():
        nonlocal n
        n += 1
    inc()
    inc()
    return n


print(counter())


def gen(k):
    total = 0
    for i in range(k):
        total += i
        yield i
    return total


g = gen(4)
print(list(g))
try:
    next(gen(0))
except StopIteration as e:
    print("StopIteration value", e.value)


def inner(v):
    return 1 / v


def outer(f, v):
    return f(v)


try:
    outer(inner, 0)
except ZeroDivisionError as e:
    tb = e.__traceback__
    lines = []
    while tb is not None:
        lines.append((tb.tb_frame.f_code.co_name, tb.tb_lineno))
        tb = tb.tb_next
    print(lines)


def make(n):
    def add(x):
        return x + n
    return add


adders = [make(i) for i in range(3)]
print([a(10) for a in adders])
