# len(x) and x[k] in function bodies for subclasses of the built-in
# containers and for other values: the payload's answers, the subclass's
# own __len__ and __getitem__ (and their errors), and the errors of values
# that have no length or take no subscript.


class Arr(list):
    pass


class Row(tuple):
    pass


class Table(dict):
    pass


class Defaulted(dict):
    def __missing__(self, key):
        return "missing " + repr(key)


class Counted(list):
    def __len__(self):
        return 99

    def __getitem__(self, i):
        return ("own", i)


class Raising(list):
    def __len__(self):
        raise KeyError("from __len__")


def gen():
    yield 1


def size(x):
    return len(x)


def item(x, k):
    return x[k]


def main():
    a, r, t = Arr([1, 2, 3]), Row((4, 5)), Table(a=1)
    cases = [
        ("list subclass", lambda: (size(a), item(a, 0), item(a, -1), item(a, slice(1, None)))),
        ("tuple subclass", lambda: (size(r), item(r, 1))),
        ("dict subclass", lambda: (size(t), item(t, "a"))),
        ("missing key", lambda: item(t, "b")),
        ("__missing__", lambda: item(Defaulted(), "b")),
        ("out of range", lambda: item(a, 3)),
        ("own methods", lambda: (size(Counted([1])), item(Counted([1]), 5))),
        ("raising __len__", lambda: size(Raising())),
        ("no __len__", lambda: size(object())),
        ("generator", lambda: size(gen())),
        ("none", lambda: size(None)),
        ("others", lambda: (size({1, 2}), size(range(5)), size(b"ab"), size(frozenset()), size({}.keys()))),
        ("grown", lambda: (a.append(4), size(a), item(a, 3))),
    ]
    for label, case in cases:
        try:
            print(label, case())
        except Exception as e:
            print(label, type(e).__name__, e)


main()
