# raise and except: what can be raised, what an except clause matches.

def show(label, fn):
    try:
        fn()
    except BaseException as e:
        print(label, "->", repr(e))

# Raising a class calls it with no arguments.
def raise_class():
    raise ValueError

show("class", raise_class)

# Only exceptions can be raised.
def raise_int():
    raise 5

def raise_none():
    raise None

show("int", raise_int)
show("None", raise_none)

# BaseException subclasses outside Exception.
for cls in (KeyboardInterrupt, SystemExit, GeneratorExit):
    try:
        try:
            raise cls
        except Exception:
            print("not printed")
    except BaseException as e:
        print("outside Exception:", repr(e))

# Tuples of targets are searched in order, nested tuples depth first.
def match(exc, target):
    try:
        raise exc
    except target:
        return "caught"
    except BaseException:
        return "passed"

print(match(ValueError(), (TypeError, (KeyError, ValueError))))
print(match(KeyError(), (LookupError,)))
print(match(KeyError(), ()))
print(match(IndexError(), (IndexError, 5)))

# A bad target fails only when its turn comes.
try:
    match(KeyError(), (ValueError, 5))
except TypeError as e:
    print("bad target:", e)

try:
    try:
        raise ValueError("v")
    except int:
        pass
except TypeError as e:
    print("bad class:", e)

# Bare raise re-raises the exception being handled, also from a nested call.
def reraise():
    raise

try:
    try:
        raise KeyError("k")
    except KeyError:
        reraise()
except KeyError as e:
    print("bare raise in a called function:", repr(e))

try:
    raise
except RuntimeError as e:
    print(e)

# The exception being handled is restored after a nested handler.
try:
    raise ValueError("outer")
except ValueError:
    try:
        raise KeyError("inner")
    except KeyError:
        pass
    try:
        raise
    except ValueError as e:
        print("still handling", repr(e))

# An integer result too large to build is a MemoryError instance.
try:
    1 << (1 << 40)
except MemoryError as e:
    print(repr(e), repr(str(e)))
