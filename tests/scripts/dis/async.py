# Coroutines and asynchronous generators: `await` is one instruction, and
# `async for` and `async with` reach the compiler already lowered.
import dis


async def fetch(session, url):
    response = await session.get(url)
    return await response.text()


async def ticks(n):
    for i in range(n):
        yield i
        await sleep(0)


async def consume(source, lock):
    async with lock:
        async for item in source:
            print(item)


dis.dis(fetch)
dis.dis(ticks)
dis.dis(consume)
