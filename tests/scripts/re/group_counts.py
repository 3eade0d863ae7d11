# Matches whose groups straddle the number kept inside a Match record (a
# few groups inline, more on the heap): groups that did not take part,
# lastindex and lastgroup, matches kept while the scan goes on, templates
# and callbacks, and non-ASCII subjects at pos/endpos.
import re


def alternatives(n):
    # n named groups, only one of which takes part in each match.
    return re.compile("|".join("(?P<g%d>%s)" % (i, chr(ord("a") + i) * 2) for i in range(n)))


for n in (1, 6, 7, 8, 9, 20):
    p = alternatives(n)
    text = "".join(chr(ord("a") + i) * 2 for i in range(n - 1, -1, -1)) + "zz"
    kept = list(p.finditer(text))  # each Match outlives the next search
    print(n, p.groups, [(m.lastindex, m.lastgroup, m.span(), m.start(n), m.groups("-")[-1]) for m in kept][:3],
          [m.lastindex for m in kept] == list(range(n, 0, -1)))
    last = kept[0]
    print(" ", last.group(0, n), last.span(n), last.regs[-1], last.groupdict()["g%d" % (n - 1)])
    print(" ", p.sub(lambda m: str(m.lastindex), text), p.sub("<\\%d>" % n if n < 10 else "<\\g<%d>>" % n, text))
    print(" ", p.findall(text)[:2] if n > 1 else p.findall(text), p.split(text)[:n + 2][-2:])

# Nested and optional groups, some left out, in one long pattern.
deep = re.compile(r"(a)?(b)?(c)?(d)?(e)?(f)?(g)?(h)?(i)?(j)?((k)(l)?)?(m)")
for s in ["abcdefghijklm", "m", "acegikm", "xxjkm", "bdfhjlm"]:
    m = deep.search(s)
    print(repr(s), m and (m.span(), m.groups(), m.lastindex, m.span(13), m.span(12)))

# Code-point offsets with pos and endpos, empty matches and their advances.
word = re.compile(r"(\w)(\w*)|(\s)")
s = "añb ççç δεζ x"
for pos, endpos in [(0, 99), (1, 5), (3, 9), (5, 6), (9, 9), (12, 13)]:
    print(pos, endpos, [(m.span(), m.span(2), m.lastindex) for m in word.finditer(s, pos, endpos)],
          word.match(s, pos, endpos) and word.match(s, pos, endpos).groups(),
          word.fullmatch(s, pos, min(endpos, pos + 1)) and word.fullmatch(s, pos, min(endpos, pos + 1)).span())
print([m.span() for m in re.finditer(r"(x)?|é", "éxé")], re.sub(r"(x)?", r"[\1]", "éxé"))
print(re.split(r"(\b)|(ç)", "añ ççç"), re.findall(r"(ç)?(ç)?", "ççç"))
