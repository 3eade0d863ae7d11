# Saved-table files: the exact encoding, round trips of every
# representation, the older text-only version, and refusals of short,
# truncated or hostile files without reading past them.
import tempfile
import os
import datatable as dt

base = tempfile.gettempdir() + "/korvo_dt_save_%d_" % os.getpid()


def write(name, data):
    with open(base + name, "wb") as f:
        f.write(data)
    return base + name


def attempt(f, *args):
    try:
        r = f(*args)
        print(repr(r) if not isinstance(r, int) else "table", end=" ")
        if isinstance(r, int):
            print(dt.info(r), dt.rows_typed(r, 0, 10))
        else:
            print()
    except Exception as e:
        print(type(e).__name__ + ":", str(e).replace(base, "<tmp>"))


# The value message of a one-column table holding 1.5 and 2, and the
# definition of the list of texts, byte for byte.
t = dt.load_csv(write("x.csv", b"x\n1.5\n2\n"))
dt.save(t, base + "x.kdt")
data = open(base + "x.kdt", "rb").read()
print(data[:4], data[-40:].hex(" "))
print(bytes.fromhex("16 FF 81 02 01 01 08 5B 5D 73 74 72 69 6E 67 01 FF 82 00 01 0C 00 00") in data)

def u8(n):
    if n < 128:
        return bytes([n])
    b = n.to_bytes((n.bit_length() + 7) // 8, "big")
    return bytes([256 - len(b)]) + b


def i8(n):
    return u8(2 * n if n >= 0 else 2 * (-n - 1) + 1)


def text(s):
    return u8(len(s)) + s


def msg(body):
    return u8(len(body)) + body


def listdef(tid, elem):
    return msg(i8(-tid) + b"\x02\x01\x02" + i8(tid) + b"\x00\x01" + i8(elem) + b"\x00\x00")


# Every representation comes back unchanged; filters and sort are dropped.
src = b"num,txt,plain,blank\n"
src += b"".join(b"%s,%s,p%d,\n" % (v, w, i, ) for i, (v, w) in enumerate(
    [(b"-0", b"b"), (b"nan", b"a"), (b"x", b""), (b"", b"b"), (b"1e300", b"c"), (b"5", b"a"),
     (b"-inf", b"a"), (b"7", b"a"), (b"0.1", b"b"), (b"9", b"a")]))
t = dt.load_csv(write("all.csv", src))
dt.set_filter(t, "num", ">", 0)
dt.sort(t, "txt", False)
dt.save(t, base + "all.kdt")
u = dt.open(base + "all.kdt")
print(dt.info(u))
print(dt.rows_typed(u, 0, 10) == dt.rows_typed(t, 0, 10, True), [repr(r[0]) for r in dt.rows_typed(u, 0, 3)])
print(dt.find(u, "num", "7"), dt.find(u, "txt", "c"), dt.set_cell_abs(u, 0, "txt", "new"), dt.unique(u, "txt"))

# No rows, and no columns.
e = dt.load_csv(write("h.csv", b"a,b\n"))
dt.save(e, base + "h.kdt")
print(dt.info(dt.open(base + "h.kdt")))
dt.delete_rows(u, list(range(10)))
dt.save(u, base + "e.kdt")
attempt(dt.open, base + "e.kdt")

# Bad files.
attempt(dt.open, write("empty.kdt", b""))
attempt(dt.open, write("three.kdt", b"KDT"))
attempt(dt.open, write("lower.kdt", b"kdt2" + data[4:]))
attempt(dt.open, write("magic.kdt", b"KDT2"))
attempt(dt.open, write("cut.kdt", data[:-5]))
attempt(dt.open, write("cutdef.kdt", data[:30]))
attempt(dt.open, write("tail.kdt", data + b"garbage"))
attempt(dt.open, write("text.csv", b"a,b\n1,2\n"))
attempt(dt.open, base + "missing.kdt")
attempt(dt.open, 5)
# A 100-byte file cannot make the reader reserve gigabytes.
attempt(dt.open, write("biglen.kdt", b"KDT2" + bytes.fromhex("F8 00 00 00 01 FF FF FF FF") + b"\0" * 87))
defs = data[4:-40]
attempt(dt.open, write("bigcount.kdt", b"KDT2" + defs + bytes.fromhex("0C FF 80 01 F8 7F FF FF FF FF FF FF FF")))
attempt(dt.open, write("undef.kdt", b"KDT2" + bytes.fromhex("03 FF 82 00")))
attempt(dt.open, write("predef.kdt", b"KDT2" + bytes.fromhex("03 0B 01 00")))
# A value whose lists do not agree with its names.
attempt(dt.open, write("short.kdt", b"KDT2" + defs + bytes.fromhex("0B FF 80 01 02 01 61 01 62 09 04 00")))
empty = u8(1) + u8(0)
bad = i8(64) + b"\x01" + u8(1) + text(b"a") + b"\x01" + empty + b"\x01" + empty + b"\x01" + empty
bad += b"\x01" + empty + b"\x01" + empty + b"\x01" + u8(1) + u8(1) + i8(5) + b"\x01" + u8(1) + u8(1) + text(b"only")
bad += b"\x01" + empty + b"\x01" + i8(1) + b"\x00"
attempt(dt.open, write("code.kdt", b"KDT2" + defs + msg(bad)))

# The older version: texts only, types inferred again. Definitions may come
# in any order before the value.
fields = [(b"Names", 70), (b"Numeric", 71), (b"Strs", 72), (b"Nums", 73), (b"IsNum", 74), (b"Extra", 75), (b"N", 2)]
rec = i8(-90) + b"\x03\x01\x01" + text(b"Old") + b"\x01" + i8(90) + b"\x00\x01" + u8(len(fields))
rec += b"".join(b"\x01" + text(n) + b"\x01" + i8(tid) + b"\x00" for n, tid in fields) + b"\x00\x00"
stream = listdef(72, 76) + msg(rec) + listdef(76, 6) + listdef(70, 6) + listdef(71, 1) + listdef(73, 77)
stream += listdef(77, 4) + listdef(74, 71) + listdef(75, 6)
value = i8(90) + b"\x01" + u8(2) + text(b"n") + text(b"s") + b"\x01\x02\x00\x00"
value += b"\x01" + u8(2) + u8(3) + text(b"1") + text(b"2") + text(b"x") + u8(3) + text(b"a") + text(b"b") + text(b"a")
value += b"\x03" + u8(2) + text(b"skip") + text(b"me") + b"\x01" + i8(3) + b"\x00"
attempt(dt.open, write("v1.kdt", b"KDT1" + stream + msg(value)))

# A failed save leaves the old file as it was.
before = open(base + "x.kdt", "rb").read()
os.makedirs(base + "dir.kdt", exist_ok=True)
attempt(dt.save, t, base + "dir.kdt")
attempt(dt.save, t, base + "nodir/x.kdt")
attempt(dt.save, t, None)
attempt(dt.save, 99, base + "x.kdt")
print(open(base + "x.kdt", "rb").read() == before, [n for n in os.listdir(tempfile.gettempdir()) if n.startswith(".korvo_dt_save")])
print(dt.load_progress())
