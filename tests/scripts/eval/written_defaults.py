# Defaults written through __defaults__ and __kwdefaults__ are the ones
# later calls bind, on both call paths (positional only, and named).
def f(a, b=2, c=3, *, d=4):
    return (a, b, c, d)


def show(label, call):
    try:
        print(label, "->", call())
    except TypeError as e:
        print(label, "-> TypeError:", e)


f.__defaults__ = (20, 30)
show("f(1)", lambda: f(1))
show("f(1, c=5)", lambda: f(1, c=5))
f.__kwdefaults__ = {"d": 40}
show("f(1) kw", lambda: f(1))
print(f.__defaults__, f.__kwdefaults__)

# A shorter tuple leaves the earlier parameters required.
f.__defaults__ = (9,)
show("f(1) short", lambda: f(1))
show("f(1, 2) short", lambda: f(1, 2))
print(f.__defaults__)

# None removes them all; a required parameter was never defaulted.
f.__defaults__ = None
show("f(1) none", lambda: f(1))
print(f.__defaults__)


def g(x, y):
    return x, y


g.__defaults__ = (7, 8)
show("g()", lambda: g())
show("g(y=0)", lambda: g(y=0))

lam = lambda a, b=1: (a, b)
lam.__defaults__ = (5,)
show("lam(0)", lambda: lam(0))


def h(*, k=1):
    return k


h.__kwdefaults__ = None
show("h()", lambda: h())
print(h.__kwdefaults__)


class C:
    def m(self, n=1):
        return n


C.m.__defaults__ = (6,)
show("C().m()", lambda: C().m())

for bad in (5, [1]):
    try:
        g.__defaults__ = bad
    except TypeError as e:
        print("TypeError:", e)
try:
    h.__kwdefaults__ = (1,)
except TypeError as e:
    print("TypeError:", e)
show("g() after refusals", lambda: g())
