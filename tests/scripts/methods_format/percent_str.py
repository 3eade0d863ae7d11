# str % values: every conversion with flags, width, precision and "*",
# mapping keys, the choice of the argument list, and the errors.


class BadStr:
    def __str__(self):
        raise RuntimeError("no str")

    def __repr__(self):
        raise RuntimeError("no repr")


class Tagged:
    def __repr__(self):
        return "Tagged()"

    def __format__(self, spec):
        return "[" + spec + "]"


class MyInt(int):
    pass


class MyTuple(tuple):
    pass


class MyDict(dict):
    pass


class Getter:
    def __repr__(self):
        return "Getter()"

    def __getitem__(self, key):
        return key


class IndexOnly:
    def __repr__(self):
        return "IndexOnly()"

    def __index__(self):
        return 3


cases = [
    # literal percent signs
    ("%5.1f%%", 3.14159),
    ("%%", ()),
    ("100%%", ()),
    ("abc", ()),
    ("", ()),
    ("caf\u00e9 %s", "ok"),
    # d, i, u
    ("%d|%i|%u", (42, -7, 0)),
    ("%d", 3.99),
    ("%d", -3.99),
    ("%d", 1e20),
    ("%d", -2.5e30),
    ("%d", True),
    ("%d", 2**70),
    ("%d", MyInt(9)),
    ("%.3d", 7),
    ("%05d", -42),
    ("%-5d|", 42),
    ("%+d", 5),
    ("% d", 5),
    ("%+ d", 5),
    ("%0-5d", 42),
    ("%#d", 5),
    ("%d", "3"),
    ("%i", [1]),
    ("%u", IndexOnly()),
    ("%d", float("nan")),
    ("%d", float("inf")),
    # x, X, o
    ("%x", -255),
    ("%#x", 255),
    ("%#X", 255),
    ("%#o", 8),
    ("%o", 8),
    ("%08x", 3054),
    ("%-#8x|", 255),
    ("%x", 2**64),
    ("%x", 1.5),
    ("%o", "8"),
    # e, E, f, F, g, G
    ("%f", 1.5),
    ("%.2f", 2.675),
    ("%10.3f|", -3.14159),
    ("%-10.3f|", 3.14159),
    ("%+.1f", 2),
    ("%e", 12345.678),
    ("%.2E", 0.000123),
    ("%g", 1e-5),
    ("%G", 1e20),
    ("%.3g", 1234.5),
    ("%#.0f", 1.0),
    ("%#g", 2.0),
    ("%F", float("inf")),
    ("%f", True),
    ("%f", 2**80),
    ("%f", "1.0"),
    ("%010.2f", -1.5),
    # c
    ("%c", 65),
    ("%c", "\u00e9"),
    ("%3c|", "x"),
    ("%-3c|", 66),
    ("%c", "ab"),
    ("%c", 1.5),
    ("%c", -1),
    # s, r, a
    ("%5s|", "ab"),
    ("%-5s|", "ab"),
    ("%.1s", "xyz"),
    ("%05s", "ab"),
    ("%s", None),
    ("%s|%r", ("a", "a")),
    ("%r", "a"),
    ("%a", "\u00e9"),
    ("%a", "\U0001f600"),
    ("%8r|", "ab"),
    ("%-6a|", "\u00e9"),
    ("%.2s", "\u00e9\u00e8\u00ea"),
    # "*" width and precision
    ("%*d", (5, 42)),
    ("%*d", (-5, 42)),
    ("%-*d|", (5, 42)),
    ("%.*f", (2, 3.14159)),
    ("%.*f", (-1, 2.5)),
    ("%*.*f|", (8, 2, 3.14159)),
    ("%*d", ("5", 42)),
    ("%*d", (2.0, 42)),
    ("%*d", (MyInt(4), 7)),
    ("%*s|", (True, "x")),
    ("%*s", (5,)),
    # instances with __format__ get the finished spec
    ("%x|%-6.2f|%c", (Tagged(), Tagged(), Tagged())),
    # the argument list
    ("%s", 5),
    ("%s", [1, 2]),
    ("%s", ((1, 2),)),
    ("%s", (1, 2)),
    ("%s %s", MyTuple((1, 2))),
    ("%s", ()),
    ("abc", 5),
    ("abc", {"k": 1}),
    ("%s and %s", (1,)),
    # mapping keys
    ("%(a)s %(a)r", {"a": "x"}),
    ("%(a)s and %s", {"a": 1}),
    ("%(a)05d|%(b)-4s|", {"a": 7, "b": "y"}),
    ("%(k)s", {}),
    ("%(k)s", (1,)),
    ("%(k)s", 5),
    ("%(a", {}),
    ("%(a)s", MyDict({"a": "sub"})),
    ("%(a)s", Getter()),
    ("%(x)*d", {"x": 1}),
    # incomplete and unsupported directives
    ("%5%", ()),
    ("%ld", 5),
    ("%y", ()),
    ("%", ()),
    ("abc %", ()),
    ("%5", 1),
    ("%\u00e9", 1),
]
for fmt, values in cases:
    try:
        print(repr(fmt), "%", repr(values), "->", repr(fmt % values))
    except Exception as e:
        print(repr(fmt), "%", repr(values), "->", type(e).__name__, e)

# A failing __str__ or __repr__ gives an empty field.
bad = BadStr()
print(repr("[%s] [%r] [%a] [%5s]" % (bad, bad, bad, bad)))
