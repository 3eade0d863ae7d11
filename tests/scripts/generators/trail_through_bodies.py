# Frames an exception leaves inside generator bodies and context managers
# are kept as raw positions until the traceback is read; these reads come
# after the generators are gone, after __exit__ looked at the traceback,
# and after throw() and close() on generators that never ran.
import gc
import weakref


def lines(tb):
    out = []
    while tb is not None:
        out.append((tb.tb_frame.f_code.co_name, tb.tb_lineno))
        tb = tb.tb_next
    return out


def fail(x):
    raise ValueError(x)


def walked(n):
    for i in range(n):
        if i == 2:
            fail(i)
        yield i


def fibered(n):
    try:
        for i in range(n):
            if i == 2:
                fail(i)
            yield i
    finally:
        pass


def drain(gen):
    return list(gen)


for make in (walked, fibered):
    try:
        drain(make(5))
    except ValueError as e:
        err = e
    print(make.__name__, lines(err.__traceback__))


# A generator that catches, reads the traceback and raises on.
def rethrow():
    try:
        yield 1
        fail("inner")
    except ValueError as e:
        print("in body", lines(e.__traceback__))
        raise


g = rethrow()
next(g)
try:
    next(g)
except ValueError as e:
    print("after body", lines(e.__traceback__))


# throw() and close() before the first resumption: the body never runs.
def never():
    print("body ran")
    yield 1


g = never()
try:
    g.throw(KeyError("thrown"))
except KeyError as e:
    print("thrown into new", repr(e))
g = never()
g.close()
print("closed new", list(g))


# __exit__ reads the traceback while the exception is on its way.
class Watch:
    def __init__(self, suppress, replace=False):
        self.suppress = suppress
        self.replace = replace

    def __enter__(self):
        return self

    def __exit__(self, kind, value, tb):
        print("exit sees", kind.__name__, lines(tb))
        if self.replace:
            raise RuntimeError("from exit")
        return self.suppress


def guarded(suppress, replace=False):
    with Watch(suppress, replace):
        fail("in with")
    return "suppressed"


print(guarded(True))
for replace in (False, True):
    try:
        guarded(False, replace)
    except Exception as e:
        ctx = e.__context__
        names = [name for name, _ in lines(e.__traceback__)]
        print(type(e).__name__, names, ctx and lines(ctx.__traceback__))


# Paused generators in a cycle, holding an exception with unread frames.
class Node:
    pass


def holder(node):
    try:
        fail("held")
    except ValueError as e:
        node.err = e
        e.node = node
        yield node


refs = []
for _ in range(5):
    n = Node()
    n.gen = holder(n)
    next(n.gen)
    refs.append(weakref.ref(n))
    del n
gc.collect()
print("cycles left", sum(r() is not None for r in refs))
