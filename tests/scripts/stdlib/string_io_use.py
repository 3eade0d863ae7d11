import io
import string

print(string.ascii_letters, string.digits, string.hexdigits, string.octdigits)
print(repr(string.whitespace), string.punctuation, len(string.printable))
print(string.capwords("hello  world"), string.capwords("a-b c-d", "-"))
t = string.Template("$who likes ${what}$$")
print(t.substitute(who="tim", what="kung pao"), t.substitute({"who": "ann"}, what="tea"))
t = string.Template("$a and $b")
print(t.safe_substitute(a=1), t.get_identifiers(), t.is_valid())
try:
    t.substitute(a=1)
except KeyError as e:
    print("KeyError", e)
try:
    string.Template("cost: $ 5").substitute()
except ValueError as e:
    print("ValueError:", e)
print(string.Formatter().format("{0}-{x}", 1, x=2))

f = io.StringIO("line1\nline2\n")
print(repr(f.readline()), repr(f.read()), f.tell())
f.write("x")
print(repr(f.getvalue()), f.seek(0), f.readlines())
b = io.BytesIO()
print(b.write(b"abc"), b.seek(1), b.read(), b.getvalue(), b.tell())
b.seek(1)
b.write(b"Z")
print(b.getvalue(), b.truncate(2), b.getvalue())
with io.StringIO() as out:
    print("hi", 3, file=out)
    print(repr(out.getvalue()))
print(out.closed, list(io.StringIO("a\nb")), io.SEEK_END)
try:
    io.StringIO().write(b"x")
except TypeError as e:
    print("TypeError:", e)
try:
    out.read()
except ValueError as e:
    print("ValueError:", e)
print(isinstance(io.StringIO(), io.TextIOBase), isinstance(io.BytesIO(), io.BufferedIOBase))
