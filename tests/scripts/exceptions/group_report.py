# An uncaught exception group prints as a tree of its members, each with its
# own traceback and chain.
def fail(n):
    raise ValueError(n)

def catch(n):
    try:
        fail(n)
    except ValueError as e:
        return e

def collect():
    first = catch(1)
    second = catch(2)
    try:
        raise KeyError("k")
    except KeyError:
        third = catch(3)
    raise ExceptionGroup("outer", [ExceptionGroup("inner", [first]), second, third])

print("start")
collect()
