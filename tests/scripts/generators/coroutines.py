# Coroutines driven by hand with send(None), await, and async generators
# driven by hand: there is no event loop, every await completes at once.

def show(label, f):
    try:
        print(label, repr(f()))
    except StopIteration as e:
        print(label, "StopIteration", repr(e.value))
    except BaseException as e:
        print(label, type(e).__name__, e)

runs = []

async def three():
    runs.append("three")
    return 3

c = three()
print(repr(c).startswith("<coroutine object three"))
print(runs)  # nothing ran yet
show("send", lambda: c.send(None))
show("send again", lambda: c.send(None))  # the kept outcome, body not rerun
print(runs)
show("send arity", lambda: c.send())

c = three()
c.close()
show("after close", lambda: c.send(None))
print(runs)

c = three()
show("throw", lambda: c.throw(ValueError))
show("after throw", lambda: c.send(None))
print(runs)

# await: coroutines, plain values, objects with __await__.
async def add(a, b):
    return a + b

class Later:
    def __await__(self):
        yield "ignored"
        return 42

class LastYield:
    def __await__(self):
        yield "first"
        yield "last"

async def main():
    x = await add(1, 2)
    y = await 5
    z = await Later()
    w = await LastYield()
    c = add(10, 20)
    first = await c
    second = await c  # the same outcome again
    return [x, y, z, w, first, second]

show("main", lambda: main().send(None))

# Errors in a coroutine body reach the awaiting code, every time.
async def fails():
    raise KeyError("k")

async def catches():
    c = fails()
    out = []
    for _ in range(2):
        try:
            await c
        except KeyError as e:
            out.append(repr(e))
    return out

show("errors", lambda: catches().send(None))

# A StopIteration from a coroutine body is not turned into RuntimeError.
async def stops():
    raise StopIteration("s")

async def awaits_stop():
    try:
        await stops()
    except StopIteration as e:
        return "got StopIteration " + str(e)

show("stop", lambda: awaits_stop().send(None))

# Async generators.
async def agen():
    got = yield 1
    print("agen got", got)
    yield 2

async def drive_agen():
    g = agen()
    out = [await g.__anext__(), await g.asend(7)]
    try:
        await g.__anext__()
    except StopAsyncIteration:
        out.append("stop")
    try:
        await g.__anext__()
    except StopAsyncIteration:
        out.append("stop again")
    return out

show("agen", lambda: drive_agen().send(None))

g = agen()
print(g.__name__, repr(g).startswith("<async_generator object agen"))
print(g.__aiter__() is g)

async def athrow_missing():
    try:
        await agen().athrow()
    except TypeError as e:
        return str(e)

show("athrow missing", lambda: athrow_missing().send(None))

async def athrow_catch():
    async def inner():
        try:
            yield 1
        except ValueError:
            yield "caught"
    g = inner()
    await g.__anext__()
    return await g.athrow(ValueError)

show("athrow", lambda: athrow_catch().send(None))

async def aclose_runs_finally():
    async def inner():
        try:
            yield 1
        finally:
            print("agen finally")
    g = inner()
    await g.__anext__()
    await g.aclose()
    try:
        await g.__anext__()
    except StopAsyncIteration:
        return "closed"

show("aclose", lambda: aclose_runs_finally().send(None))

# async for and async with, lowered onto __aiter__/__anext__ and awaits.
async def ticks(n):
    for i in range(n):
        yield i
        await add(0, 0)

class Ctx:
    async def __aenter__(self):
        print("enter")
        return "ctx"
    async def __aexit__(self, t, v, tb):
        print("exit", t)
        return False

async def loops():
    out = []
    async for t in ticks(3):
        out.append(t)
    else:
        out.append("else")
    async with Ctx() as c:
        out.append(c)
    return out

show("async for/with", lambda: loops().send(None))

# A step coroutine that is never awaited leaves the generator untouched.
async def untouched():
    g = ticks(2)
    g.__anext__()
    return await g.__anext__()

show("untouched", lambda: untouched().send(None))
