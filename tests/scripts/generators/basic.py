# Generators driven by for loops, list(), sum() and unpacking: bodies run
# lazily, in strict alternation with their consumer.

def counter(n):
    print("start")
    i = 0
    while i < n:
        print("yield", i)
        yield i
        i += 1
    print("end")

g = counter(3)
print("made")  # nothing ran yet
for v in g:
    print("got", v)
print(list(g))  # exhausted

# yield from: the inner generator's return value is the value of the
# expression; any other iterable is drained.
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
    return list((x, y) for x in xs for y in xs if x < y)

print(pairs([1, 2, 3]))
print(list(x for x in (y + 1 for y in range(3))))

# A generator consumed inside another's body.
def evens(n):
    for x in counter(n):
        if x % 2 == 0:
            yield x

print(list(evens(3)))

# A generator left suspended after break resumes where it stopped.
g = counter(4)
for v in g:
    if v == 1:
        break
print("broke out")
print(list(g))

# Closures made inside a generator body see its locals.
def closures():
    for i in range(3):
        yield lambda: i * 10

for f in closures():
    print(f())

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
try:
    a, b = (x for x in range(3))
except ValueError as e:
    print("ValueError", e)

# Errors raised in the body reach the consumer.
def boom():
    yield 1
    raise ValueError("bad")

try:
    for v in boom():
        print("got", v)
except ValueError as e:
    print("ValueError", e)

# A StopIteration escaping a body becomes a RuntimeError.
def leaks():
    yield 1
    raise StopIteration("x")

try:
    list(leaks())
except RuntimeError as e:
    print("RuntimeError", e)

# A generator expression over a non-iterable fails at its first step, not
# when it is made.
g = (x for x in 5)
print("made", g)
try:
    list(g)
except TypeError as e:
    print("TypeError", e)

print(counter(1), (x for x in ()))

# Arguments are bound at the call: errors there, not at the first step.
try:
    counter()
except TypeError as e:
    print("TypeError", e)

# Recursion through generators ends in RecursionError, never in a crash.
def down(n):
    yield n
    yield from down(n + 1)

last = None
try:
    for last in down(0):
        pass
except RecursionError as e:
    print("RecursionError", e, last > 900)

def deep(n):
    if n == 0:
        return 0
    return deep(n - 1) + 1

def calls_deep():
    yield deep(900)

print(list(calls_deep()))

def nests(n):
    if n:
        for x in nests(n - 1):
            yield x
    else:
        yield deep(100)

print(list(nests(500)))

# A generator dropped while paused runs no more of its body: not the rest
# of its except clause, not its finally clause. The exception its except
# clause handles is its own: the consumer keeps seeing its own.
def in_handler():
    try:
        raise KeyError("the generator's")
    except KeyError:
        yield 1
        print("handler continued")
    finally:
        print("finally ran")

try:
    raise ValueError("the consumer's")
except ValueError:
    for x in in_handler():
        try:
            raise
        except ValueError as e:
            print("in the loop, handling", e)
        break
    try:
        raise
    except ValueError as e:
        print("after the drop, handling", e)
print("dropped")
