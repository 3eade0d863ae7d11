# Slices of lists and tuples with absent or int bounds are copied in one
# run; other bounds and steps take the general rules. Stores into a list
# at an int position likewise. So are ASCII texts.
xs = list(range(10))
tp = tuple("abcdefghij")
bounds = [None, 0, 3, -3, 9, 10, 11, -10, -11, 2**63 - 1, -2**63, True, False]
for lo in bounds:
    for hi in bounds:
        a, b = xs[lo:hi], tp[lo:hi]
        assert a == list(range(10))[slice(lo, hi)] and isinstance(a, list)
        assert b == tuple("abcdefghij")[slice(lo, hi)] and isinstance(b, tuple)
print([xs[lo:hi] for lo, hi in [(None, None), (-3, None), (None, -3), (5, 2), (-11, 2), (2**63 - 1, None), (True, 3)]])
print(tp[1:-1], tp[::2], tp[8:1:-3], xs[::-1], xs[1:9:4], xs[:] is xs, xs[:] == xs)
copy = xs[:]
copy.append(99)
print(len(xs), len(copy), ()[:], [][-5:5])


class Idx:
    def __index__(self):
        return 4


print(xs[Idx():], tp[:Idx()])
for bad in ["1", 1.0, []]:
    try:
        xs[bad:]
    except TypeError as e:
        print("TypeError")
try:
    xs[::0]
except ValueError as e:
    print("ValueError:", e)


class Sub(list):
    def __getitem__(self, key):
        return ("sub", key)


print(Sub([1, 2])[0:1])

ys = [0, 1, 2, 3]
ys[0], ys[-1] = ys[-1], ys[0]
ys[True] = "t"
ys[Idx().__index__() - 2] = "two"
print(ys)
for key in [4, -5, "0", 1.0]:
    try:
        ys[key] = None
    except (IndexError, TypeError) as e:
        print(type(e).__name__)

# Texts: an ASCII text is cut by byte positions at once, a wider one by
# code points; the pieces measure and test as the text they came from.
for t in ("Sheet1!B12", "é-Blatt!Ä9", ""):
    print([t[a:b] for a in (None, 0, 1, 3, -1, -3, 20, -20) for b in (None, 0, 2, -1, -4, 20, -20)])
    print(t[::2], t[1::3], t[::-1], t[5:1:-1], t[True:], t[:False], t[2**63 - 1:], t[-2**63:2])
s, w = "Sheet1!B12", "é-Blatt!Ä9"
print(len(s[2:]), len(w[2:]), s[2:].isascii(), w[1:].isascii(), w[2:].isascii(), (s[1:5] + "é")[3:], len(s[::3]))
