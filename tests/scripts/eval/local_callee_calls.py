# Calls whose callee is a local (a parameter, its default, a name bound in
# the body) and whose arguments are locals or literals: the callee's
# defaults and arity are read at each call, and an unbound callee is the
# local's error.
def cell(sheet, key, sep="!"):
    return sheet + sep + key


formula = lambda ROW, COLUMN, ref, cell=cell: cell("S", ref)


def run(f, ref):
    return f(None, None, ref)


print(run(formula, "A1"))
# Changed defaults between calls of the same sites.
cell.__defaults__ = (":",)
print(run(formula, "B2"))
formula.__defaults__ = (lambda s, k: (s, k),)
print(run(formula, "C3"))
formula.__defaults__ = None
try:
    run(formula, "D4")
except TypeError as e:
    print("TypeError:", e)


def arity(f):
    out = []
    for args in ((), (1,), (1, 2), (1, 2, 3)):
        try:
            if len(args) == 0:
                out.append(f())
            elif len(args) == 1:
                out.append(f(1))
            elif len(args) == 2:
                out.append(f(1, 2))
            else:
                out.append(f(1, 2, 3))
        except TypeError as e:
            out.append(str(e))
    return out


def two(a, b):
    return a + b


def opt(a, b=10):
    return a + b


def kwonly(a, *, b=5):
    return a * b


for fn in (two, opt, kwonly, lambda a, b=None: (a, b)):
    print(arity(fn))


def unbound_callee():
    try:
        g(1)
    except UnboundLocalError as e:
        print("UnboundLocalError:", e)
    g = print


unbound_callee()


def rebinding(n):
    step = lambda k: k - 1
    total = 0
    while n > 0:
        n = step(n)
        total += n
        if n == 5:
            step = lambda k: k - 2
    return total


print(rebinding(12))


def deep(n, f=None):
    return n if n == 0 else f(n - 1, f)


try:
    deep(5000, deep)
except RecursionError as e:
    print("RecursionError:", e)
print(deep(50, deep))
