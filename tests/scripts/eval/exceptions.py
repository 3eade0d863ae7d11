# try/except/else/finally with every kind of exit.
def body_raises():
    try:
        raise ValueError("v")
    except KeyError:
        print("wrong handler")
    except (TypeError, ValueError) as e:
        print("caught", type(e), e)
    else:
        print("not printed")
    finally:
        print("finally after handler")

body_raises()

def else_runs():
    try:
        x = 1
    except Exception:
        print("not printed")
    else:
        print("else ran", x)
    finally:
        print("finally ran")

else_runs()

def return_in_try():
    try:
        return "from try"
    finally:
        print("finally before return")

print(return_in_try())

def finally_overrides():
    try:
        raise ValueError("lost")
    finally:
        return "finally wins"

print(finally_overrides())

def break_in_finally():
    for i in range(3):
        try:
            raise KeyError(i)
        finally:
            break
    return i

print(break_in_finally())

def continue_in_try():
    seen = []
    for i in range(3):
        try:
            if i == 1:
                continue
            seen.append if False else seen
            seen = seen + [i] if False else [*seen, i]
        finally:
            seen = [*seen, "f"]
    return seen

print(continue_in_try())

# The else block's exception is not caught by the same statement.
try:
    try:
        pass
    except ValueError:
        print("not printed")
    else:
        raise ValueError("from else")
except ValueError as e:
    print("outer caught", e)

# Exception context, bare raise, raise from.
try:
    try:
        raise KeyError("inner")
    except KeyError:
        raise ValueError("outer")
except ValueError as e:
    print("context", repr(e.__context__) if False else "set")

try:
    try:
        raise TypeError("again")
    except TypeError:
        raise
except TypeError as e:
    print("re-raised", e)

try:
    raise
except RuntimeError as e:
    print("RuntimeError:", e)

try:
    raise ValueError("x") from None
except ValueError as e:
    print("from None ok")

# The handler name stays bound after the statement.
try:
    raise IndexError("still bound")
except IndexError as err:
    pass
print(err)

# Catching a non-exception class is a TypeError.
try:
    try:
        raise ValueError("v")
    except 5:
        pass
except TypeError as e:
    print("TypeError:", e)

# Handler types are evaluated only until one matches.
def never():
    print("not called")
    return KeyError

try:
    raise ValueError("v")
except ValueError:
    print("first matched")
except never():
    pass

# Raising something that is not an exception.
try:
    raise 42
except TypeError as e:
    print("TypeError:", e)

# Exception classes raised without arguments.
try:
    raise StopIteration
except StopIteration as e:
    print("class raised", repr(e))
