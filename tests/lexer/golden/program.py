import os.path as p
from . import mod

@decorator(arg=1)
async def fetch(url: str, *args, **kw) -> dict:
    async with session() as s:
        await s.get(url)
    return {k: v for k, v in kw.items() if (n := len(k)) > 0}

match command:
    case [x, *rest] if x is not None:
        result = lambda y=2: y ** 2 // 3 % 4
    case _:
        result @= m; result <<= 1; result >>= 2; result ^= ~1
