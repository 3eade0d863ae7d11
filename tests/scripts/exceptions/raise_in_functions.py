# raise statements inside function bodies: bare re-raise, classes, causes,
# implicit context, a context chain made circular, and the errors of a bad
# raise, each as a caller sees it.
class Problem(Exception):
    def __init__(self, what):
        super().__init__(f"problem: {what}")
        self.what = what


def reraise():
    try:
        raise KeyError("inner")
    except KeyError:
        raise


def raise_class():
    raise KeyError


def raise_from(cause):
    try:
        int("x")
    except ValueError as exc:
        raise Problem("bad") from (exc if cause == "exc" else cause)


def in_handler():
    try:
        {}["k"]
    except KeyError:
        raise Problem("during")


def nothing_active():
    raise


def not_an_exception():
    raise 5


def circular():
    a = ValueError("a")
    b = ValueError("b")
    a.__context__ = b
    b.__context__ = a
    try:
        raise a
    except ValueError:
        try:
            raise b
        except ValueError as e:
            return e.__context__ is a


def describe(fn, *args):
    try:
        fn(*args)
    except BaseException as e:
        cause = e.__cause__
        ctx = e.__context__
        print(fn.__name__, type(e).__name__, e, "| cause:", repr(cause), "| context:", type(ctx).__name__,
              "| suppress:", e.__suppress_context__)


describe(reraise)
describe(raise_class)
describe(raise_from, "exc")
describe(raise_from, None)
describe(raise_from, KeyError)
describe(raise_from, 5)
describe(in_handler)
describe(nothing_active)
describe(not_an_exception)
print(circular())


# Many raises in a loop keep their chains apart.
def parse(items):
    bad = []
    for item in items:
        try:
            try:
                int(item)
            except ValueError as exc:
                raise Problem(item) from exc
        except Problem as p:
            bad.append((p.what, type(p.__cause__).__name__, p.__context__ is p.__cause__))
    return bad


print(parse(["1", "x", "2", "y"]))
