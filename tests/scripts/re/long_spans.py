# Patterns over short subjects and long ones (past some thousands of
# characters), anchored and not, from their first searches to well past
# them: a long text with few matches or many, a search that goes over a
# backtracking budget on its first tries, empty matches, and the pattern
# whose alternation a start-up scan can get wrong. Every round must give
# what the first gave.
import re

sheet = "<row>" + '<c r="A1"><f>B1+1</f></c>' * 300 + '<c r="B7"><v>5</v></c>' + "</row>"
CASES = [
    (r'<c r="([A-Z]+[0-9]+)"(?: t="(s)")?><v>([^<]+)</v></c>', [sheet, sheet[:200], '<c r="Z9"><v>x</v></c>']),
    (r"((?:a|b)*)c", ["ab" * 6000 + "c", "abc", "abab", "xc"]),
    (r"(\w+)=(\d*);", ["k=1;" * 2000, "a=;b=22;", "=;"]),
    (r"[a-z]+\d", ["a" * 5000 + "1", "b2-", "c"]),
    (r"(?:ab|a)c*b", ["ab", "xxab", "acccb", "a" * 5000 + "b"]),
    (r"(?i)(AB|a)C*b", ["ab", "xAcCB", "b" * 4500 + "aB"]),
    (r"x*", ["y" * 5000 + "xx", "axxb", ""]),
]


def short(v):
    if isinstance(v, str):
        return v if len(v) <= 24 else "%s..(%d)" % (v[:12], len(v))
    if isinstance(v, (tuple, list)):
        return type(v)(short(x) for x in v)
    return v


def found(m):
    return None if m is None else (m.span(), short(m.groups()), m.lastindex)


def results(rx, s):
    hits = rx.findall(s)
    spans = [m.span() for m in rx.finditer(s)]
    new, n = rx.subn("<\\g<0>>", s)
    return (
        found(rx.search(s)),
        found(rx.search(s, min(3, len(s)))),
        found(rx.match(s)),
        found(rx.fullmatch(s)),
        len(hits), short(hits[:3]), short(hits[-2:]),
        len(spans), spans[:3], spans[-2:],
        n, len(new), short(new[-30:]),
        len(rx.split(s)),
    )


for pattern, subjects in CASES:
    rx = re.compile(pattern)
    first = None
    for round_ in range(3):
        seen = [results(rx, s) for _ in range(12) for s in subjects]
        if first is None:
            first = seen
            for s in subjects:
                print(pattern, short(s))
                for r in results(rx, s):
                    print("   ", r)
        else:
            print(pattern, "round", round_, "same" if seen == first else "DIFFERENT")
