# Statements reached for the first time on a later call of their function,
# or deeper in a recursion while an outer call is inside the same block,
# run as they would have on the first: branches, loop else blocks, handlers,
# finally blocks, the rest after an early return, generator bodies resumed,
# and the lines their errors name.

def branches(x):
    if x == 0:
        r = "zero"
    elif x == 1:
        a = b = [x]
        r = "one " + str(a is b)
    else:
        r = "many"
        if x > 5:
            r += " big"
    return r


def loops(n, stop):
    out = []
    for i in range(n):
        if i == stop:
            out.append("break")
            break
        out.append(i)
    else:
        out.append("for-else")
    k = 0
    while k < n:
        k += 1
        if k == stop:
            continue
    else:
        out.append("while-else")
    return out


def handlers(x):
    log = []
    try:
        log.append(10 // x)
    except ZeroDivisionError as e:
        log.append(type(e).__name__)
    except TypeError:
        log.append("type")
    else:
        log.append("else")
    finally:
        log.append("finally")
    return log


def early(x):
    if x is None:
        return "none"
    y = x * 2
    z = [y, y + 1]
    return sum(z)


def depth(n, seen):
    # The inner calls reach the else block while the outer ones are in the
    # if block.
    if n > 0:
        seen.append("down")
        depth(n - 1, seen)
        seen.append("up")
    else:
        seen.append("bottom")
        total = len(seen)
        seen.append(total)
    return seen


def counter():
    count = 0

    def bump(by):
        nonlocal count
        if by:
            count += by
        else:
            count = -count
        return count
    return bump


def gen(limit):
    i = 0
    while True:
        if i >= limit:
            yield "done"
            return
        yield i
        i += 1


def walked(items):
    for x in items:
        if x < 0:
            yield "neg"
        else:
            yield x * 10


def fails(x):
    if x:
        y = 1
        return y
    z = [1, 2]
    return z[5]


def line_of(fn, *args):
    try:
        fn(*args)
    except Exception as e:
        tb = e.__traceback__
        while tb.tb_next is not None:
            tb = tb.tb_next
        return type(e).__name__, tb.tb_lineno - fn.__code__.co_firstlineno
    return None


cases = [
    ("branches", branches, [(5,), (0,), (1,), (7,), (1,)]),
    ("loops", loops, [(3, 9), (3, 1), (4, 2), (0, 0)]),
    ("handlers", handlers, [(2,), (0,), ("a",), (5,)]),
    ("early", early, [(None,), (3,), (None,), (4,)]),
]
for name, fn, calls in cases:
    for args in calls:
        print(name, args, fn(*args))

print("depth", depth(3, []))
b = counter()
print("counter", [b(2), b(3), b(0), b(1)])
g = gen(2)
print("gen", next(g), next(g), list(g))
print("walked", list(walked([1, 2])), list(walked([-1, 3])))
print("fails", line_of(fails, 1), line_of(fails, 0), line_of(fails, 0))
