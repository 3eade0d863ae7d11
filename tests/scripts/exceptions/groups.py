# Building exception groups: the checks, the class a group ends up with,
# and how groups show.

def build(cls, *args):
    try:
        g = cls(*args)
    except BaseException as e:
        print("  fails:", repr(e))
    else:
        print("  ", type(g), repr(g), "|", str(g))

build(ExceptionGroup, "m", [ValueError(1), TypeError(2)])
build(ExceptionGroup, "one", (KeyError("k"),))
build(BaseExceptionGroup, "m", [ValueError(1)])
build(BaseExceptionGroup, "m", [KeyboardInterrupt()])
build(ExceptionGroup, "m", [KeyboardInterrupt()])
build(ExceptionGroup, "m", [])
build(ExceptionGroup, "m", 5)
build(ExceptionGroup, "m", [ValueError(), 1])
build(ExceptionGroup, "m", [ValueError])
build(ExceptionGroup, 1, [ValueError()])
build(ExceptionGroup, "m")
build(ExceptionGroup, "outer", [ExceptionGroup("inner", [ValueError("x")]), TypeError()])

# Groups are caught as what they are.
try:
    raise ExceptionGroup("m", [ValueError(1)])
except Exception as e:
    print("caught as Exception:", repr(e))
try:
    raise BaseExceptionGroup("m", [SystemExit()])
except Exception:
    print("not printed")
except BaseExceptionGroup as e:
    print("caught as BaseExceptionGroup:", repr(e))
