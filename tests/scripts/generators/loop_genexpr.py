# Generator expressions step their clauses' loops one element at a time;
# each case checks a piece of state the steps must carry from one
# resumption to the next.

# Nested clauses with conditions: later iterables are evaluated again for
# every value of the clause before them, and see its target.
print(list((x, y) for x in range(4) if x % 2 == 0 for y in range(x) if y != 1))
print(list(c + str(n) for c in "ab" for n in [1, 2] for _ in range(n)))

# Ranges stepping down, empty ones, and ones near the int64 ends.
print(list(x for x in range(10, 0, -3)), list(x for x in range(5, 5)))
big = 2**63 - 1
print(list(x - big for x in range(big - 2, big)))

# A list grown while the expression walks it: the new items are produced.
items = [1, 2, 3]
for v in (x * 10 for x in items):
    if len(items) < 6:
        items.append(len(items) + 1)
    print(v, end=" ")
print()

# Other iterables: dict keys, a string, a tuple of tuples unpacked, a
# generator function, another generator expression.
def count(n):
    for i in range(n):
        yield i

print(list(k * 2 for k in {"a": 1, "b": 2}), list(ch for ch in "héllo" if ch != "l"))
print(list(a + b for a, b in ((1, 2), (3, 4))), sum(x for x in count(5)))
inner = (x * x for x in count(4))
print(list(x + 1 for x in inner), list(inner))

# Closures over the loop variable see its current value while the
# expression runs and its last value afterwards.
print([f() for f in (lambda: x for x in range(3))])
print([f() for f in list(lambda: x for x in range(3))])

# An assignment expression binds where the expression stands.
last = None
print(sum((last := x) for x in range(5)), last)

# Partly consumed, then handed on: it carries on where it stopped.
g = (x for x in range(6))
print(next(g), next(g), list(g), list(g))

# Resuming itself while it runs.
g = (next(g) for _ in range(3))
try:
    next(g)
except ValueError as e:
    print("ValueError", e)

# A StopIteration escaping the element.
it = iter([1])
g = (next(it) for _ in range(3))
try:
    print(list(g))
except RuntimeError as e:
    print("RuntimeError", e, type(e.__cause__).__name__)

# An error in a later step: the values before it arrived, later steps
# report the same error again (as a generator function's body does).
g = (10 // x for x in [5, 2, 0, 1])
print(next(g), next(g))
for _ in range(2):
    try:
        next(g)
    except ZeroDivisionError as e:
        print("ZeroDivisionError", e)

# send, throw and close.
g = (x for x in range(5))
print(g.send(None), next(g))
try:
    g.throw(KeyError("k"))
except KeyError as e:
    print("thrown", repr(e))
g = (x for x in range(5))
print(next(g))
g.close()
print(list(g))
g = (x for x in range(5))
try:
    g.throw(ValueError("early"))
except ValueError as e:
    print("not started:", e)

# A non-iterable fails at the first step; a class whose __iter__ counts
# its calls is opened once.
g = (x for x in 5)
try:
    next(g)
except TypeError as e:
    print("TypeError", e)

class Counted:
    opened = 0
    def __iter__(self):
        Counted.opened += 1
        return iter([7, 8])

c = Counted()
g = (x for x in c)
print(Counted.opened, list(g), Counted.opened)

# Many expressions stacked on one another: each step resumes the one
# below it.
g = range(5)
for _ in range(200):
    g = (x + 1 for x in g)
print(list(g))
g = range(3)
for _ in range(5000):
    g = (x for x in g)
try:
    next(g)
except RecursionError as e:
    print("RecursionError", e)

# An element that closes or resumes its own expression: "generator already
# executing", and the record stays intact.
for how in ("close", "next"):
    g = (g.close() if how == "close" else next(g) for x in [1, 2])
    try:
        next(g)
    except ValueError as e:
        print(how, "ValueError", e)
