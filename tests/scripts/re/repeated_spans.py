# Patterns that match the same short texts many times over (a tokenizer's
# shape), long enough for remembered groups to serve: the groups of a
# text must follow its context (the byte on either side, which ^ $ \b \A
# read), pos and endpos, and the number of groups asked for.
import re

TOKEN = re.compile(r"\s*(?:(\d+\.\d*|\d+)|([A-Za-z_]\w*)|(\*\*|[-+*/%(),=]))")


def tokens(src):
    pos, out = 0, []
    while pos < len(src):
        m = TOKEN.match(src, pos)
        if not m or m.end() == pos:
            break
        out.append((m.lastindex, m.group(m.lastindex), m.span(), m.groups()))
        pos = m.end()
    return out


lines = ["y = x * 2 + 1", "z = max(x, y, 4) - min(1, x) * (y - x) / 2", "w = -(z ** 2.5) + abs(x - y) % 5"]
seen = [tokens(line) for line in lines]
for _ in range(300):
    assert [tokens(line) for line in lines] == seen
print(seen[1][:6], len(seen[2]))


def table(pattern, text, rounds=400, **kw):
    p = re.compile(pattern)
    first = [(m.span(), m.groups(), m.lastindex) for m in p.finditer(text, **kw)]
    for _ in range(rounds):
        assert [(m.span(), m.groups(), m.lastindex) for m in p.finditer(text, **kw)] == first, pattern
    return first


# The same one-letter span takes a different group by what follows it, or
# what precedes it.
print(table(r"(a)\b|(a)", "a ab a aab a"))
print(table(r"(?m)^(x)|(x)", "x\nxx\nx xx"))
print(table(r"(?m)(x)$|(x)", "xx\nx\nx x"))
print(table(r"\A(a)|(a)", "aaa"), table(r"\A(a)|(a)", "aaa", pos=1))
print(table(r"(a)\b|(a)", "abab", endpos=3), table(r"(a)\b|(a)", "abab", pos=2, endpos=4))
print(table(r"\b(é)|(é)(\w)?", "é éa aé é"))
print(table(r"(a)?", "ab a"), table(r"(a|)(b)?", "aab b"))

# One pattern asked for different numbers of groups on the same texts.
pair = re.compile(r"(\w)(\w)?(-)?")
for _ in range(300):
    assert pair.sub(r"<\1>", "ab c- de") == "<a> <c> <d>"
    assert [m.groups() for m in pair.finditer("ab c- de")] == [("a", "b", None), ("c", None, "-"), ("d", "e", None)]
print(pair.sub(r"[\2\1]", "ab c- de"), pair.subn(lambda m: m.group(3) or "+", "ab c- de"))

# Spans that seldom repeat, and spans too long to remember.
nums = " ".join(str(i * 7919 % 100003) for i in range(3000))
found = re.findall(r"(\d)(\d*)", nums)
print(len(found), found[:3], found[-2:], sum(len(a) + len(b) for a, b in found))
words = " ".join("w" + "x" * (i % 40) for i in range(2000))
long = [m.span(2) for m in re.finditer(r"(w)(x*)", words)]
print(len(long), long[39:42], long[-1])
