# Method calls whose receiver is a local: the read of the receiver marks
# its line for tracebacks, an unbound receiver is an UnboundLocalError, and
# the receiver is taken before the arguments rebind its name.


class Box:
    def __init__(self, tag):
        self.tag = tag

    def get(self, *extra):
        return self.tag

    def boom(self):
        raise ValueError(self.tag)


def lines(exc):
    out = []
    tb = exc.__traceback__
    while tb is not None:
        out.append(tb.tb_lineno - FIRST)
        tb = tb.tb_next
    return out


FIRST = 0
FIRST = lines.__code__.co_firstlineno


def unbound():
    b = Box("u")
    del b
    return b.get()


def rebinds():
    b = Box("old")
    return b.get((b := Box("new"))), b.tag


def nested(box):
    return box.get(box.get(box.boom()))


try:
    unbound()
except UnboundLocalError as e:
    print("unbound:", e)
print("rebinds:", rebinds())
for fn in (nested,):
    try:
        fn(Box(fn.__name__))
    except ValueError as e:
        print(fn.__name__, e, lines(e))
