# try/except/else/finally with every way out of the body, the handler,
# the else block and the finally block.
def log(*parts):
    print(*parts)


def ret_in_try():
    try:
        return "try"
    finally:
        log("finally after return")


def ret_overridden():
    try:
        return "try"
    finally:
        return "finally"


def exc_swallowed_by_return():
    try:
        1 / 0
    finally:
        return "finally wins"


def break_in_finally():
    for i in range(3):
        try:
            raise ValueError(i)
        finally:
            break
    return i


def continue_in_try():
    out = []
    for i in range(3):
        try:
            if i == 1:
                continue
            out += [i]
        finally:
            out += ["f" + str(i)]
    return out


def else_runs():
    try:
        x = 1
    except ValueError:
        log("no")
    else:
        log("else ran", x)
    finally:
        log("finally ran")


def else_not_caught():
    try:
        try:
            pass
        except ZeroDivisionError:
            log("not here")
        else:
            1 / 0
        finally:
            log("inner finally")
    except ZeroDivisionError as e:
        log("outer caught", e)


def bare_raise_in_finally():
    try:
        try:
            raise TypeError("pending")
        finally:
            log("in finally")
    except TypeError as e:
        log("re-raised", e)


def return_from_handler():
    try:
        raise IndexError
    except IndexError:
        return "handler"
    finally:
        log("finally after handler return")


def nested_finally_order():
    try:
        try:
            return 1
        finally:
            log("inner")
    finally:
        log("outer")


def type_evaluated_lazily():
    def never():
        log("never called")
        return Exception
    try:
        raise ArithmeticError
    except ArithmeticError:
        log("first handler")
    except never():
        pass


log(ret_in_try())
log(ret_overridden())
log(exc_swallowed_by_return())
log(break_in_finally())
log(continue_in_try())
else_runs()
else_not_caught()
bare_raise_in_finally()
log(return_from_handler())
log(nested_finally_order())
type_evaluated_lazily()

try:
    raise
except RuntimeError as e:
    log("bare raise:", e)

try:
    1 / 0
except ZeroDivisionError as err:
    pass
log("still bound:", err)
