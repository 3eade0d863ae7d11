# bytes % values: the conversions of bytes, text fields measured in bytes,
# bytes keys, and the errors.


class Tagged:
    def __repr__(self):
        return "Tagged(\u00e9)"

    def __format__(self, spec):
        return "[" + spec + "]"


class MyDict(dict):
    pass


cases = [
    (b"%5.1f|", 3.14159),
    (b"%d", 5),
    (b"%x", 255),
    (b"%#o", 8),
    (b"%X|%e|%G", (3054, 1.5, 1e-7)),
    (b"100%%", ()),
    (b"%d", 3.7),
    (b"%d", "3"),
    (b"%i|%u", (True, 2**70)),
    (b"%05d|%-4d|%+d", (-42, 7, 3)),
    (b"%x", 1.5),
    (b"%f", "x"),
    # c
    (b"%c", 65),
    (b"%c", b"A"),
    (b"%c", bytearray(b"z")),
    (b"%c", 255),
    (b"%c", 256),
    (b"%c", -1),
    (b"%c", b"AB"),
    (b"%c", "A"),
    (b"%3c|", 66),
    (b"%-3c|", 200),
    # b and s
    (b"%s", b"ab"),
    (b"%b", bytearray(b"ab")),
    (b"%s", memoryview(b"mv")),
    (b"%5s", b"ab"),
    (b"%-5s|", b"ab"),
    (b"%.1s", b"xyz"),
    (b"%05b", b"ab"),
    (b"%s", "ab"),
    (b"%b", 5),
    (b"%4s|", b"\xff\xfe"),
    (b"%.1s|", b"\xc3\xa9"),
    # a and r
    (b"%r", b"a"),
    (b"%a", b"a"),
    (b"%a", "\u00e9"),
    (b"%8a|", "\u00e9"),
    (b"%r", Tagged()),
    # "*" width and precision
    (b"%*d|", (-4, 1)),
    (b"%*s|", (4, b"x")),
    (b"%.*s|", (2, b"xyz")),
    (b"%*d", (b"4", 1)),
    # numeric conversions reach __format__ with the finished spec
    (b"%x|%-6.2f", (Tagged(), Tagged())),
    # argument list and mapping
    (b"%s", (b"a", b"b")),
    (b"%s", ()),
    (b"abc", 5),
    (b"%(k)s", {b"k": b"v"}),
    (b"%(k)s|%(n)03d", {b"k": b"v", b"n": 4}),
    (b"%(k)s", {b"x": b"v"}),
    (b"%(k)s", {"k": b"v"}),
    (b"%(k)s %s", {b"k": b"v"}),
    (b"%(k)s", (1,)),
    (b"%(k)s", MyDict({b"k": b"v"})),
    (b"%(k", {}),
    # incomplete and unsupported directives
    (b"%ld", 5),
    (b"%5%", ()),
    (b"%", ()),
    (b"%-", 1),
]


def shown(values):
    if isinstance(values, memoryview):
        return "memoryview(" + repr(values.tobytes()) + ")"
    return repr(values)


for fmt, values in cases:
    try:
        print(repr(fmt), "%", shown(values), "->", repr(fmt % values))
    except Exception as e:
        print(repr(fmt), "%", shown(values), "->", type(e).__name__, e)

# A bytearray format is not formatted by %.
try:
    print(bytearray(b"%d") % 5)
except Exception as e:
    print(type(e).__name__, e)
