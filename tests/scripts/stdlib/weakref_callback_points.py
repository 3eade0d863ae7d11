# A weak reference's callback runs before the next statement wherever the
# object dies: module code, a function body, a loop's body, a generator's
# body, a class body, and one statement after another in a long loop.
import weakref

log = []


class C:
    pass


def watch(o, tag):
    return weakref.ref(o, lambda w: log.append(tag))


o = C()
r = watch(o, "module")
del o
log.append("after module")


def body():
    o = C()
    r = watch(o, "function")
    o = None
    log.append("after function")
    for i in range(3):
        p = C()
        q = watch(p, "loop %d" % i)
        del p
        log.append("after loop %d" % i)
    return r


body()


def gen():
    o = C()
    r = watch(o, "generator")
    del o
    log.append("after generator")
    yield r


list(gen())


class K:
    o = C()
    r = watch(o, "class")
    del o
    log.append("after class")


def many(n):
    kept = []
    for i in range(n):
        o = C()
        kept.append(watch(o, i))
        o = None
        if log[-1] != i:
            log.append(("late", i))
    return kept


many(5000)
print(log[:14])
print(len(log), [x for x in log if isinstance(x, tuple)][:3])
