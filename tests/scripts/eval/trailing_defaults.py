# Calls short of parameters bind the rest from the defaults of the last
# parameters only while every one of them has a default: defaults given to
# a function made without, taken away, or left out in the middle; through a
# function, a lambda kept in a local, a bound method and a class.
def show(label, call, said=True):
    try:
        print(label, "->", call())
    except TypeError as e:
        print(label, "-> TypeError:", e if said else "")


def f(a, b, c=3):
    return a, b, c


def calls():
    show("f(1)", lambda: f(1))
    show("f(1, 2)", lambda: f(1, 2))
    show("f()", lambda: f())


calls()
f.__defaults__ = (20, 30)
calls()
f.__defaults__ = (1, 2, 3)
calls()
f.__defaults__ = ()
calls()
f.__defaults__ = None
calls()
# Keyword-only defaults give a plain parameter none.
f.__kwdefaults__ = {"b": 5, "c": 6}
calls()
f.__defaults__ = (7,)
calls()


def from_local():
    g = lambda x, y=1: (x, y)
    out = [g(0)]
    g.__defaults__ = None
    try:
        g(0)
    except TypeError:
        out.append("TypeError")
    g.__defaults__ = (4, 5)
    out.append(g())
    return out


print(from_local())


class K:
    def __init__(self, a, b=2):
        self.v = (a, b)

    def m(self, p, q=9):
        return p, q


def methods():
    k = K(1)
    show("k.m(0)", lambda: k.m(0))
    K.m.__defaults__ = None
    show("k.m(0) none", lambda: k.m(0), False)
    K.m.__defaults__ = (8, 9)
    show("k.m()", lambda: k.m())
    K.__init__.__defaults__ = None
    show("K(1)", lambda: K(1).v, False)
    K.__init__.__defaults__ = (0, 0)
    show("K()", lambda: K().v)


methods()


# Arguments whose code takes the defaults away before the call binds them.
def pair(a, b=2):
    return a, b


def strip():
    pair.__defaults__ = None
    return 1


def run():
    try:
        return pair(strip())
    except TypeError as e:
        return str(e)


print(run())
