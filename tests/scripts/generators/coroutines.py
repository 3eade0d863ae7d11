# Coroutines driven by asyncio.run, awaiting each other and gathered tasks,
# and async generators consumed by async for and through their methods.
import asyncio

async def add(a, b):
    await asyncio.sleep(0)
    return a + b

async def chain(n):
    total = 0
    for i in range(n):
        total = await add(total, i)
    return total

print(asyncio.run(chain(5)))

async def failing():
    await asyncio.sleep(0)
    raise ValueError("inside the coroutine")

async def catches():
    try:
        await failing()
    except ValueError as e:
        return "caught: " + str(e)

print(asyncio.run(catches()))

try:
    asyncio.run(failing())
except ValueError as e:
    print("asyncio.run raised", repr(e))

async def gathered():
    return await asyncio.gather(add(1, 2), add(3, 4), chain(3))

print(asyncio.run(gathered()))

async def with_tasks():
    t = asyncio.create_task(add(10, 20))
    return await t

print(asyncio.run(with_tasks()))

# Async generators.
async def ticks(n):
    for i in range(n):
        await asyncio.sleep(0)
        yield i
    print("ticks done")

async def consume():
    got = []
    async for t in ticks(3):
        got.append(t)
    squares = []
    async for t in ticks(4):
        squares.append(t * t)
    return got, squares

print(asyncio.run(consume()))

async def methods():
    g = ticks(5)
    print("first", await g.__anext__())
    print("asend", await g.asend(None))
    await g.aclose()
    try:
        await g.__anext__()
    except StopAsyncIteration:
        print("closed: StopAsyncIteration")

asyncio.run(methods())

async def thrower():
    try:
        yield 1
    except KeyError as e:
        print("async gen caught", repr(e))
        yield 2

async def throws():
    g = thrower()
    print(await g.__anext__())
    print(await g.athrow(KeyError("k")))

asyncio.run(throws())

# A coroutine runs once: awaiting it again gives the cached result without
# running the body again.
async def once():
    print("body runs")
    return 1

async def twice():
    c = once()
    print(await c, await c)

asyncio.run(twice())

# Async context managers.
class Resource:
    async def __aenter__(self):
        print("enter")
        return self
    async def __aexit__(self, *exc):
        print("exit", exc[0].__name__ if exc[0] else None)
        return True

async def uses():
    async with Resource() as r:
        raise OSError("suppressed by __aexit__")
    return "after"

print(asyncio.run(uses()))
