# Patterns searched many times (past the first few searches a pattern
# is served by another engine on all-ASCII subjects): search, split,
# findall, sub and finditer must give what they gave on the first
# searches, groups unset, empty matches, positions, flags, non-ASCII
# subjects and a search that goes over that engine's limits included.
import re

CASES = [
    (r'<c r="([A-Z]+[0-9]+)"(?: t="(s)")?><v>([^<]+)</v></c>', 0,
     ['<row><c r="A1"><v>1</v></c><c r="B1" t="s"><v>0</v></c><c r="C1"><f>A1</f></c></row>',
      '', 'no cells here', '<c r="Z9"><v>x</v></c><c r="Z10"><v>y</v></c>']),
    (r"(a)|(b)", 0, ["abcab", "ccc", "ba"]),
    (r"x*", 0, ["axxb", "", "xx", "bxb"]),
    (r"(?m)^(\w+)$", 0, ["one\ntwo\n\nthree", "\n"]),
    (r"(?i)(ab)+", 0, ["ABabAb cab", "ba"]),
    (r"\b(\d+)(?=px)", 0, ["10px 20em 30px", "px"]),
    (r"(\w)(\w)?", 0, ["abc de f", ""]),
    (r"(\w+)\s*=", 0, ["a" * 3000, "key = value; other=1"]),
    (r"(é|e)(\w*)", 0, ["café eat", "eee", "été"]),
    (r"(,)", 0, ["a,b,,c,", ","]),
]

for pattern, flags, subjects in CASES:
    rx = re.compile(pattern, flags)
    first = None
    for round_ in range(3):
        seen = []
        for _ in range(12):
            for s in subjects:
                m = rx.search(s)
                seen.append((m.span(), m.groups()) if m else None)
                m = rx.search(s, 1, max(len(s) - 1, 0))
                seen.append((m.span(), m.groups()) if m else None)
                seen.append(rx.split(s))
                seen.append(rx.findall(s))
                seen.append(rx.subn("<\\g<0>>", s))
                seen.append([(m.span(), m.group(0), m.lastindex) for m in rx.finditer(s)])
        if first is None:
            first = seen
            for s in subjects:
                print(pattern[:30], repr(s[:40]))
                m = rx.search(s)
                print("  search", (m.span(), m.groups()) if m else None)
                print("  split", rx.split(s)[:12])
                print("  findall", rx.findall(s)[:12])
                print("  subn", rx.subn("<\\g<0>>", s)[0][:80])
                print("  finditer", [(m.span(), m.lastindex) for m in rx.finditer(s)][:12])
        else:
            print(pattern[:30], "round", round_, "same" if seen == first else "DIFFERENT")
