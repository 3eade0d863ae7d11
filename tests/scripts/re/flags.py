# Flags I, M, S, X and A, inline flags, and bytes subjects.
import re

print(re.findall("a", "aAbA", re.I), re.findall("(?i)é", "ÉéE"), re.findall("[a-c]+", "ABCabc", re.IGNORECASE))
print(re.findall("^\\w+$", "one\ntwo\nthree", re.M), re.findall("^\\w+$", "one\ntwo"), re.search("b$", "ab\n").span())
print(re.findall("a.c", "a\nc abc", re.S), re.findall("a.c", "a\nc abc"), re.findall("(?s)a.c", "a\nc"))
print(re.findall(r"""
    (\d+)   # the number
    \s*     # blanks
    ([a-z]) # one letter, [ #] stays
""", "12 a 7b", re.X), re.findall(r"(?x) a [ #] b", "a b a#b"), re.findall(r"a\ b", "a b", re.X))
print(re.findall(r"\w+", "naïve café", re.A), re.findall(r"\w+", "naïve café"), re.findall(r"(?a)\d", "1٣"), re.findall(r"\d", "1٣"))
print(re.findall(r"\s", "a\tb\vc\u3000d"), re.findall(r"\s", "a\tb\vc\u3000d", re.A), re.findall(r"\bcafé\b", "un café."))
print(re.findall(r"[\w-]+", "x-ü y"), re.findall(r"[^\W\d]+", "ab1ç"), re.findall(r"\W+", "a, é!"))
print(re.compile("a", re.I | re.M).flags, re.compile("(?im)a").flags, re.compile(b"a", re.I).flags)
print(re.findall(r"x\Z", "x\nx"), re.findall(r"\Ax", "xx"), re.findall(r"(?m)x$", "x\nx\n"))
print(re.findall(r"(\w)\1", "aabcc"), re.findall(r"(?P<c>\w)(?P=c)", "xxyzz"), re.findall(r"a(?=b)", "ab ac"))
print(re.findall(r"(?<!\d)\d{2}(?!\d)", "1 22 333 44"), re.findall(r"(?:ab)+", "ababa"), re.findall(r"a{2,}", "a aa aaaa"))
print(re.findall(r"a{,2}", "aaa"), re.findall(r"\u00e9|\U0001F600", "é😀"), re.findall(r"\x41\101\0", "AA\x00"))
# bytes subjects: positions count bytes; bytes that are not UTF-8 stay whole.
print(re.search(rb"\d", b"\xc3\xa91").span(), re.findall(rb"[a-z]+", b"ab\xffcd"))
print(re.sub(rb"b", b"X", b"\xffab\xfe"), re.search(b"c", bytearray(b"abc")).span(), re.findall(b"\x00", b"a\x00b"))
print(re.search(b"a", memoryview(b"xa")).span())
