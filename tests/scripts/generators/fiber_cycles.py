# Fiber-run bodies (a try around the yield) run compiled, with the yields
# and what can pause handed to the tree walker. A body paused inside a for
# loop, a try or a yield mid-expression holds values on its stack; when
# those lead back to the generator the collector must still free it.
import gc
import weakref


class Box:
    pass


def over_own_list(box):
    try:
        for item in box.items:  # the loop's iterable holds the box
            got = yield item * 2
            box.seen.append(got)
    finally:
        box.closed = True


def mid_expression(box):
    try:
        while True:
            total = len(box.seen) + (yield len(box.seen))
            box.seen.append(total)
    finally:
        box.closed = True


def in_handler(box):
    try:
        raise KeyError("k")
    except KeyError as e:
        box.err = e
        try:
            yield e
        finally:
            box.closed = True


closed = []
for make in (over_own_list, mid_expression, in_handler):
    refs = []
    for n in range(4):
        box = Box()
        box.items = [box, 1, 2] if make is over_own_list else []
        box.items = box.items[1:] + [box] if box.items else []
        box.seen = []
        box.gen = make(box)
        first = next(box.gen)
        if make is not in_handler:
            box.gen.send(n)
        refs.append(weakref.ref(box))
        del box, first
    gc.collect()
    print(make.__name__, "left", sum(r() is not None for r in refs))


# Values sent in and results while the body runs compiled.
def accumulate():
    total = 0
    try:
        while True:
            got = yield total
            if got is None:
                break
            total += got
    finally:
        print("accumulate done at", total)
    return total


g = accumulate()
next(g)
for v in (3, 4, 5):
    print("sent", v, "->", g.send(v))
try:
    g.send(None)
except StopIteration as stop:
    print("returned", stop.value)
