# send, throw and close, return values carried by StopIteration, and
# locals() inside a generator body.

def echo():
    received = []
    try:
        while True:
            v = yield len(received)
            received.append(v)
            print("locals:", sorted(locals()))
    except GeneratorExit:
        print("closing with", received)
        raise
    finally:
        print("finally runs on close")

g = echo()
print(next(g))
print(g.send("a"))
print(g.send("b"))
g.close()
g.close()  # closing twice does nothing
try:
    next(g)
except StopIteration as e:
    print("after close: StopIteration", e.value)

# A value sent to a generator that has not started is dropped: the body
# starts from its first statement.
g = echo()
print("first send:", g.send(1))
g.close()

# Return values reach the caller through StopIteration.value.
def ret(n):
    yield n
    return n * 2

g = ret(5)
print(next(g))
try:
    next(g)
except StopIteration as e:
    print("returned", e.value, e.args)

# throw(): the exception is raised at the yield; a handler may yield again.
def catcher():
    while True:
        try:
            yield "ready"
        except ValueError as e:
            print("caught inside:", e)
            yield "recovered"

g = catcher()
print(next(g))
print(g.throw(ValueError("bad")))
print(next(g))
try:
    g.throw(KeyError("k"))
except KeyError as e:
    print("propagated", repr(e))
# A generator that ended with an error reports that error again on every
# later resumption.
for _ in range(2):
    try:
        next(g)
    except KeyError as e:
        print("again", repr(e))

# throw() into a generator that has not started raises at once.
g = catcher()
try:
    g.throw(RuntimeError("early"))
except RuntimeError as e:
    print("not started:", e)

# A generator that swallows GeneratorExit and yields again.
def stubborn():
    try:
        yield 1
    except GeneratorExit:
        yield 2

g = stubborn()
next(g)
try:
    g.close()
except RuntimeError as e:
    print(type(e).__name__, e)

# StopIteration raised inside a body becomes RuntimeError.
def leaks():
    yield 1
    raise StopIteration("inner")

try:
    list(leaks())
except RuntimeError as e:
    print(type(e).__name__, e, "| cause:", repr(e.__cause__))

# A running generator cannot be re-entered.
def reenter():
    yield next(me)

me = reenter()
try:
    next(me)
except ValueError as e:
    print(type(e).__name__, e)

# yield from passes send and throw through to the inner generator.
def inner():
    got = yield "inner first"
    print("inner got", got)
    try:
        yield "inner second"
    except IndexError:
        print("inner handled IndexError")
    return "inner result"

def outer():
    r = yield from inner()
    print("outer got", r)
    yield "outer last"

g = outer()
print(next(g))
print(g.send("hello"))
print(g.throw(IndexError))

# locals() in a generator gives the generator's own variables.
def gen_locals(a):
    b = a + 1
    yield locals()
    c = b + 1
    yield locals()

g = gen_locals(1)
print(next(g))
print(next(g))
