# The traceback module formats the frames of a caught exception: one
# "File" entry per frame the exception passed, with its source line. (No
# line here fails inside a larger expression: CPython would mark that
# sub-expression with carets, which entries of statement positions cannot.)
import io
import traceback


def show(text):
    print(text.replace(__file__, "SCRIPT"), end="")


def inner(n):
    raise ValueError("bad %d" % n)


def outer():
    inner(3)


try:
    outer()
except ValueError:
    show(traceback.format_exc())
    buf = io.StringIO()
    traceback.print_exc(file=buf)
    print(buf.getvalue() == traceback.format_exc())
    show(traceback.format_exc(limit=1))
    show(traceback.format_exc(limit=-1))

def lookup(d, k):
    raise KeyError(k)


try:
    try:
        lookup({}, "k")
    except KeyError as e:
        raise RuntimeError("wrapped") from e
except RuntimeError as e:
    show("".join(traceback.format_exception(e)))
    names = [(f.name, f.lineno) for f in traceback.extract_tb(e.__traceback__)]
    print(names)

try:
    try:
        outer()
    except ValueError:
        raise ZeroDivisionError("division by zero")
except ZeroDivisionError as e:
    show("".join(traceback.format_exception(type(e), e, e.__traceback__)))
    show("".join(traceback.format_exception(e, chain=False)))

# Never raised: no traceback, so no header and no entries.
print(traceback.format_exception(ValueError("quiet")))
print(traceback.format_exception_only(ValueError("only")))
print(repr(traceback.format_exc()))
for entry in traceback.format_tb(None):
    print(entry)
