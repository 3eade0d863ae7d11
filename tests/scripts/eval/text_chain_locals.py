# A chain of + over locals and str literals alone (`sheet + "!" + key`):
# the joined text, its ASCII-ness, hash and use as a key are those of the
# same text made any other way; an operand that is not a plain str (a
# number, None, a str subclass, another type's __radd__, an unbound local)
# meets the + protocol as in any chain, in order.
seen = []


class Loud(str):
    def __add__(self, other):
        seen.append("add:" + str(other))
        return Loud(str.__add__(self, other))

    def __radd__(self, other):
        seen.append("radd:" + str(other))
        return Loud(str.__add__(other, self))


class Tail:
    def __radd__(self, other):
        seen.append("tail:" + other)
        return other + "|tail"


def key(sheet, cell):
    return sheet + "!" + cell


def three(a, b, c):
    return a + b + c


def framed(a, b):
    return "<" + a + "|" + b + ">"


def run(name, f, *args):
    del seen[:]
    try:
        out = f(*args)
        out = (repr(out), type(out).__name__)
    except (TypeError, UnboundLocalError) as e:
        out = type(e).__name__ + ": " + str(e)
    print(name, out, seen)


for sheet, cell in [("Sheet1", "A12"), ("", ""), ("Données", "B7"), ("日本", "Z1"), ("S", "")]:
    got = key(sheet, cell)
    made = "".join([sheet, "!", cell])
    print(repr(got), len(got), got.isascii(), got == made, hash(got) == hash(made),
          {made: 1}.get(got), got[len(sheet):], got.upper(), got.encode("utf-8"))

run("ints", three, 1, 2, 3)
run("int first", three, 1, "b", "c")
run("int middle", three, "a", 2, "c")
run("int last", three, "a", "b", 3)
run("none", framed, "a", None)
run("float", framed, 2.5, "b")
run("subclass first", three, Loud("L"), "b", "c")
run("subclass middle", three, "a", Loud("L"), "c")
run("subclass last", framed, "a", Loud("L"))
run("radd", three, "a", "b", Tail())
run("lists", three, [1], [2], [3])
run("empties", framed, "", "")
run("bytes", three, b"a", b"b", b"c")


def unbound_first(flag):
    if flag:
        s = "x"
    return s + "!" + "y"


def unbound_later(flag):
    a = "a"
    if flag:
        b = "b"
    return a + "-" + b


run("unbound first", unbound_first, False)
run("unbound first set", unbound_first, True)
run("unbound later", unbound_later, False)
run("unbound later set", unbound_later, True)

lam = lambda p, q: p + "!" + q + "?"
run("lambda", lam, "Sheet2", "C3")
run("lambda int", lam, "Sheet2", 3)


def rebound(a):
    b = a + "." + a
    a = b + "/" + b
    return a + b


run("rebound", rebound, "z")


def in_loop(keys):
    out = []
    for k in keys:
        out.append("S" + "!" + k)
    return out


run("loop", in_loop, ["A1", "B2", "é3"])
d = {}
for k in in_loop(["A1", "B2"]):
    d[k] = len(d)
print(d, d.get("S!" + "B2"), "S!A1" in d)
