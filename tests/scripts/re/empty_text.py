# \B never matches in an empty text (the subject, or the part before
# endpos), with every operation and both engines; \b and the rest of the
# pattern are unaffected.
import re

cases = [
    lambda: re.search(r"\B", ""),
    lambda: re.search(r"a\B|", ""),
    lambda: re.compile(r"\B").search("abc", 0, 0),
    lambda: re.compile(r"\B").search("abc", 3),
    lambda: re.compile(r"x|\B").search("abc", 1, 1),
    lambda: re.findall(r"\B", ""),
    lambda: re.search(rb"\B", b""),
    lambda: re.sub(r"\B", "-", ""),
    lambda: re.search(r"(?a)\B", ""),
    lambda: re.fullmatch(r"\B", ""),
    lambda: re.match(r"(?:\B)?", ""),
    lambda: re.split(r"\B", ""),
    lambda: re.findall(r"\B", "ab  c"),
    lambda: re.match(r"\W|(?:(a)\B|\B|([^a]??)*)", ""),
    lambda: re.search(r"(?<!x)\B", ""),
    lambda: re.search(r"\b", ""),
    lambda: re.search(r"\B", "a"),
]
for f in cases:
    r = f()
    print(r.span() + r.groups() if isinstance(r, re.Match) else r)
