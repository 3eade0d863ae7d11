# The quick paths of text building give what the general ones give:
# round() to many places, format fields with and without padding,
# str.format's plain fields, split pieces of ASCII and other texts, and
# one-character regex groups.
import re

# round(x, n): ties on the exact binary value, places past the digits a
# double holds, the extremes of the range, signed zeros.
for x in [0.5, 1.5, 2.5, -2.5, 2.675, -0.0, 0.125, 1e-7, 123456.789, 1.7976931348623157e308, 5e-324, -5e-324]:
    print(repr(x), [repr(round(x, d)) for d in (0, 1, 2, 3, 10, 17, 300, 323, 400, 1074, 2000)])

# Format fields: floats of many places (the digits go through a buffer that
# grows past the usual few), fills of one and several bytes, widths the
# text already exceeds.
v = 1 / 3
for spec in ["", ".2f", ">10.2f", "<12.3e", "^15.4%", "*>9", "é^11.1f", ".60f", ".400f", "+08.2f", ",.2f", "3.2f"]:
    text = format(v * 1234567, spec)
    print(repr(spec), len(text), text[:40], text[-20:])
for s in ["", "ab", "héllo", "a much longer text than the width"]:
    print(f"[{s:<6}] [{s:>6}] [{s:^7}] [{s:é>8}] [{s:.2}]")
print(f"{7:<6}|{-7:>4}|{2**70:>25}|{True:>5}|{None!s:>6}|{'x'!r:>5}")

# str.format: plain int and str fields are written directly; the rest go
# through the format engine.
class Shout(str):
    def __format__(self, spec):
        return "<" + spec.upper() + ">"

print("job{0},{1},{2}ms".format(5, -3, 2**64), "{}-{}-{}".format("a", "é", 1.5))
print("{0}|{0!r}|{1:>4}|{2}|{3:ab}|{3}".format("q", 12, True, Shout("s")))
print("{:{w}.{p}f}|{k}".format(3.14159, w=9, p=3, k="key"))

# split with a separator: limits, empty pieces, separators longer than one
# byte, non-ASCII receivers and pieces.
for t in ["job5,3,12ms", ",a,,b,", "", "héllo,wörld,", "a--b----c", "é"]:
    for sep in [",", "--", "é", "ö,"]:
        for limit in (-1, 0, 1, 2):
            parts = t.split(sep, limit)
            print(repr(t), repr(sep), limit, parts, [p.isascii() for p in parts], [len(p) for p in parts])

# Regex groups of one character are the shared one-character strs; longer
# groups and non-ASCII subjects are new texts with the right length.
TOKEN = re.compile(r"\s*(?:(\d+\.\d*|\d+)|([A-Za-z_]\w*)|(\*\*|[-+*/%(),=]))")
for src in ["x = 3", "yy=max(x,2.5)**2", "b1 = é + 2"]:
    pos, out = 0, []
    while pos < len(src):
        m = TOKEN.match(src, pos)
        if not m or m.end() == pos:
            break
        g = [x for x in m.groups() if x is not None][0]
        out.append((g, len(g), g.isascii(), g is src[m.end() - 1] if len(g) == 1 and src.isascii() else None))
        pos = m.end()
    print(repr(src), out)
