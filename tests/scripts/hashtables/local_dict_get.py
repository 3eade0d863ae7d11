# d.get(k) and d.get(k, default) of a local dict and a local key in
# function bodies: hits, misses, defaults, keys whose __eq__ runs code
# (and changes the dict meanwhile), other receivers at the same site, and
# unbound locals.


class Key:
    def __init__(self, h, table=None):
        self.h, self.table = h, table

    def __hash__(self):
        return self.h

    def __eq__(self, other):
        if self.table is not None:
            self.table.clear()
        return isinstance(other, Key) and other.h == self.h


class Own(dict):
    def get(self, key, default=None):
        return ("own", key, default)


def get(d, k):
    return d.get(k)


def get_or(d, k, dflt):
    return d.get(k, dflt), d.get(k, "literal"), d.get(k, 0)


def unbound(which):
    if which:
        d = {}
    else:
        k = 1
    return d.get(k)


def main():
    d = {"a": 1, 2: "two", (1, 2): "pair", None: "none"}
    k1 = Key(7)
    d[k1] = "key"
    cases = [
        ("hit", lambda: (get(d, "a"), get(d, 2), get(d, (1, 2)), get(d, None), get(d, 2.0), get(d, True))),
        ("miss", lambda: (get(d, "b"), get_or(d, "b", "dflt"))),
        ("hit with default", lambda: get_or(d, "a", "dflt")),
        ("user key", lambda: (get(d, Key(7)), get(d, Key(8)))),
        ("key clearing", lambda: (get({Key(5): 1}, Key(5, {})), get(d, k1))),
        ("clearing the dict", lambda: (lambda t: (get(t, Key(3, t)), len(t)))({Key(3): "x", "y": 1})),
        ("unhashable", lambda: get(d, [1])),
        ("subclass", lambda: (get(Own(a=1), "a"), get_or(Own(), "z", 5))),
        ("not a dict", lambda: get([1], 0)),
        ("none", lambda: get(None, 0)),
        ("unbound dict", lambda: unbound(False)),
        ("unbound key", lambda: unbound(True)),
        ("again", lambda: (get(d, "a"), get_or({}, 1, 2))),
    ]
    for label, case in cases:
        try:
            print(label, case())
        except Exception as e:
            print(label, type(e).__name__)


main()
