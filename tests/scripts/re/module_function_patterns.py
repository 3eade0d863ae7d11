# Patterns handed to the module functions (not re.compile) that PCRE2
# serves (look-around, back-references, word boundaries, a final $): each
# call gives what the first gave, on every anchoring, past the first few
# dozen searches of the pattern too, on short and long subjects, empty
# matches and unset groups included; a pattern compiled later by
# re.compile is the same pattern.
import re

LONG = "x" * 5000 + " lambda y" + " z9" * 10

CASES = [
    ("search", r"(?<![\w.])([A-Za-z_]\w*)(?=\()", ["f(x) + g.h(y)", "no call", "a.b(1)"]),
    ("match", r"([A-Z]{1,2})(\d+)(?!\d)$", ["AB12", "AB12x", "ab12", "Z9\n"]),
    ("fullmatch", r"(\w+)-\1", ["ab-ab", "ab-abc", "x-x"]),
    ("findall", r"\blambda\b", ["lambda x: lambdas lambda", "", LONG]),
    ("sub", r"(?<=,)(?=,)", ["a,,b,,,c", ",,", "abc"]),
    ("split", r"(?<=[a-z])(?=[A-Z])", ["camelCaseWords", "lower", "ABC"]),
    ("finditer", r"(?<!\$)\b([A-Z])(\d)?\b", ["A1 $B2 C D4", LONG, ""]),
    ("search", r"z(\d)$", [LONG, "z1\n", "z"]),
    ("match", r"(?:x(?!y))+", [LONG, "xxy", "y"]),
]


def run(fn, pattern, s):
    if fn == "sub":
        return re.sub(pattern, "|", s)
    if fn == "finditer":
        return [(m.span(), m.groups()) for m in re.finditer(pattern, s)][:6]
    if fn == "split":
        return re.split(pattern, s)
    if fn == "findall":
        return re.findall(pattern, s)[:6]
    m = getattr(re, fn)(pattern, s)
    return None if m is None else (m.span(), m.groups())


for fn, pattern, subjects in CASES:
    first = [run(fn, pattern, s) for s in subjects]
    same = all([run(fn, pattern, s) for s in subjects] == first for _ in range(40))
    print(fn, pattern, same)
    for s, got in zip(subjects, first):
        print("   ", s[:20], got)
    kept = re.compile(pattern)
    print("    compiled", [run(fn, kept, s) for s in subjects] == first)
