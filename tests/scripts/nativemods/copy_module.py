# copy: the object core's shallow and deep copies behind copy and deepcopy.
import copy


def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__ + ":", e)


inner = [2]
x = [1, inner]
c = copy.copy(x)
d = copy.deepcopy(x)
print(c == x, c is x, c[1] is inner, d[1] is inner, d == x)
a = [1]
pair = [a, a]
dp = copy.deepcopy(pair)
print(dp[0] is dp[1], dp[0] is a)
y = []
y.append(y)
dy = copy.deepcopy(y)
print(dy is y, dy[0] is dy, dy[0] is y)
t = (1, [2])
print(copy.copy(t) is t, copy.deepcopy((1, "a")) is not None, copy.deepcopy((1, 2)) == (1, 2))
dt = copy.deepcopy(t)
print(dt is t, dt == t, dt[1] is t[1])
fs = frozenset({1})
print(copy.copy(fs) is fs, copy.deepcopy(fs) == fs)
s = {1}
print(copy.copy(s) is s, copy.copy(s) == s)
for v in [b"ab", "ab", 5, None, 2.5]:
    print(repr(v), copy.copy(v) is v)
ba = bytearray(b"ab")
print(copy.copy(ba) == ba)
dd = {"k": [1, {"n": [2]}]}
sc = copy.copy(dd)
dc = copy.deepcopy(dd)
print(sc["k"] is dd["k"], dc["k"] is dd["k"], dc["k"][1] is dd["k"][1], dc == dd)


class WithCopy:
    def __copy__(self):
        return 42


class BadDeep:
    def __init__(self):
        self.items = [1, 2]

    def __deepcopy__(self, memo):
        raise RuntimeError("no")


class Plain:
    def __init__(self):
        self.items = [1]


print(copy.copy(WithCopy()))
show("deepcopy(BadDeep())", lambda: copy.deepcopy(BadDeep()).items)
p = Plain()
pc, pd = copy.copy(p), copy.deepcopy(p)
print(type(pc).__name__, pc.items is p.items, pd.items is p.items, pd.items == p.items)
memo = {}
print(copy.deepcopy([1, [2]], memo), memo)
show("copy()", lambda: copy.copy())
show("copy(1, 2)", lambda: copy.copy(1, 2))
show("deepcopy()", lambda: copy.deepcopy())
show("copy(x=1)", lambda: copy.copy(x=1))
print(sorted(n for n in dir(copy) if not n.startswith("__")))
