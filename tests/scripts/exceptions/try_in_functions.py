# try statements inside function bodies: handler order and matching,
# the bound name, else and finally with every way of leaving, re-raising,
# chaining, and handlers whose type expression fails.


class Bad(Exception):
    pass


class Worse(Bad):
    def __init__(self, code):
        super().__init__(f"code {code}")
        self.code = code


def classify(x):
    try:
        if x == 0:
            raise Worse(7)
        if x == 1:
            raise Bad("plain")
        if x == 2:
            return 1 // 0
        if x == 3:
            return [][1]
    except Worse as e:
        return f"worse {e.code} {e}"
    except (Bad, ZeroDivisionError) as e:
        return f"tuple {type(e).__name__} {e}"
    except Exception as e:
        return f"other {type(e).__name__}"
    else:
        return "else"
    finally:
        trail.append(x)


trail = []
print([classify(x) for x in range(5)], trail)


def leave_from_finally(mode):
    for i in range(3):
        try:
            if i == 1:
                raise ValueError(i)
        except ValueError:
            if mode == "break":
                break
            if mode == "continue":
                continue
            return "handler"
        finally:
            trail.append((mode, i))
    return "loop end"


trail.clear()
print([leave_from_finally(m) for m in ("break", "continue", "return")], trail)


def finally_replaces():
    try:
        try:
            raise KeyError("a")
        finally:
            raise ValueError("b")
    except ValueError as e:
        return repr(e), repr(e.__context__)


def reraise():
    try:
        try:
            int("x")
        except ValueError:
            raise
    except ValueError as e:
        return str(e)


def chained():
    try:
        try:
            {}["k"]
        except KeyError as e:
            raise Bad("while handling") from e
    except Bad as e:
        return repr(e.__cause__), repr(e.__context__), e.__suppress_context__


def implicit_context():
    try:
        try:
            1 / 0
        except ZeroDivisionError:
            undefined_name
    except NameError as e:
        return type(e.__context__).__name__


def bad_handler_type():
    try:
        try:
            raise Bad("x")
        except undefined_type:
            return "matched"
    except NameError as e:
        return str(e)


def nothing_matches():
    try:
        try:
            raise KeyError("k")
        except (ValueError, TypeError):
            return "wrong"
    except LookupError as e:
        return "outer " + repr(e)


def counted(n):
    seen = {}
    for i in range(n):
        try:
            if i % 3 == 0:
                raise Worse(i)
            seen["ok"] = seen.get("ok", 0) + 1
        except Bad as e:
            seen["bad"] = seen.get("bad", 0) + e.code
    return seen


print(finally_replaces(), reraise(), chained(), implicit_context())
print(bad_handler_type(), nothing_matches(), counted(30))
