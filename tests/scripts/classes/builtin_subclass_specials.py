# `in` and iteration over instances of subclasses of built-in types, read
# again and again at the same sites while the classes gain and lose
# __contains__, __iter__ and __getitem__ of their own (directly and on a
# base between them), and errors raised by those methods.


class Deps(set):
    rngs = ()


class Mid(Deps):
    pass


class Row(list):
    pass


class Names(dict):
    pass


def probe(objs, key):
    return [(key in o, sorted(o) if not isinstance(o, Row) else list(o)) for o in objs]


d = Deps({"a", "b"})
m = Mid({"c"})
r = Row([3, 1])
n = Names(x=1)
objs = [d, m, r, n]
for step in range(8):
    if step == 1:
        Deps.__contains__ = lambda self, k: k == "zz"
    elif step == 2:
        Mid.__iter__ = lambda self: iter(["from Mid"])
    elif step == 3:
        del Deps.__contains__
    elif step == 4:
        Row.__getitem__ = lambda self, i: "item"
        Names.__iter__ = lambda self: iter(["k1", "k2"])
    elif step == 5:
        del Mid.__iter__
        del Names.__iter__
    elif step == 6:
        Row.__iter__ = lambda self: iter(["own", "iter"])
    print(step, probe(objs, "zz"), probe(objs, "a"), probe(objs, 3))


class Failing(set):
    def __contains__(self, k):
        raise KeyError("contains of " + str(k))

    def __iter__(self):
        raise ValueError("no iteration")


f = Failing({1})
for op in (lambda: 1 in f, lambda: list(f), lambda: [x for x in f]):
    try:
        print(op())
    except (KeyError, ValueError) as e:
        print(type(e).__name__, e)


class Text(str):
    def __getitem__(self, i):
        return "own item"


class Count(int):
    def __getitem__(self, i):
        if i >= 3:
            raise IndexError(i)
        return i * int(self)


# str's own iteration stands; an int base has none, so __getitem__ steps.
print(list(Text("ab")), [x for x in Count(5)], Text("ab")[0])


# Set subclasses made and dropped in turn (a new class may take a freed
# one's place), alternately with a __contains__ of their own, tested at
# one site; and str keys whose class gains __hash__ and __eq__ after the
# first tests.
def fresh(own):
    class S(set):
        if own:
            def __contains__(self, k):
                return "own"
    return S({"a"})


print([("a" in fresh(i % 2 == 1), "b" in fresh(i % 2 == 1)) for i in range(6)])


class Key(str):
    pass


keys = {Key("a"), "b"}
found = [Key("a") in keys, Key("z") in keys]
Key.__hash__ = lambda self: hash("b")
Key.__eq__ = lambda self, other: str(other) == "b"
found += [Key("a") in keys, Key("z") in keys, "a" in keys]
del Key.__eq__, Key.__hash__
found += [Key("a") in keys, Key("z") in keys]
print(found)
