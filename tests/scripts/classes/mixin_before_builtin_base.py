# A class deriving from a built-in type and a mixin runs the special method
# that comes first along its MRO: the built-in type's own methods for
# class S(base, Mixin), the mixin's for class M(Mixin, base).


class Mixin:
    def __eq__(self, other): return "mixin __eq__"
    def __hash__(self): return 42
    def __lt__(self, other): return "mixin __lt__"
    def __add__(self, other): return "mixin __add__"
    def __mul__(self, other): return "mixin __mul__"
    def __repr__(self): return "mixin __repr__"
    def __str__(self): return "mixin __str__"
    def __neg__(self): return "mixin __neg__"
    def __len__(self): return 99
    def __contains__(self, item): return True
    def __iter__(self): return iter(["mixin __iter__"])
    def __getitem__(self, i): return "mixin __getitem__"
    def __bool__(self): return False
    def __iadd__(self, other): return "mixin __iadd__"
    def greet(self): return "mixin greet"


def row(label, fn):
    try:
        r = fn()
    except Exception as e:
        r = "%s: %s" % (type(e).__name__, e)
    print("  %-6s %r" % (label, r))


CASES = [
    (str, "a", "b"),
    (int, 5, 2),
    (tuple, (1, 2), (3,)),
    (list, [1, 2], [3]),
]
for base, value, other in CASES:
    for first in ("base", "mixin"):
        bases = (base, Mixin) if first == "base" else (Mixin, base)
        cls = type("S", bases, {})
        x = cls(value)
        print(base.__name__, "first:", first)
        row("==", lambda: x == other)
        row("!=", lambda: x != other)
        row("hash", lambda: hash(x) == hash(base(value)) if first == "base" and base is not list else hash(x))
        row("<", lambda: x < other)
        row("+", lambda: x + other)
        row("*", lambda: x * 2)
        row("repr", lambda: repr(x))
        row("str", lambda: str(x))
        row("neg", lambda: -x)
        row("len", lambda: len(x))
        row("in", lambda: 7 in x)
        row("iter", lambda: list(x))
        row("[0]", lambda: x[0])
        row("bool", lambda: bool(x))
        row("greet", lambda: x.greet())
        y = x
        y += other
        row("+=", lambda: y)
