# A local read at a literal position, in function bodies, over every kind
# of receiver: lists and tuples (in range, negative, past either end),
# subclasses of both (one with its own __getitem__), a named tuple, str,
# bytes, bytearray, range, a dict keyed by ints, an instance whose
# __getitem__ raises, a receiver rebound between two reads and an
# unbound local.
import collections


class Row(tuple):
    pass


class Shifted(list):
    def __getitem__(self, i):
        return ("shifted", list.__getitem__(self, i + 1))


class Refuses:
    def __getitem__(self, i):
        raise LookupError("refused %r" % (i,))


Point = collections.namedtuple("Point", "x y")


def reads(v):
    out = []
    for k in range(5):
        try:
            if k == 0:
                r = v[0]
            elif k == 1:
                r = v[1]
            elif k == 2:
                r = v[-1]
            elif k == 3:
                r = v[-2]
            else:
                r = v[2]
            out.append(repr(r))
        except Exception as e:
            out.append(type(e).__name__)
    return out


def direct(v):
    out = []
    try:
        out.append(v[0])
        out.append(v[-1])
        out.append(v[1])
    except Exception as e:
        out.append(type(e).__name__ + ": " + str(e))
    return out


receivers = [[10, 20], (30, 40), Row((50, 60)), Shifted([1, 2, 3]), Point(7, 8), "ab", b"cd", bytearray(b"ef"),
             range(5, 7), {0: "zero", 1: "one", -1: "minus"}, Refuses(), 42, [], ()]
for v in receivers:
    print(type(v).__name__, reads(v), direct(v))


def rebound():
    t = (1, 2)
    first = t[0]
    t = "xy"
    return first, t[0], t[-1]


print(rebound())


def unbound(flag):
    if flag:
        t = (1,)
    return t[0]


try:
    unbound(False)
except UnboundLocalError as e:
    print("UnboundLocalError", e)

