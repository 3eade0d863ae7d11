# Results too large to build, and nesting too deep to walk, are ordinary
# exceptions that a script can catch.
cases = [
    ("list repeat", lambda: [1, 2] * (2**40)),
    ("tuple repeat", lambda: (1,) * (2**62)),
    ("str repeat", lambda: "ab" * (2**40)),
    ("shift", lambda: 1 << (2**40)),
    ("shift by a huge count", lambda: 1 << (2**70)),
    ("power", lambda: 2 ** (2**40)),
    ("tower", lambda: 10 ** 10 ** 10),
]
for name, make in cases:
    try:
        make()
        print(name, "built")
    except MemoryError as e:
        print(name, "MemoryError", repr(str(e)))
    except OverflowError as e:
        print(name, "OverflowError", e)

x = [1]
try:
    x *= 2**40
except MemoryError:
    print("list *= MemoryError", x)

a = []
b = []
for i in range(5000):
    a = [a]
    b = [b]
for name, compare in (("==", lambda: a == b), ("<", lambda: a < b)):
    try:
        compare()
        print(name, "compared")
    except RecursionError:
        print(name, "RecursionError")
