# Tracebacks through a generator body are the same whether it is walked
# without a fiber or runs on one (the `yield from` that never runs makes
# the second body of each pair need its fiber). Caret lines are left out.
import sys
import traceback


def report():
    for line in traceback.format_exc().splitlines():
        if line.strip(" ^~"):
            print(line)


def boom(x):
    return 1 // x


def walked(n):
    while True:
        yield boom(n)
        n -= 1


def fibered(n):
    while True:
        yield boom(n)
        n -= 1
    yield from ()


def first_two(g):
    next(g)
    next(g)


for make in (walked, fibered):
    try:
        first_two(make(1))
    except ZeroDivisionError:
        report()


def walked_waits():
    for i in range(3):
        got = yield i


def fibered_waits():
    for i in range(3):
        got = yield i
    yield from ()


for make in (walked_waits, fibered_waits):
    g = make()
    next(g)
    try:
        g.throw(KeyError("thrown"))
    except KeyError:
        report()


def walked_stops():
    yield 1
    raise StopIteration("inside")


def fibered_stops():
    yield 1
    raise StopIteration("inside")
    yield from ()


for make in (walked_stops, fibered_stops):
    try:
        first_two(make())
    except RuntimeError:
        report()
