# try statements without a finally block in compiled functions: the else
# block runs only after a normal end of the body, an error in it passes the
# statement's own handlers, and a raising body still reaches the handlers.
import sys

log = []


def body(mode, i):
    for j in range(3):
        try:
            log.append((mode, j))
            if mode == "return" and j == i:
                return "returned"
            if mode == "break" and j == i:
                break
            if mode == "continue" and j == i:
                continue
            if mode == "raise" and j == i:
                raise KeyError(j)
        except KeyError as e:
            log.append(("caught", e.args[0], sys.exc_info()[0].__name__))
        else:
            log.append(("else", j))
    return "ended"


# The same without an else block.
def bare_body(mode, i):
    for j in range(3):
        try:
            log.append((mode, j))
            if mode == "return" and j == i:
                return "returned"
            if mode == "break" and j == i:
                break
            if mode == "continue" and j == i:
                continue
            if mode == "raise" and j == i:
                raise KeyError(j)
        except KeyError as e:
            log.append(("caught", e.args[0]))
        log.append(("after", j))
    return "ended"


for run in (body, bare_body):
    for mode in ("normal", "return", "break", "continue", "raise"):
        log.clear()
        print(mode, run(mode, 1), log)


def else_raises():
    try:
        x = 1
    except ZeroDivisionError:
        return "own handler"
    else:
        x = 1 / 0
    return x


def outer():
    try:
        return else_raises()
    except ZeroDivisionError as e:
        tb = e.__traceback__
        while tb.tb_next is not None:
            tb = tb.tb_next
        return ("outer handler", str(e), tb.tb_lineno)


print(outer())


def bad_type():
    try:
        raise ValueError("v")
    except undefined_name:
        return "matched"


try:
    bad_type()
except NameError as e:
    print("type expression:", e, "| context:", repr(e.__context__))


def uncaught(v):
    try:
        return int(v)
    except TypeError:
        return "type"


for v in ("7", None):
    print(uncaught(v))
try:
    uncaught("x")
except ValueError as e:
    print("passed on:", e)


def after_handler():
    try:
        raise OSError("inner")
    except OSError:
        pass
    else:
        return "else"
    return sys.exc_info()


print(after_handler())


def gen():
    for i in range(3):
        try:
            v = yield i
        except GeneratorExit:
            raise
        else:
            log.append(("sent", v))


log.clear()
g = gen()
print(next(g), g.send("a"), g.send("b"), log)


def bad_match():
    try:
        raise ValueError("w")
    except 5:
        return "matched"


try:
    bad_match()
except TypeError as e:
    print("match error:", e, "| context:", repr(e.__context__))
