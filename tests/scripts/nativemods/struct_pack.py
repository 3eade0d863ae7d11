# struct: format strings and sizes, packing with range checks, unpacking,
# and Struct objects.
import math
import struct


def show(label, f):
    try:
        r = f()
        print(label, r.hex(" ") if isinstance(r, bytes) else repr(r))
    except Exception as e:
        print(label, type(e).__name__ + ":", e)


for fmt in ["", "@", "<", "<l", "l", "@L", "!L", "<e", "<hhl", "hhl", "<bi", "=bi", "bi", "@b0i", "@5si",
            "@xq", "@ci", "@?e", "<4s4B4HL2L5H2L", "<4s2B4HL2L2H", "2x3x", "<0s", "< i  h", "3s", "3x",
            "xcbB?shHeiIlLfqQdPnN", " < i", "<<i", "i\t", "3 i", "4", "<10", "<4 ", "p", "10p", "z",
            "99999999999999999999i", "9223372036854775807q"]:
    show("calcsize(%r)" % fmt, lambda: struct.calcsize(fmt))
show("calcsize extra", lambda: struct.calcsize("<I", "ignored"))
show("calcsize(5)", lambda: struct.calcsize(5))

cases = [
    ("<H", (1,)), (">H", (1,)), ("!I", (1,)), ("=i", (-2,)), ("<B", (True,)), ("<Q", (2**64 - 1,)),
    ("<q", (-1,)), ("<d", (1,)), ("<d", (10**400,)), ("<d", (math.nan,)), ("<f", (1.5,)), ("<f", (math.inf,)),
    ("<e", (1.0,)), ("<e", (65504.0,)), ("<e", (65519.0,)), ("<e", (-0.0,)), ("<e", (math.nan,)),
    ("<e", (2.0**-24,)), ("<e", (2.0**-25,)), ("<e", (3 * 2.0**-25,)), ("<e", (1e-8,)), ("<e", (-math.inf,)),
    ("?", (2,)), ("?", ([],)), ("c", (b"a",)), ("3s", (b"abcdef",)), ("5s", (b"ab",)), ("0s", (b"x",)),
    ("2s", (bytearray(b"xy"),)), ("<h", (1,)), ("bi", (1, 2)), ("@bi", (1, 2)), ("@b0i", (1,)), ("<bi", (1, 2)),
    ("<2x3H", (1, 2, 3)), (">q", (-2**63,)), ("<I", (2**32 - 1,)),
    # out of range and wrong types: refused, never wrapped
    ("<B", (256,)), ("<B", (-1,)), ("<b", (200,)), ("<b", (-129,)), ("<h", (65535,)), ("<H", (-1,)),
    ("<H", (65536,)), ("<i", (2**31,)), ("<l", (-2**31 - 1,)), ("<I", (-1,)), ("<I", (2**32,)),
    ("<I", (2**70,)), ("<q", (2**63,)), ("<Q", (-1,)), ("<Q", (2**64,)), ("L", (-1,)), ("<i", (1.0,)),
    ("<i", ("1",)), ("<d", ("x",)), ("<f", (1e40,)), ("<e", (65520.0,)), ("<e", (1e6,)), ("c", (b"ab",)),
    ("c", ("a",)), ("c", (bytearray(b"a"),)), ("3s", ("abc",)), ("2s2s", (b"a",)), ("<2h", (1,)),
    ("<h", (1, 2)), ("3x", (1,)), ("4000000000s", (b"",)), ("<Z", (1,)),
]
for fmt, values in cases:
    show("pack(%r, %s)" % (fmt, ", ".join(map(repr, values))[:40]), lambda: struct.pack(fmt, *values))
show("pack()", lambda: struct.pack())
show("pack(5)", lambda: struct.pack(5))


class BadBool:
    def __bool__(self):
        raise RuntimeError("no")


show("pack('?', BadBool())", lambda: struct.pack("?", BadBool()))

ff = b"\xff" * 8
for fmt, buf in [("<I", b"\x01\x00\x00\x00"), ("<e", b"\x00\x7c"), ("<e", b"\x01\x00"), ("<e", b"\x00\xfe"),
                 ("<e", b"\xff\x7b"), ("?", b"\x02"), ("c", b"a"), ("<Q", ff), ("<q", ff), ("@l", ff),
                 ("<l", b"\xff\xff\xff\xff"), ("2s", b"ab"), ("<0s", b""), ("<x2xH", b"\x00\x00\x00\x05\x00"),
                 ("bi", b"\x01\x00\x00\x00\x02\x00\x00\x00"), (">hHbB", b"\xff\xfe\xff\xfe\xff\xfe"),
                 ("<f", struct.pack("<f", 0.1)), ("<I", b"\x01\x00\x00"), ("<I", b"\x01\x00\x00\x00\x00"),
                 ("<I", bytearray(4)), ("<I", b"")]:
    show("unpack(%r, %r)" % (fmt, buf), lambda: struct.unpack(fmt, buf))
show("unpack('<I')", lambda: struct.unpack("<I"))
print(struct.pack("<d", math.nan).hex(), struct.pack("<d", float("nan")).hex())

try:
    struct.unpack("<I", b"")
except struct.error as e:
    print("caught", type(e).__name__, isinstance(e, Exception), isinstance(e, ValueError), e)

s = struct.Struct("<HI")
print(s.size, s.format, s.pack(1, 2).hex(" "), s.unpack(s.pack(1, 2)), type(s).__name__)
print(struct.Struct("@bi").size, struct.Struct("<bi").size, struct.Struct("").size, struct.Struct("").pack())
show("Struct('<Z')", lambda: struct.Struct("<Z"))
show("Struct(b'<I')", lambda: struct.Struct(b"<I"))
show("Struct()", lambda: struct.Struct())
show("s.unpack()", lambda: s.unpack())
show("s.unpack(b'', b'')", lambda: s.unpack(b"", b""))
show("s.pack(1)", lambda: s.pack(1))
print(sorted(n for n in dir(struct) if not n.startswith("__")))
# a zip-style header round trip
hdr = struct.pack("<4s2B4HL2L2H", b"PK\x03\x04", 20, 0, 0, 8, 0, 0, 0xDEADBEEF, 100, 200, 5, 0)
print(len(hdr), struct.unpack("<4s2B4HL2L2H", hdr))
# Formats are kept once parsed: a text keeps its meaning after hundreds of
# others have come and gone, and a bad one fails each time it is given.
sizes = [struct.calcsize("<%dH" % i) for i in range(300)]
print(sizes[3], sizes[299], struct.calcsize("<3H"), struct.pack("<2H", 1, 2).hex(), struct.unpack("<2H", b"\x01\x00\x02\x00"))
show("pack('<Z') again", lambda: struct.pack("<Z", 1))
show("calcsize('<Z') again", lambda: struct.calcsize("<Z"))
