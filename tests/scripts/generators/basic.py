# Generators driven by for loops, list() and sum(): bodies run lazily, in
# strict alternation with their consumer.

log = []

def counter(n):
    log.append("start")
    i = 0
    while i < n:
        log.append("yield " + str(i))
        yield i
        i += 1
    log.append("end")

g = counter(3)
print(log)  # nothing ran yet
for v in g:
    log.append("got " + str(v))
print(log)
print(list(g))  # exhausted

# Values flow both ways through yield from; the inner return value is the
# value of the expression.
def inner():
    yield 1
    yield 2
    return "inner done"

def outer():
    r = yield from inner()
    yield r
    yield from [10, 20]
    yield from range(3)

print(list(outer()))

# Generator expressions: the first iterable is evaluated at once, the rest
# lazily; names are read late, through the enclosing scope.
def make():
    k = 1
    g = (x * k for x in range(4))
    k = 10
    return g

print(list(make()))
print(sum(x * x for x in range(10)))
print(list((a, b) for a in range(3) if a for b in range(a)))

def pairs(xs):
    return [t for t in ((x, y) for x in xs for y in xs if x < y)]

print(pairs([1, 2, 3]))

# Nested generators: a generator consumed inside another's body.
def evens(n):
    for x in counter(n):
        if x % 2 == 0:
            yield x

log = []
print(list(evens(5)))

# A generator left suspended after break resumes where it stopped.
g = counter(5)
log = []
for v in g:
    if v == 1:
        break
print([v for v in g])

# Closures inside a generator body see its locals.
def closures():
    for i in range(3):
        yield lambda: i

print([f() for f in closures()])

# Recursion through generators: an in-order tree walk.
def walk(t):
    if t is None:
        return
    left, val, right = t
    yield from walk(left)
    yield val
    yield from walk(right)

tree = ((None, 1, None), 2, ((None, 3, None), 4, None))
print(list(walk(tree)))

# Unpacking and star arguments consume generators.
a, b, c = (x for x in "abc")
print(a, b, c)
print(*(x + 1 for x in range(3)))

# Errors raised in the body reach the consumer.
def boom():
    yield 1
    raise ValueError("bad")

try:
    for v in boom():
        print("got", v)
except ValueError as e:
    print("ValueError", e)

# A generator expression over a non-iterable fails at its first step.
g = (x for x in 5)
print("made")
try:
    list(g)
except TypeError as e:
    print("TypeError", e)
