# A branch's test asks each operand's truth once, as CPython's jumps do:
# `and`, `or` and `not` in the tests of if, elif and while, conditional
# expressions and the conditions of comprehensions and generator
# expressions, at module level, in a function and in a generator's body;
# a __bool__ that raises or returns no bool ends the test with its error.
log = []


class B:
    def __init__(self, name, v):
        self.name, self.v = name, v

    def __bool__(self):
        log.append(self.name)
        if self.v is None:
            raise ValueError("no truth for " + self.name)
        return self.v


class Odd:
    def __bool__(self):
        return 1


def show(label, result):
    print(label, result, log)
    log.clear()


t, f = B("t", True), B("f", False)

# Module level.
show("if and", "y" if f and t else "n")
show("if or", "y" if f or t else "n")
show("if not or", "y" if not t or f else "n")
if f and t:
    pass
elif t and f:
    pass
show("elif", None)
n = 0
while t and n < 2:
    n += 1
show("while", n)
show("list", [1 for _ in (1, 2) if f or f])
show("set", {1 for _ in (1,) if t and not f})
show("dict", {k: 1 for k in (1,) if f and t})
show("generator", list(k for k in (1, 2) if not f and t))


def in_function(t, f):
    show("fn if and", "y" if f and t else "n")
    show("fn nested", "y" if (t and f) or (not f and t) else "n")
    if f or (f and t):
        pass
    elif not (t and f):
        pass
    show("fn elif", None)
    n = 0
    while (f or t) and n < 2:
        n += 1
    show("fn while", n)
    show("fn list", [i for i in (1, 2) if t and i > 1])
    show("fn set", {i for i in (1,) if f or t})
    show("fn dict", {i: i for i in (1,) if not (f or f)})
    show("fn generator", sum(i for i in (1, 2) for j in (3,) if t and f or j))


in_function(t, f)


def generator_body(t, f):
    n = 0
    while t and n < 2:
        n += 1
        if f or not f and t:
            yield n
        elif f:
            yield -n


show("generator body", list(generator_body(t, f)))

bad = B("bad", None)
for label, run in (("ifexp", lambda: 1 if t and bad else 0), ("comp", lambda: [1 for _ in (1,) if f or bad]),
                   ("generator", lambda: list(1 for _ in (1,) if t and bad)),
                   ("odd", lambda: 1 if t and Odd() else 0)):
    try:
        run()
    except Exception as e:
        print(label, type(e).__name__, e, log)
        log.clear()


def raises_in_function():
    if t and bad:
        return 1


try:
    raises_in_function()
except ValueError as e:
    show("fn raises", e)
