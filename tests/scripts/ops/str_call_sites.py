# str(x) calls inside function bodies, alone and inside chains of +: the
# text str() gives for every kind of value, and a rebound `str` honoured.


class S(str):
    def __str__(self):
        return "S-text"


class Shown:
    def __str__(self):
        return "shown"


class Tail:
    def __radd__(self, other):
        return "radd(" + other + ")"


values = [0, -7, 2 ** 63 - 1, -2 ** 63, 2 ** 64, 10 ** 30, True, None, 0.5, -0.0, 1e16, 1e-5, 1.0,
          float("inf"), float("-inf"), float("nan"), 123456789.125, "text", "", "é", S("x"), Shown(),
          [1, "a"], (2.5,), {"k": 1}, b"by", 3j]


def alone(v):
    return str(v)


def chained(v):
    return "<" + str(v) + ">"


def chained_twice(v, w):
    return str(v) + "|" + str(w) + "|" + f"{v!r:>3}"


def show(label, f, *args):
    try:
        r = f(*args)
        print(label, type(r).__name__, repr(r))
    except Exception as e:
        print(label, type(e).__name__, e)


def main():
    for v in values:
        show("alone", alone, v)
        show("chained", chained, v)
    show("twice", chained_twice, 1.25, "z")
    print("ascii", chained(12).isascii(), alone(-3.5).isascii(), len(chained("é")))

    def rebound_local(v):
        str = lambda x: Tail()
        return "a" + str(v) + "b" if False else "a" + str(v)

    show("rebound local", rebound_local, 5)

    def rebound_number(v):
        str = len
        return "n=" + str(v)

    show("rebound number", rebound_number, "abc")

    def raises(v):
        return "x" + str(v[0]) + "y"

    show("raises", raises, [])


def with_global_str():
    return "g:" + str(3) + str(4.5)


main()
show("global before", with_global_str)
str = lambda v: "G" + repr(v)
show("global rebound", with_global_str)
del str
show("global restored", with_global_str)
