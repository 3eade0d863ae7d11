# Traceback entries are made from the frames an exception left only when
# something reads them: these reads come late, after re-raises, writes of
# __traceback__ and chaining, and must see every frame in order.
import traceback


def lines(tb):
    out = []
    while tb is not None:
        out.append((tb.tb_frame.f_code.co_name, tb.tb_lineno))
        tb = tb.tb_next
    return out


def inner():
    raise ValueError("inner")


def middle():
    inner()


def outer():
    middle()


def caught():
    try:
        outer()
    except ValueError as e:
        return e


# Read after every frame it left is gone.
e = caught()
print("after return", lines(e.__traceback__))
print("same object", e.__traceback__ is e.__traceback__)


# Re-raised through several frames, read only at the top.
def reraise(depth):
    if depth == 0:
        try:
            outer()
        except ValueError:
            raise
    reraise(depth - 1)


try:
    reraise(3)
except ValueError as e:
    print("re-raised", lines(e.__traceback__))


# Read in the middle, then raised on: the later frames go in front.
def peek_then_raise():
    try:
        middle()
    except ValueError as e:
        print("peek", lines(e.__traceback__))
        raise


def top():
    peek_then_raise()


try:
    top()
except ValueError as e:
    print("after peek", lines(e.__traceback__))


# A stored exception raised again keeps its old entries behind the new ones.
kept = caught()
def raise_kept():
    raise kept


try:
    raise_kept()
except ValueError as e:
    print("raised again", lines(e.__traceback__))

# A script's write of __traceback__ replaces what was collected.
for value in (None, "written"):
    x = caught()
    x.__traceback__ = None if value is None else caught().__traceback__.tb_next
    try:
        raise x
    except ValueError as e:
        print("written", value, lines(e.__traceback__))

y = caught()
z = ValueError("other").with_traceback(y.__traceback__.tb_next.tb_next)
try:
    raise z
except ValueError as e:
    print("with_traceback", lines(e.__traceback__))


# Context and cause keep their own tracebacks.
def chained():
    try:
        outer()
    except ValueError as e:
        raise KeyError("k") from e


def implicit():
    try:
        middle()
    except ValueError:
        {}["missing"]


for fn in (chained, implicit):
    try:
        fn()
    except KeyError as k:
        other = k.__cause__ if k.__cause__ is not None else k.__context__
        print(fn.__name__, lines(k.__traceback__), lines(other.__traceback__))

# Formatted through the traceback module after the frames are gone.
text = "".join(traceback.format_tb(caught().__traceback__))
print(text.count("File"), [l.split(", in ")[1] for l in text.splitlines() if ", in " in l])
print("never raised", ValueError("x").__traceback__)


# An exception class is made an instance once, and its failure is raised.
class Loud(Exception):
    made = 0

    def __init__(self):
        Loud.made += 1
        raise RuntimeError("cannot make Loud")


for stmt in ("raise Loud", "raise ValueError('v') from Loud"):
    Loud.made = 0
    try:
        exec(stmt)
    except RuntimeError as e:
        print(stmt, "->", type(e).__name__, e, Loud.made)


# An exception kept in a cycle with its frames not yet read is collected.
import gc
import weakref


class Kept(ValueError):
    pass


def cyclic():
    try:
        raise Kept("cycle")
    except Kept as e:
        e.me = e
        return weakref.ref(e)


refs = [cyclic() for _ in range(5)]
gc.collect()
print("alive after collect", sum(r() is not None for r in refs))
