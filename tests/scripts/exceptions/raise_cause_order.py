# raise X from Y evaluates the cause first, then the exception; an error
# in the cause ends the statement before the exception is evaluated.
def make(tag, value):
    print("evaluating", tag)
    return value


try:
    raise make("exception", ValueError("v")) from make("cause", KeyError("k"))
except ValueError as e:
    print(repr(e), repr(e.__cause__), e.__suppress_context__)

try:
    raise make("exception", ValueError("v")) from make("cause", 5)
except TypeError as e:
    print(e)

try:
    raise make("exception", ValueError("v")) from make("cause", None)
except ValueError as e:
    print(repr(e), e.__cause__, e.__suppress_context__)
