# One + between two operands and str() of one value, in function bodies and
# at module level: two strs give the joined text (its length, ASCII-ness and
# hash as if written whole), a str subclass or any other operand keeps the
# + protocol (its methods, its errors), and str() of an int is its digits
# whatever its size or sign, of a bool its name, of an int subclass its own
# __str__.


class Left(str):
    def __add__(self, other):
        return "L(" + str.__add__(self, other) + ")"


class Right(str):
    def __radd__(self, other):
        return "R(" + other + ")"


class Back:
    def __radd__(self, other):
        return len(other)


class Shown(int):
    def __str__(self):
        return "shown" + repr(int(self))


def pairs(pre, key, wide, empty):
    rows = [
        pre + key,
        key + pre,
        wide + key,
        key + wide,
        empty + key,
        key + empty,
        empty + empty,
        wide + wide,
        Left("l") + key,
        key + Left("l"),
        key + Right("r"),
        Right("r") + key,
    ]
    for r in rows:
        same = "".join(list(r))
        print(repr(r), type(r).__name__, len(r), r.isascii(), r[-1:], r == same, hash(r) == hash(same),
              {same: 1}.get(r))
    print(key + Back())
    for right in (1, 2.5, None, b"x", [1], ("t",)):
        try:
            print("ok", repr(key + right))
        except TypeError as e:
            print("TypeError", e)


def texts(values):
    for v in values:
        s = str(v)
        print(repr(s), type(s).__name__, len(s), s.isascii(), s == repr(v) if type(v) in (int, bool) else None)


pairs("Sheet1", "A1", "é€😀", "")
pairs("", "", "ü", "")
texts([0, 7, -7, 10000, -2 ** 63, 2 ** 63 - 1, 2 ** 63, -2 ** 63 - 1, 10 ** 30, True, False, Shown(5), 2.5,
       "A1", "é"])

# The same at module level.
pre, key = "Sheet1!", "B2"
for r in [pre + key, key + "日本", Left("m") + key, key + Right("x")]:
    print(repr(r), len(r), r.isascii())
print([str(n) for n in range(-3, 12, 4)], str(-0), str(2 ** 62 * 4))
