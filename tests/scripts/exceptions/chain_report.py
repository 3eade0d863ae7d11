# The uncaught-exception report: an explicit cause, then an exception raised
# in a finally block while that one was on its way out.
def inner():
    raise KeyError("first")

def middle():
    try:
        inner()
    except KeyError as e:
        raise ValueError("second") from e

def outer():
    try:
        middle()
    finally:
        raise RuntimeError("third")

print("before")
outer()
print("not reached")
