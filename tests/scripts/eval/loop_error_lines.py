# An error raised while a loop fetches its next item, binds its target or
# tests its condition again is reported on the loop's own line, not on the
# last statement its body ran. Each function runs twice: the first call is
# walked, later calls run the compiled body.

def items(n):
    for i in range(n):
        yield i
    raise ValueError("items")

def tests(limit):
    state = [0]
    def check():
        state[0] += 1
        if state[0] > limit:
            raise KeyError("test")
        return True
    return check

def for_next():
    for x in items(2):
        y = x
        z = y

def for_continue():
    for x in items(3):
        if x:
            continue
        y = x

def for_target():
    for a, b in [(1, 2), (3,)]:
        c = a + b

def while_retest():
    check = tests(2)
    while check():
        y = 1
        z = 2

def while_continue():
    check = tests(3)
    while check():
        if check:
            continue
        y = 1

def outer_after_inner():
    for x in items(1):
        for y in [1, 2]:
            z = y

def walked_generator():
    def copy():
        for x in items(2):
            yield x
    return list(copy())

def innermost(fn):
    try:
        fn()
    except Exception as e:
        tb = e.__traceback__
        rows = []
        while tb is not None:
            code = tb.tb_frame.f_code
            if code.co_name != "innermost":
                rows.append((code.co_name, tb.tb_lineno - fn.__code__.co_firstlineno))
            tb = tb.tb_next
        return type(e).__name__, rows

for fn in [for_next, for_continue, for_target, while_retest, while_continue,
           outer_after_inner, walked_generator]:
    print(fn.__name__, innermost(fn), innermost(fn))

# At module level (the tree walker).
try:
    for x in items(2):
        y = x
except ValueError as e:
    print("module for", e.__traceback__.tb_lineno)
