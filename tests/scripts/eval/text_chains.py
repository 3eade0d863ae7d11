# Chains of + over strs, in function bodies and at module level: the text,
# its length and ASCII-ness must match however the pieces came (strs kept
# whole, f-string fields and str() calls written directly), and anything
# that is not a str joins through the + protocol at its place in the chain.


class Left(str):
    def __add__(self, other):
        return "L(" + str.__add__(self, other) + ")"


class Right(str):
    def __radd__(self, other):
        return "R(" + other + ")"


class Back:
    def __radd__(self, other):
        return len(other)


class Num:
    def __add__(self, other):
        return "num+" + other

    def __radd__(self, other):
        return other + "+num"


def chains(pre, key, wide, empty, n, x):
    rows = [
        pre + "!" + key,
        pre + empty + key + empty,
        empty + empty + empty,
        wide + "!" + key + wide,
        key + wide + str(n) + str(x) + str(wide),
        pre + Left("l") + key + "!",
        Left("l") + pre + key,
        pre + key + Right("r") + "!",
        pre + "!" + Num() + key,
        Num() + pre + key,
        f"{pre}!{key}{wide}",
        f"{wide:>6}|{key:<4}|{n:05d}|{x:.3f}|{n!r}|{wide!r}|{wide!a}|{key!s}",
        f"{empty}{empty}{wide}",
        f"{Left('q')}{pre}" + key,
        "[" + f"{n}" + str(n) + "]",
        "".join([key, wide]) + key,
    ]
    for r in rows:
        same = "".join(list(r))
        print(repr(r), len(r), r.isascii(), r[-1:], r == same, hash(r) == hash(same), {same: 1}.get(r))
    print(pre + key + Back())
    long = key
    for i in range(40):
        long = long + "" + wide + str(i)
    parts = [key] * 40
    joined = parts[0] + parts[1] + parts[2] + parts[3] + parts[4] + parts[5] + parts[6] + parts[7] + parts[8] + \
        parts[9] + parts[10] + parts[11] + parts[12] + parts[13] + parts[14] + parts[15] + parts[16] + parts[17] + \
        parts[18] + parts[19] + parts[20] + parts[21] + parts[22] + parts[23] + parts[24] + parts[25] + parts[26] + \
        parts[27] + parts[28] + parts[29] + parts[30] + parts[31] + parts[32] + parts[33] + wide + Right("z")
    print(len(long), long[-6:], long.isascii(), len(joined), joined[-12:])


def errors(pre, key, n):
    cases = [
        lambda: pre + "!" + n,
        lambda: pre + n + key,
        lambda: n + pre + key,
        lambda: pre + key + None,
        lambda: pre + [1] + key,
        lambda: pre + key + b"x",
        lambda: "%s!%d" % (key, key),
        lambda: "%s!%d" % (key,),
        lambda: "%s" % (key, n),
        lambda: "%d!%s" % (pre, key),
        lambda: "%(a)s" % (n,),
        lambda: f"{pre}{n:x}{key:>{n}}" + str(n),
    ]
    for c in cases:
        try:
            print("ok", repr(c()))
        except Exception as e:
            print(type(e).__name__, e)


def formatted(key, n, x, wide):
    for args in [(key, n), (wide, -n), ("", 0), (key, True), (Left("s"), 2 ** 70), (wide * 3, 10 ** 12)]:
        r = "%s!%d" % args
        print(repr(r), len(r), r.isascii())
    print("%s|%r|%a|%5s|%-5d|%x|%%|%.2f" % (wide, wide, wide, key, n, n, x))


chains("Sheet1", "A1", "é€😀", "", 42, 2.5)
chains("", "", "ü", "", -1, -0.0)
errors("Sheet1", "A1", 7)
formatted("A1", 7, 1.25, "ñé")

# The same chains at module level.
pre, key, wide, empty, n = "Sheet1", "B2", "日本", "", 3
for r in [pre + "!" + key, pre + empty + wide + key, f"{pre}!{key}{n}", pre + Left("m") + key, key + Right("x") + pre,
          str(n) + wide + str(2.5) + key, "%s!%d" % (key, n)]:
    print(repr(r), len(r), r.isascii())
for c in [lambda: pre + "!" + n, lambda: n + "!" + pre, lambda: pre + wide + Back()]:
    try:
        print("ok", repr(c()))
    except Exception as e:
        print(type(e).__name__, e)
