# A str method whose result is its whole receiver hands back the receiver,
# as CPython does for an exact str; a subclass's receiver still gives a
# plain str, and a result that differs is a new one.
class Tagged(str):
    pass


t = "=SUM(A1:A9)<>0"
cases = [
    ("replace absent", lambda s: s.replace("zz", "y")),
    ("replace same", lambda s: s.replace("A", "A")),
    ("replace none", lambda s: s.replace("A", "B", 0)),
    ("replace some", lambda s: s.replace("<>", "!=")),
    ("replace many", lambda s: (s * 20).replace("A", "BB")),
    ("strip nothing", lambda s: s.strip()),
    ("rstrip digits", lambda s: s.rstrip("0")),
    ("lstrip nothing", lambda s: s.lstrip("x")),
    ("ljust short", lambda s: s.ljust(3)),
    ("zfill short", lambda s: s.zfill(2)),
]
for name, f in cases:
    r = f(t)
    sub = f(Tagged(t))
    print(name, repr(r), r is t, type(sub).__name__, sub == r)
# The result keeps working as a str of its own: growing it leaves the
# original alone.
u = t.strip()
u += "!"
print(t, u)
print(("<>" * 40).replace("<>", "!=").count("!="), "a<>b<>c".replace("<>", "", 1))
# split: a text without the separator is its one piece.
for s in (t, Tagged(t)):
    parts = s.split('"')
    print(parts, parts[0] is t, type(parts[0]).__name__, s.split("<>"), s.split("A", 0), "".split(","))
