# Starred and double-starred items in displays and calls: one iterable or
# mapping per item, joined by one BUILD_LIST_UNPACK or BUILD_MAP_UNPACK.
import dis


def f(a, b, c, m, tuple):
    x = [a, *b, c]
    y = (a, *b)
    z = {*a, b}
    w = {'k': 1, **m}
    v = [*a]
    u = (*a,)
    t = {**m}
    s = {**a, **b}
    r = [(*a, b)]
    q = f(a, *b, k=c, **m)
    return o.m(*a), o.m(k=1), f((*a, b)), super(**m)


dis.dis(f)
dis.dis("print(*[1], **{'sep': ''})\nx = *a, b\n")
