# io: StringIO under each newline mode, BytesIO reads into buffers, text
# and binary files, TextIOWrapper over memory, and which base classes
# files, standard streams and memory streams are instances of.
import io, os, tempfile
s = io.StringIO("abc\ndef\n")
print(s.read(2), s.tell(), s.readline(), s.seek(0, 2), s.write("xyz"), s.getvalue(), s.seek(1), s.write("Q"), s.getvalue(), s.truncate(4), s.getvalue(), s.tell())
s = io.StringIO(newline=None); s.write("a\r\nb\rc\n"); print(repr(s.getvalue()))
s = io.StringIO("a\r\nb", newline=""); print(s.readlines())
s = io.StringIO(); print(s.write("é"), s.tell(), s.closed, s.readable(), s.seekable()); s.close(); 
try:
    s.write("x")
except ValueError as e:
    print("ValueError", e)
b = io.BytesIO(b"0123456789"); print(b.read(3), b.seek(-2, 2), b.read(), b.getbuffer().nbytes if hasattr(b, "getbuffer") else 10, b.seek(2), b.write(b"ZZ"), b.getvalue(), b.truncate(5), b.getvalue(), b.readinto(bytearray(2)) if hasattr(b, "readinto") else 0)
b = io.BytesIO(b"l1\nl2\nl3"); print(list(b), b.seek(0), b.readlines(4), b.read1(2) if hasattr(b, "read1") else b.read(2))
d = tempfile.mkdtemp(); p = os.path.join(d, "t.txt")
with open(p, "w", encoding="utf-8") as f:
    print(f.write("héllo\nwörld\n"), f.tell(), isinstance(f, io.TextIOBase), isinstance(f, io.IOBase))
with open(p, "rb") as f:
    print(f.read(3), f.tell(), f.seek(0), f.readline(), isinstance(f, io.BufferedIOBase), isinstance(f, io.RawIOBase))
with open(p, encoding="utf-8") as f:
    print(f.readline(), f.tell(), f.read(), f.seek(0), f.read(3))
w = io.TextIOWrapper(io.BytesIO(), encoding="utf-8", write_through=True); w.write("ab\nc"); print(w.buffer.getvalue(), w.name if hasattr(w, "name") else "-")
r = io.TextIOWrapper(io.BytesIO(b"x\r\ny\rz\n"), encoding="ascii"); print(r.readlines())
r = io.TextIOWrapper(io.BytesIO(b"x\r\ny"), encoding="ascii", newline=""); print(r.readlines())
r = io.TextIOWrapper(io.BytesIO(b"\xff"), encoding="utf-8", errors="replace"); print(repr(r.read()))
print(io.DEFAULT_BUFFER_SIZE, io.SEEK_END, issubclass(io.StringIO, io.TextIOBase), issubclass(io.BytesIO, io.BufferedIOBase))
for nl in [None, "", "\n", "\r", "\r\n"]:
    s = io.StringIO("a\r\nb\rc\nd", newline=nl)
    print(repr(nl), repr(s.getvalue()), s.readlines(), s.write("x\ny\r\n"), repr(s.getvalue()), s.seek(0), list(s))
for bad in [5, "x"]:
    try:
        io.StringIO(newline=bad)
    except (TypeError, ValueError) as e:
        print(type(e).__name__, e)
b = io.BytesIO(b"0123456789"); b.seek(4); buf = bytearray(3); print(b.readinto(buf), buf, b.tell()); mv = memoryview(bytearray(5)); print(b.readinto(mv), bytes(mv), b.readinto(bytearray(2)))
import sys
f = open(__file__); fb = open(__file__, "rb")
print([isinstance(x, c) for x in (f, fb, sys.stdout, io.StringIO(), io.BytesIO()) for c in (io.IOBase, io.TextIOBase, io.BufferedIOBase, io.RawIOBase)])
class My(io.StringIO): pass
print(isinstance(My(), io.TextIOBase), issubclass(My, io.IOBase), isinstance(3, io.IOBase))
