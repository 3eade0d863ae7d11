# send, throw, close and __next__ of generators, and the StopIteration that
# carries a body's return value.

def show(label, f):
    try:
        print(label, repr(f()))
    except StopIteration as e:
        print(label, "StopIteration", repr(e.value), e.args)
    except BaseException as e:
        print(label, type(e).__name__, e)

def echo():
    got = yield 1
    while True:
        got = yield got

g = echo()
show("send to a new generator", lambda: g.send(5))  # 5 dropped: body starts
show("send", lambda: g.send("a"))
show("__next__", lambda: g.__next__())
show("__next__ ignores arguments", lambda: g.__next__(1, 2))
show("send arity", lambda: g.send())
show("iter is itself", lambda: g.__iter__() is g)
print(repr(echo()).startswith("<generator object echo"))

def ret5():
    yield 1
    return 5

g = ret5()
show("first", lambda: g.send(None))
show("end", lambda: g.send(None))
show("again", lambda: g.__next__())

def bare():
    yield 1

g = bare()
next(g)
show("bare return", lambda: next(g))

# throw: handled at the paused yield, or raised out of the call.
def catcher():
    while True:
        try:
            yield 1
        except ValueError as e:
            print("caught", type(e).__name__, e.args)
            yield 2

g = catcher()
next(g)
show("throw class", lambda: g.throw(ValueError))
show("after throw", lambda: next(g))
show("throw instance", lambda: g.throw(ValueError("x")))
show("throw uncaught", lambda: g.throw(KeyError("k")))
show("finished", lambda: next(g))

def plain():
    yield 1

g = plain()
next(g)
show("throw args tuple", lambda: g.throw(KeyError, ("a", "b")))
g = plain()
next(g)
show("throw args None", lambda: g.throw(KeyError, None))
g = plain()
next(g)
show("throw non-exception", lambda: g.throw(5))
show("still paused", lambda: next(g))

# Thrown into a generator that never ran: the body never starts.
ran = []

def never():
    ran.append(1)
    yield 1

g = never()
show("throw into new", lambda: g.throw(KeyError))
show("next after", lambda: next(g))
print("body ran:", ran)

# close()
def cleanup():
    try:
        yield 1
        yield 2
    finally:
        print("cleanup ran")

g = cleanup()
show("close new", lambda: g.close())
show("next after close", lambda: next(g))
g = cleanup()
next(g)
show("close suspended", lambda: g.close())
show("next after close", lambda: next(g))
show("close ended", lambda: g.close())

def stubborn():
    try:
        yield 1
    finally:
        yield 2
        print("never printed")

g = stubborn()
next(g)
show("close ignored", lambda: g.close())
show("next after ignored", lambda: next(g))

def lets_exit_through():
    yield 1

g = lets_exit_through()
next(g)
show("close through", lambda: g.close())

def raises_on_close():
    try:
        yield 1
    except GeneratorExit:
        raise ValueError("while closing")

g = raises_on_close()
next(g)
show("close raising", lambda: g.close())

# Errors from the body, and StopIteration escaping it.
def fails():
    yield 1
    raise ValueError("body")

g = fails()
next(g)
show("body error", lambda: next(g))

def leaks_stop():
    yield 1
    raise StopIteration("x")

g = leaks_stop()
next(g)
try:
    next(g)
except RuntimeError as e:
    print("RuntimeError", e, "cause:", repr(e.__cause__))

# Resuming a generator from inside its own body.
def selfish():
    yield next(me)

me = selfish()
show("already executing", lambda: next(me))

# yield from passes send and throw on to the inner generator.
def inner():
    try:
        x = yield "i1"
        print("inner got", x)
        yield "i2"
    except KeyError:
        print("inner caught KeyError")
        yield "i3"
    return "ret"

def outer():
    r = yield from inner()
    print("outer got", r)
    yield "o"

g = outer()
show("o1", lambda: next(g))
show("o2", lambda: g.send("hello"))
show("o3", lambda: g.throw(KeyError))
show("o4", lambda: next(g))
show("o5", lambda: next(g))

# Closing the outer generator runs the inner one's finally.
def inner2():
    try:
        yield 1
    finally:
        print("inner2 finally")

def outer2():
    yield from inner2()

g = outer2()
next(g)
show("close delegating", lambda: g.close())
