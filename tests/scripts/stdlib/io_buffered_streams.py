# Binary streams over a raw stream, and text streams over those: the
# shapes programs build to capture output or read bytes in memory.
import io
import tempfile


def case(label, fn):
    try:
        result = repr(fn())
    except Exception as e:
        result = f"{type(e).__name__}: {e}"
    print(f"{label}: {result}")


def captured_text():
    raw = io.BytesIO()
    text = io.TextIOWrapper(io.BufferedWriter(raw), encoding="utf-8", newline="\n")
    text.write("héllo\nworld\n")
    text.flush()
    return raw.getvalue()


def read_lines():
    r = io.BufferedReader(io.BytesIO(b"one\ntwo\nthree"))
    return r.readline(), r.peek(3)[:3], r.read(2), r.readline(), r.read(), r.read()


def read_text():
    t = io.TextIOWrapper(io.BufferedReader(io.BytesIO("a\nb\u00e9\n".encode())), encoding="utf-8")
    return t.readlines()


def seek_tell():
    r = io.BufferedRandom(io.BytesIO(b"0123456789"))
    r.read(3)
    r.peek(1)
    here = r.tell()
    r.seek(2, io.SEEK_CUR)
    there = r.tell(), r.read(2)
    r.write(b"xy")
    r.flush()
    return here, there, r.raw.getvalue()


def closing():
    raw = io.BytesIO()
    w = io.BufferedWriter(raw)
    w.write(b"data")
    w.close()
    return w.closed, raw.closed


def detached():
    raw = io.BytesIO(b"z")
    r = io.BufferedReader(raw)
    got = r.detach() is raw
    try:
        r.read()
    except ValueError as e:
        return got, str(e)


def write_to_reader():
    io.BufferedReader(io.BytesIO()).write(b"x")


def rw_pair():
    out = io.BytesIO()
    p = io.BufferedRWPair(io.BytesIO(b"in"), out)
    p.write(b"out")
    p.flush()
    return p.read(), out.getvalue(), p.readable(), p.writable()


def temporary_text():
    with tempfile.TemporaryFile("w+", encoding="utf-8") as f:
        f.write("kept\n")
        f.seek(0)
        return f.read(), isinstance(f.name, int)


def temporary_bytes():
    with tempfile.TemporaryFile() as f:
        f.write(b"\x00\x01")
        f.seek(0)
        return f.read()


def file_classes(mode):
    with open(__file__, mode) as f:
        return [isinstance(f, c) for c in (io.TextIOWrapper, io.TextIOBase, io.BufferedReader, io.BufferedWriter,
                                           io.BufferedRandom, io.BufferedIOBase, io.IOBase)]


cases = [
    ("text over a writer", captured_text),
    ("reader lines", read_lines),
    ("text over a reader", read_text),
    ("random access", seek_tell),
    ("close", closing),
    ("detach", detached),
    ("write to a reader", write_to_reader),
    ("zero buffer size", lambda: io.BufferedReader(io.BytesIO(), 0)),
    ("reader flags", lambda: (io.BufferedReader(io.BytesIO()).readable(), io.BufferedReader(io.BytesIO()).writable())),
    ("writer flags", lambda: (io.BufferedWriter(io.BytesIO()).readable(), io.BufferedWriter(io.BytesIO()).writable())),
    ("read/write pair", rw_pair),
    ("is a buffered stream", lambda: isinstance(io.BufferedWriter(io.BytesIO()), io.BufferedIOBase)),
    ("TemporaryFile text", temporary_text),
    ("TemporaryFile bytes", temporary_bytes),
    ("text file classes", lambda: file_classes("r")),
    ("binary reader classes", lambda: file_classes("rb")),
    ("binary random-access classes", lambda: file_classes("r+b")),
]
for label, fn in cases:
    case(label, fn)
