# Patterns the compiler refuses: re.error with the language's message and
# position; wrong argument types; the catastrophic pattern that ends in
# re.error instead of hanging.
import re

for p in ["((a", "(a))", "(?P<1a>x)", "(?P<a>x)(?P<a>y)", "*a", "a**", "^*", r"\q", "\\",
          r"(a)\2", r"(\1)", "[a", "(?P<a", "(?P<>a)", "(?Qa)", "a{3,2}", "(?#abc", "a(?i)b",
          r"\x4", r"\u12", "(?P=zz)", "a\n(b", "(?P>a)", "[z-a]", r"\8", r"[\A]", "(?<=a+)b",
          "(" * 300 + ")" * 300, "é(", b"(a"]:
    try:
        r = re.compile(p)
        print(repr(p)[:40], "ok", r.groups)
    except re.error as e:
        print(repr(p)[:40], "->", e, "|", e.msg, e.pos, e.lineno, e.colno)


try:
    re.search("(", 5)
except re.error as e:
    print("re.error:", e)
# Argument errors in this module's own wording; a fourth positional argument
# of a module function reaches the operation as pos.
for call in [lambda: re.search("a", b"abc"), lambda: re.search(b"a", "abc"), lambda: re.search("a", 5),
             lambda: re.search(5, "a"), lambda: re.search("a", "a", foo=1), lambda: re.compile(re.compile("a")),
             lambda: re.compile("a").search(string="a", flags=2), lambda: re.match("a", "a").groups(default=1),
             lambda: re.escape("a", x=1), lambda: re.sub("a", "b")]:
    try:
        print(call())
    except TypeError as e:
        print("TypeError:", e)

print(re.search(pattern="b", string="abc").span(), re.search("c", "abcabc", 0, 4).span())
p = re.compile("a")
print(re.search(p, "aba", re.I).span(), re.compile("a", re.I, 99).flags, re.compile("a", flags=re.M).flags)
print(re.escape("a.b*c"), re.escape("a-b c#"), re.escape(b"x+"), re.escape(bytearray(b"(")), repr(re.escape(5)))
print(re.I | re.M, re.I, re.L, re.S, re.U, re.X, re.DEBUG, re.A)
print(re.compile("a", re.I), re.compile(b"a"), type(re.compile("a")), type(re.match("a", "a")))
print(re.compile(bytearray(b"ab")).pattern, re.compile("(?P<x>a)(b)").groupindex)
print(re.compile("a") is re.compile("a"), re.compile("a") == re.compile("a", re.I))

# A pattern that backtracks exponentially on this subject: the search gives
# up with re.error rather than running for hours.
for call in [lambda: re.search(r"(a|aa)+(?!a)b", "a" * 60 + "!b"),
             lambda: re.fullmatch(r"(?:(a+)+)\1$", "a" * 5000 + "!"),
             lambda: re.sub(r"((a+)+(?<=a))b", "", "a" * 35 + "!b")]:
    try:
        call()
        print("finished")
    except re.error as e:
        print("re.error:", e)
print(len(re.findall("a{1,1000}", "a" * 100000)), re.fullmatch("(a{1000}){10}", "a" * 10000) is not None)

# Repeat counts the language cannot hold are an OverflowError, never a
# brace read as literal text.
for p in ['x{4294967296}', 'x{0,4294967295}', 'x{99999999999999999999}']:
    try:
        re.compile(p)
    except OverflowError as e:
        print('OverflowError', e)
