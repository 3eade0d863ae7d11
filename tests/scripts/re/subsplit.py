# sub, subn and split: templates, callables, counts, empty matches, groups.
import re

print(re.sub(r"x*", "-", "abxd"))
print(re.subn("a", "b", "aa"), re.sub("a", "b", "aaa", flags=re.I))
print(re.sub("a", "b", "aaa", count=1), re.sub("a", "b", "aaa", 0))
print(re.sub(r"(a)(b)", r"\2\1", "ab"), re.sub(r"(a)(b)", r"\g<2>\g<1>", "ab"), re.sub(r"(a)(b)", r"\g<0>!", "ab"))
print(re.sub(r"(?P<first>\w+) (?P<last>\w+)", r"\g<last>, \g<first>", "Ada Lovelace"))
print(repr(re.sub("a", r"\n\t\\", "a")), repr(re.sub("a", r"\012\0", "a")))
print(re.sub(r"(a)|b", r"[\1]", "ab"))
print(re.sub(r"\w+", lambda m: m.group().upper(), "héllo wörld"))
print(re.sub(r"(\d+)", lambda m: str(int(m.group(1)) * 2), "a1 b22 c333"))
print(re.sub(r"é", "e", "café crème"), re.subn(r"z", "y", "abc"))
print(re.sub(b"a+", b"-", b"caaat"), re.sub(rb"(\w)", rb"<\1>", b"ab"))
p = re.compile(r"\s+")
print(p.sub(" ", "a \t b\n\nc"), p.subn(repl="_", string="a b c", count=1))
# A template naming an unknown group is a re.error here (CPython raises
# IndexError "unknown group name 'x'").
for tmpl in (r"\10", r"\g<x>", r"\g<3>", r"\g<-1>"):
    try:
        re.sub(r"(a)(b)", tmpl, "ab")
    except (re.error, IndexError) as e:
        print("re.error:", e)
# The callback's wrong result is refused with this module's own wording.
try:
    re.sub("a", lambda m: 5, "a")
except TypeError as e:
    print("TypeError:", e)
try:
    re.sub("a", lambda m: 1 / 0, "a")
except ZeroDivisionError as e:
    print("ZeroDivisionError:", e)

print(re.split(",", "a,b,,c"), re.split(",", "a,b,,c", 1), re.split(",", "a,b,,c", maxsplit=2))
print(re.split(r"(,)|(;)", "a,b;c"))
print(re.split(r"\b", "a b"), re.split(",", ""), re.split("x*", ""), re.split("x*", "axbc"))
print(re.split(r"\s*[;,]\s*", "un ; deux,trois , quatre"))
print(re.split(r"(é)", "aébéc"), re.split(b",", b"a,b"))
print(re.findall(r"\w+", "héllo wörld"), re.findall(r"(\w)(\d)?", "a1b"), re.findall(b"a", b"banana"))
print(re.findall("", "abc"), re.findall("|a", "a"), [m.span() for m in re.finditer(r"x*", "abxd")])
m = re.match(r"(\w+) (\w+)", "Isaac Newton")
print(m.expand(r"\2, \1"))
it = iter(re.finditer(r"\d", "a1b2"))  # a list, so iter() to step it
print(next(it).group(), [m.group() for m in it])
