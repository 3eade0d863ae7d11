# Function code: locals, the packed operator forms, calls, loops and the
# exits of return, break and continue.
import dis


def ops(x, y):
    a = x + 1
    b = x * y
    c = 1 + x
    d = x is None
    e = x not in y
    f = -x
    g = a if c else b
    h = x < y < f
    return x and y or a


def calls(o, a, b, d):
    f(a, b)
    o.m(a)
    f(a, *b, k=1, **d)
    f()
    return super().__init__(a)


def loops(xs):
    for x in xs:
        if x:
            continue
        elif x > 2:
            break
        else:
            pass
    else:
        xs = 1
    while xs:
        break
    for a, b in xs:
        return a


def sig(a, b=2, /, c=3, *args, d, e=4, **kw):
    "doc"


dis.dis(ops)
dis.dis(calls)
dis.dis(loops)
dis.dis(sig)
dis.dis(lambda q, *r: q + r)
