# Cells, free variables, global and nonlocal declarations, generators and
# coroutines.
import dis


def outer(a):
    b = 1
    y = 2

    def inner():
        nonlocal y
        y = c
        return a + b

    return inner


def decl():
    global g
    g = 1
    return g


def gen(n):
    x = yield n
    yield from x
    yield


async def coro(t):
    return await t


dis.dis(outer)
dis.dis(decl)
dis.dis(gen)
dis.dis(coro)
dis.dis("def f():\n    x = 1\n    def g():\n        def h():\n            return x\n        return h\n    return g\n")
