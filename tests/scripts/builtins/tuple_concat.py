# Tuple concatenation: empty sides (a plain tuple joined to () is that
# tuple), named tuples of the runtime and of collections (the result is a
# plain tuple), subclasses, items that hold containers, += growing a tuple
# kept on an instance, and the error for a non-tuple operand.
import collections
import time


class Holder:
    rngs = ()


def run():
    t = (1, [2])
    e = ()
    print(t + e == t, (t + e) is t, (e + t) is t, e + e == ())
    st = time.gmtime(0)
    for joined in (st + (), () + st, st + (1,)):
        print(type(joined).__name__, len(joined), joined[:3])
    P = collections.namedtuple("P", "x y")
    p = P(1, 2)
    for joined in (p + (), () + p, p + (3,), p + p):
        print(type(joined).__name__, joined)

    class T(tuple):
        pass

    for joined in (T((1,)) + (2,), (1,) + T((2,)), T() + (), () + T((5,))):
        print(type(joined).__name__, joined)
    h = Holder()
    for i in range(3):
        h.rngs += (("S", i, [i]),)
    print(Holder.rngs, h.rngs)
    shared = h.rngs
    h.rngs += ()
    print(h.rngs is shared)
    for bad in ([2], "x", None):
        try:
            (1,) + bad
        except TypeError as err:
            print(err)


run()
