# An exception that leaves the body of a with-block over a generator-based
# context manager reaches the generator (throw(type, value, tb), as
# contextlib passes it) and comes back out as the very same object, whether
# the generator lets it through, re-raises it or turns it into another.
import contextlib


@contextlib.contextmanager
def passes():
    yield


@contextlib.contextmanager
def reraises(log):
    try:
        yield
    except ValueError as e:
        log.append(e.args)
        raise


@contextlib.contextmanager
def replaces():
    try:
        yield
    except ValueError as e:
        raise KeyError("replaced") from e


@contextlib.contextmanager
def swallows():
    try:
        yield
    except ValueError:
        pass


def attempt(cm, exc):
    try:
        with cm:
            raise exc
        return "no exception"
    except Exception as e:
        cause = e.__cause__
        return (e is exc, type(e).__name__, e.args, cause is exc)


log = []
orig = ValueError("boom", 2)
print(attempt(passes(), orig))
print(attempt(reraises(log), orig), log)
print(attempt(replaces(), orig))
print(attempt(swallows(), orig))


class Custom(ValueError):
    def __init__(self, code):
        super().__init__("custom", code)
        self.code = code


c = Custom(7)
print(attempt(passes(), c), c.code)


def gen():
    try:
        yield 1
    except LookupError as e:
        yield ("caught", type(e).__name__, e.args)


# throw() with a class and a value: an instance of the class (or of a
# subclass) is delivered itself; any other value becomes the args.
cases = [
    (ValueError, orig), (LookupError, KeyError("k")), (LookupError, "text"), (LookupError, ("a", 1)),
    (LookupError, None), (KeyError, LookupError("wider")),
]
for cls, value in cases:
    g = gen()
    next(g)
    try:
        got = g.throw(cls, value)
        print(cls.__name__, got, got[2] == getattr(value, "args", None))
    except Exception as e:
        print(cls.__name__, "escaped", type(e).__name__, e.args, e is value)
