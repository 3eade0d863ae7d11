# f-strings: replacement fields with format specs, nested specs and the
# conversions !r, !s and !a, all through the format engine.


class Money:
    def __init__(self, cents):
        self.cents = cents

    def __format__(self, spec):
        return "$" + format(self.cents / 100, spec or ".2f")

    def __repr__(self):
        return "Money(" + str(self.cents) + ")"

    def __str__(self):
        return "money"


x = 3.14159
n = 1234567
w = 10
p = 3
s = "caf\u00e9"
m = Money(1999)
items = {"k": [1, 2, 3]}

rows = [
    f"{x:.2f}|{x:10.3f}|{x:<10.1e}|",
    f"{n:,}|{n:_}|{n:#x}|{n:#b}|{n:o}",
    f"{n:>{w}}|{n:<{w},}|{x:^{w}.{p}f}|",
    f"{s:*^{w}}|{s!r:>{w}}|{s!a}|{s!s:.2}",
    f"{m}|{m:.1f}|{m!r}|{m!s:>7}|{m!a}",
    f"{items['k'][1]:03d}|{len(items):+}|{-n:=+15,}",
    f"{'nested'!r:{'>' if w > 5 else '<'}{w + 2}}|",
    f"{True}|{True:d}|{None!r}|{1.5j}|{1e20}|{x!r:.6}",
    f"{{literal}}|{x:{'.'}{p}g}|{0.1 + 0.2}",
    f"{n:{w}d}|{x=}|{x = :.1f}",
]
for row in rows:
    print(row)

for spec in ["x<5", "0>8.3f", "+", "#x", "e", "%", ",.2f", "^9"]:
    print(spec, "->", f"{x if 'x' not in spec else 255:{spec}}")

for bad in ["{x:q}", "{x:,q,}", "{s:=5}", "{s:d}"]:
    try:
        print(bad, "->", eval("f'" + bad + "'"))
    except Exception as e:
        print(bad, type(e).__name__, e)
