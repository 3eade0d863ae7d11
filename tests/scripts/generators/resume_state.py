# What a resumption hands over and gives back: the exception being handled
# stays the body's own across yields and the resumer's own outside them,
# sent and thrown values arrive once, and closing or throwing into an
# inner generator while the outer one is paused in its loop behaves as it
# does on a generator running alone.
import sys


def current():
    e = sys.exc_info()[1]
    return None if e is None else repr(e)


def handler_gen():
    try:
        raise KeyError("body")
    except KeyError:
        yield current()
        yield current()
    yield current()


g = handler_gen()
steps = [next(g), current()]
try:
    raise ValueError("resumer")
except ValueError:
    steps += [next(g), current()]
steps += [next(g), current()]
print(steps)


def echo():
    got = []
    while True:
        try:
            x = yield len(got)
        except TypeError as e:
            got.append("thrown " + str(e))
            continue
        if x == "stop":
            return got
        got.append(x)


g = echo()
replies = [next(g), g.send("a"), next(g), g.throw(TypeError("t")), g.send("b")]
try:
    g.send("stop")
except StopIteration as stop:
    replies.append(stop.value)
print(replies)


def source(log):
    try:
        for i in range(10):
            yield i
    finally:
        log.append("source done")


def doubled(src, log):
    try:
        for x in src:
            yield x * 2
    except GeneratorExit:
        log.append("doubled closed")
        raise
    finally:
        log.append("doubled done")


cases = []
for action in ("close inner", "throw inner", "close outer", "drain"):
    log = []
    src = source(log)
    outer = doubled(src, log)
    seen = [next(outer), next(outer)]
    try:
        if action == "close inner":
            src.close()
            seen.append(next(outer))
        elif action == "throw inner":
            src.throw(ValueError("into inner"))
        elif action == "close outer":
            outer.close()
            seen.append(next(src))
        else:
            seen += list(outer)
    except (StopIteration, ValueError) as e:
        seen.append(type(e).__name__ + " " + str(e))
    try:
        seen.append(next(outer))
    except StopIteration:
        seen.append("outer ended")
    except ValueError as e:
        # A generator that ended by an error answers every later step
        # with that error (CPython ends the outer loop here instead).
        seen.append("ValueError " + str(e))
    outer.close()
    src.close()
    cases.append((action, seen, log))
for c in cases:
    print(c)


def running():
    yield me.send(None)


me = running()
try:
    next(me)
except ValueError as e:
    print(e)
