with a as b, c:
    body(b)

async def copy(src, dst):
    async with open(src) as f, open(dst, "w") as g:
        await g.write(await f.read())

with (lock, log as out,):
    out.write("x")
