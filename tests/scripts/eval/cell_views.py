# Captured names seen both by position and by name: a call's captured
# values start outside any map and move into one when something asks for
# the namespace by name (locals(), exec(), a class body, del, a failed
# look-up's suggestions); every reader must see the same cells either way.
import gc
import weakref


# More captured names than fit inside the namespace record, some unbound.
def many(n):
    a, b, c, d, e, f = n, n + 1, n + 2, n + 3, n + 4, n + 5

    def total():
        return a + b + c + d + e + f + (g if n > 1 else 0)

    g = 100
    return total


print([many(k)() for k in range(4)])


# Sibling closures share cells; nonlocal writes are seen at once, also
# after the owner's frame ended, also across a by-name view made later.
def pair():
    x = 0

    def inc():
        nonlocal x
        x += 1
        return x

    def get():
        return x

    def names():
        return sorted(locals())

    return inc, get, names


inc, get, names = pair()
inc()
inc()
print(get(), names(), inc(), get())


# locals() and exec/eval in the scope that owns the cells.
def viewed(k):
    y = k * 2
    z = "z"
    seen = sorted(locals().items())
    reader = lambda: (y, z)
    y += 1
    after = sorted(locals().items(), key=lambda kv: kv[0])
    r = eval("y + 1", None, locals())
    exec("w = y * 3", None, locals())
    return seen[:2], [kv[0] for kv in after], r, reader()


print(viewed(5))


# A class body inside the function reads the cells by name; methods close
# over them too, and a later write is seen by both.
def with_class(tag):
    label = tag

    class Box:
        kind = label + "!"

        def show(self):
            return label

    before = Box().show()
    label = tag.upper()
    return Box.kind, before, Box().show()


print(with_class("ab"))


# del of a captured name empties the cell for every closure; rebinding
# fills it again.
def deleted():
    v = 1
    look = lambda: v
    del v
    try:
        look()
    except NameError as exc:
        first = isinstance(exc, NameError)
    v = 2
    return first, look()


print(deleted())


# Closures over loop variables: one cell per call, rebound each round;
# default arguments freeze a value.
def loop_cells():
    late = []
    frozen = []
    for i in range(3):
        late.append(lambda: i)
        frozen.append(lambda i=i: i)
    return [f() for f in late], [f() for f in frozen]


print(loop_cells())
print([f() for f in [(lambda j: (lambda: j * j))(j) for j in range(4)]])


# Recursion through a captured name, and mutual recursion of two closures.
def fact_maker():
    def fact(n):
        return 1 if n <= 1 else n * fact(n - 1)

    def even(n):
        return True if n == 0 else odd(n - 1)

    def odd(n):
        return False if n == 0 else even(n - 1)

    return fact, even


fact, even = fact_maker()
print(fact(10), even(9), even(10))


# A misspelt captured name is suggested from the cells.
def misspelt():
    counter = 3

    def use():
        return countr

    keep = lambda: counter
    return use


try:
    misspelt()()
except NameError as exc:
    print(exc)


# Generators keep their call's cells alive between steps.
def gen_cells(limit):
    seen = []

    def note(v):
        seen.append(v)

    for k in range(limit):
        note(k)
        yield len(seen)


print(list(gen_cells(4)))


# A closure that captures itself is a cycle the collector frees, whether
# its cells were only read by position or also viewed by name.
class Token:
    pass


def self_loop(view):
    token = Token()

    def again():
        return again, token

    if view:
        sorted(locals())
    return again, weakref.ref(token)


for view in (False, True):
    fn, ref = self_loop(view)
    assert fn()[0] is fn
    del fn
    gc.collect()
    print(view, ref() is None)
