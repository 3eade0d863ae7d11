# search, match and fullmatch: spans on ASCII and non-ASCII text, pos and
# endpos, groups by number and by name.
import re

cases = [
    ("search", r"\d", "é1"),
    ("search", r"b", "éb"),
    ("search", r"\w+", "  héllo wörld"),
    ("match", r"b", "ab"),
    ("match", r"a+", "aaab"),
    ("fullmatch", r"a|ab", "ab"),
    ("fullmatch", r"ab|a", "ab"),
    ("fullmatch", r"a", "ab"),
    ("search", r"x*", "abc"),
    ("search", r"(?<=é)x", "éx"),
    ("search", r"ü+", "aüüb"),
    ("search", r"a\x00b", "za\x00b"),
]
for fn, pattern, text in cases:
    m = getattr(re, fn)(pattern, text)
    print(fn, repr(pattern), repr(text), m and m.span(), m)

p = re.compile("a")
print(p.fullmatch("ab", 0, 1).span())
print(p.search("bab", 2), p.search("baba", 2).span())
print(re.compile("^b").search("ab", 1))
print(re.compile("b$").search("abc", 0, 2).span())
print(re.compile(r"\bb").search("ab", 1))
print(p.search("ba", -5), p.search("ba", 99))
s = "día: 42, año: 7"
for m in re.finditer(r"(\w+): (\d+)", s):
    print(m.span(), m.span(1), m.start(2), m.end(2), s[m.start():m.end()] == m.group())
m = re.compile(r"(?P<k>\w+)=(?P<v>\w*)(;)?").search("  clé=välue")
print(m.group(), m.group(0), m[0], m.group(1, 2), m["k"], m.group("v"))
print(m.groups(), m.groups("-"), m.groupdict(), m.lastindex, m.lastgroup)
print(m.span("k"), m.span(3), m.start(3), m.pos, m.endpos, m.string, m.re.pattern)
print(m.regs)
for bad in (5, -1, "zz", 1.0):
    try:
        m.group(bad)
    except IndexError as e:
        print("IndexError:", e)
# lastindex is the highest-numbered group that took part (CPython: the
# group that closed last, 1 here).
print(re.match(r"((a)b)", "ab").lastindex)
print(re.match(r"(a)|(b)", "b").groups(), re.match(r"(a)|(b)", "b").lastindex)
print(re.search("a*", "a" * 60))
print(re.search(".+", "é" * 3))
print(repr(re.search(b"b+", b"abbc")))
# Patterns served by the backtracking engine (look-around, back-references,
# a $ that also matches before a final newline): unanchored searches that
# must backtrack into an alternative, and match/fullmatch from a position.
for pat, text in [(r"(?:ab|a)c*b$", "ab"), (r"(ab|a)c*.$", "xab"), (r"x(?:ab|a)c*.$", "zxab"),
                  (r"(a)\1?c*b", "ab"), (r"(?<=a)(b|bc)d*c$", "abc\n")]:
    m = re.search(pat, text)
    print(pat, m and (m.span(), m.groups()))
look = re.compile(r"(?=[a-z])(\w+?)(?<!_)=(\d+)$")
for text, pos in [("ab=12", 0), ("xab=12", 1), ("_b_=1", 0), ("b_=1", 0), ("ab=12\n", 0), ("9ab=1", 0), ("9ab=1", 1)]:
    m, f = look.match(text, pos), look.fullmatch(text, pos)
    print(repr(text), pos, m and (m.span(), m.groups()), f and f.span(), look.fullmatch(text, pos, len(text) - 1))
