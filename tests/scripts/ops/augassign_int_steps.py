# `n += k` and `n -= k` of a local and an int literal, inside functions
# (compiled bodies), over the values a counter can hold, at the int64
# edges and past them.
def plus_one(n):
    n += 1
    return n


def minus_three(n):
    n -= 3
    return n


def plus_zero(n):
    n += 0
    return n


def plus_big(n):
    n += 9223372036854775807
    return n


def minus_big(n):
    n -= 9223372036854775807
    return n


class Counts:
    def __init__(self, v):
        self.v = v

    def __iadd__(self, k):
        return Counts(self.v + 10 * k)

    def __isub__(self, k):
        return NotImplemented

    def __sub__(self, k):
        return Counts(self.v - 100 * k)

    def __repr__(self):
        return "Counts(%r)" % self.v


class Big(int):
    pass


values = [
    0, 1, -1, 41,
    9223372036854775806, 9223372036854775807, -9223372036854775807, -9223372036854775808,
    2 ** 70, -2 ** 70, True, False, 2.5, float("inf"), "s", None, [1], Counts(1), Big(5),
]

for v in values:
    for fn in (plus_one, minus_three, plus_zero, plus_big, minus_big):
        try:
            r = fn(v)
            print(fn.__name__, repr(v), "->", repr(r), type(r).__name__)
        except TypeError:
            print(fn.__name__, repr(v), "->", "TypeError")
        except Exception as e:
            print(fn.__name__, repr(v), "->", type(e).__name__, e)


def loop(k):
    n = 0
    total = 0
    while n < k:
        n += 1
        total -= 2
    return n, total


print(loop(0), loop(5))


def unbound():
    n += 1


try:
    unbound()
except UnboundLocalError as e:
    print("unbound", e)


def rebound_in_step():
    # The step of a counter moved past int64 keeps going as a big int.
    n = 9223372036854775805
    seen = []
    for _ in range(4):
        n += 1
        seen.append(n)
    for _ in range(4):
        n -= 1
        seen.append(type(n).__name__)
    return seen, n


print(rebound_in_step())
