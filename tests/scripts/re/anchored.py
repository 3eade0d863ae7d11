# match and fullmatch: groups of repeated parts, positions inside the
# subject, ^ after a final newline, a pattern too costly to backtrack, and
# the same pattern on ASCII, non-ASCII and bytes subjects.
import re


def show(m):
    return None if m is None else (m.span(), m.groups())


cases = [
    (r"(A{0,2}?)+_*?", 0, "A", 0),
    (r"(a|b)*", 0, "abba", 0),
    (r"(a*)*", 0, "b", 0),
    (r"(?:(-{0,2}?|\W{0,2}?[^a]+?)*|\w?)??", 0, "x--", 0),
    (r"([ab]?|x)*\.", 0, "ax.", 0),
    (r"(\d+)(?:\.(\d*))?|(\w+)", 0, "12.5x", 0),
    (r"\b(\w)(\w*)", 0, "ab cd", 3),
    (r"\b(\w)", 0, "ab cd", 1),
    (r"^_*?", re.M, "\n", 1),
    (r"\W+^", re.M, "b \n", 1),
    (r"^", re.M, "a\n", 2),
    (r"(?i)(K)", 0, "k", 0),
    (r"\s*(?:(\d+)|([A-Za-z_]\w*)|(\*\*|[-+*/%(),=]))", 0, "  x1 = 2", 5),
]
for pattern, flags, text, pos in cases:
    p = re.compile(pattern, flags)
    print(pattern, show(p.match(text, pos)), show(p.fullmatch(text)))

print(show(re.fullmatch(r"a|ab", "ab")), show(re.fullmatch(r"(a|ab)(c|bcd)(d*)", "abcd")))
print(show(re.search(r"(?m)^(?=\Z)", "a\n")), re.findall(r"(?m)^", "a\n"))

# Backtracking past the quick limits: RE2 answers, and keeps answering.
slow = re.compile(r"(a|aa)*c")
print(show(slow.match("a" * 28)), show(slow.match("aac")), show(slow.fullmatch("aaac")))

# One pattern over ASCII, non-ASCII and bytes subjects.
word = re.compile(r"(\w+)\s*(\d*)")
for text in ["abc 12", "été 34", "x\u00e9 5", "plain"]:
    print(show(word.match(text)), show(word.fullmatch(text)))
print(show(re.compile(rb"(\w+)\s*(\d*)").match(b"abc 12")), show(re.compile(rb"(\w+)").match(b"\xe9t\xe9")))
