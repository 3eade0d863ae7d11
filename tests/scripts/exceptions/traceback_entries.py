# Traceback entries an exception collects on its way out, and exception
# matching over single, multiple and long inheritance chains.

def inner(n):
    if n == 0:
        raise ValueError("deep")
    return inner(n - 1)

def middle():
    return inner(2)

def outer():
    try:
        middle()
    except ValueError as e:
        return e

e = outer()
first = outer.__code__.co_firstlineno
tb = e.__traceback__
rows = []
while tb is not None:
    code = tb.tb_frame.f_code
    rows.append((code.co_name, tb.tb_lineno - first, type(tb.tb_lasti).__name__))
    tb = tb.tb_next
print(rows)

# Frames of one function share its code object; other functions' differ.
tb = e.__traceback__
codes = []
while tb is not None:
    codes.append(tb.tb_frame.f_code)
    tb = tb.tb_next
print(codes[-1] is codes[-2], codes[-2] is codes[-3], codes[0] is codes[1], codes[0].co_filename == __file__)

# The same raise many times: each exception has its own entries.
lines = set()
for i in range(50):
    try:
        inner(i % 3)
    except ValueError as err:
        n = 0
        t = err.__traceback__
        while t is not None:
            n += 1
            t = t.tb_next
        lines.add(n)
print(sorted(lines))

# Matching by class: multiple bases, a diamond, and a chain deeper than
# most hierarchies.
class A(Exception): pass
class B(Exception): pass
class AB(A, B): pass
class Left(A): pass
class Right(A): pass
class Diamond(Left, Right): pass

def which(exc, handlers):
    for h in handlers:
        try:
            raise exc
        except h:
            return h.__name__
        except Exception:
            pass
    return None

print(which(AB(), [B]), which(AB(), [KeyError, A]), which(Diamond(), [B, Right]), which(B(), [A, AB, B]))

cls = Exception
chain = [cls]
for i in range(80):
    cls = type("Level%d" % i, (cls,), {})
    chain.append(cls)
deep = chain[-1]
print(which(deep(), [chain[40]]), which(deep(), [chain[1]]), which(chain[3](), [deep, KeyError]))
print(issubclass(deep, chain[0]), issubclass(deep, chain[79]), issubclass(chain[5], deep), issubclass(deep, BaseException))
