# The embedded concurrency and runtime modules over a single-threaded
# interpreter.
import asyncio
import threading
import _thread
import contextvars
import atexit
import gc
import importlib
import importlib.util
import importlib.metadata
import _colorize


async def five():
    return 5


print(asyncio.run(five()), asyncio.run(5))

order = []


async def a():
    order.append("a")
    return "ra"


async def b():
    order.append("b")
    raise ValueError("b failed")


async def main():
    first = await asyncio.gather(a(), a())
    mixed = await asyncio.gather(a(), b(), return_exceptions=True)
    slept = await asyncio.sleep(1, "x")
    return first, [type(m).__name__ for m in mixed], slept


print(asyncio.run(main()), order)

try:
    asyncio.run(b())
except ValueError as e:
    print("propagated:", e)

out = []
t = threading.Thread(target=out.append, args=(1,))
t.start()
print(out, t.join(), t.is_alive(), threading.current_thread().name)
seen = []
threading.Thread(target=lambda: seen.append(threading.current_thread().name)).start()
print(seen)
lock = threading.Lock()
print(lock.acquire(), lock.acquire(), _thread.allocate_lock().locked())
try:
    _thread.start_new_thread(print, ())
except _thread.error as e:
    print("thread error:", e)

v = contextvars.ContextVar("v")
try:
    v.get()
except LookupError as e:
    print("LookupError", e)
tok = v.set(1)
print(v.get())
v.reset(tok)
print(v.get("dflt"))
w = contextvars.ContextVar("w")
try:
    w.reset(tok)
except ValueError as e:
    print(e)
print(repr(v))


def never():
    print("never runs")


print(atexit.register(never) is never, gc.collect(), gc.isenabled())
print(importlib.util.find_spec("no_such_module_x"), importlib.util.find_spec("helper_mod").name)
print(importlib.import_module(".sibling", "pkg").WHO)
try:
    importlib.import_module(".b")
except TypeError as e:
    print(e)
try:
    importlib.metadata.version("numpy")
except importlib.metadata.PackageNotFoundError as e:
    print("no package:", e.name)
print(repr(_colorize.get_theme().argparse.heading))
