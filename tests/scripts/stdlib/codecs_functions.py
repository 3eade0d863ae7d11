# The codec functions of the codecs module: (result, consumed) pairs, the
# errors argument, and `final` leaving a cut-off sequence for the next piece.
import codecs

CASES = [
    ("utf_8_encode", ("héllo",)),
    ("utf_8_decode", (b"h\xc3\xa9llo",)),
    ("utf_8_decode", (b"ab\xc3", None, False)),
    ("utf_8_decode", (b"ab\xe2\x82", "strict", False)),
    ("utf_8_decode", (b"a\xffb", "replace")),
    ("utf_8_decode", (b"a\xffb", "ignore", True)),
    ("utf_8_decode", (b"a\xffb",)),
    ("utf_8_decode", (bytearray(b"xy"),)),
    ("utf_8_decode", (memoryview(b"xyz"),)),
    ("utf_8_decode", (b"",)),
    ("latin_1_encode", ("caf\xe9",)),
    ("latin_1_encode", ("a\u20acb", "replace")),
    ("latin_1_decode", (b"caf\xe9",)),
    ("ascii_encode", ("abc",)),
    ("ascii_encode", ("\xe9t\xe9", "backslashreplace")),
    ("ascii_decode", (b"abc",)),
    ("ascii_decode", (b"a\x80", "replace")),
    ("utf_16_encode", ("hi",)),
    ("utf_16_le_encode", ("hi",)),
    ("utf_16_be_encode", ("hi",)),
    ("utf_16_decode", (b"\xff\xfeh\x00i\x00",)),
    ("utf_16_decode", (b"h\x00i\x00",)),
    ("utf_16_le_decode", (b"h\x00i", None, False)),
    ("utf_16_be_decode", (b"\x00h\x00i",)),
    ("utf_32_encode", ("h",)),
    ("utf_32_decode", (b"\xff\xfe\x00\x00h\x00\x00\x00",)),
    ("utf_32_le_decode", (b"h\x00\x00\x00i\x00", None, False)),
    ("escape_decode", (b"a\\n\\x41\\\\b",)),
    ("escape_decode", ("a\\tb",)),
    ("escape_decode", (b"\\101\\7\\0a\\\nb",)),
    ("escape_decode", (b"a\\",)),
    ("escape_decode", (b"ab\\xz1",)),
    ("escape_encode", (bytes(range(0, 40)) + b"\"\x7f\x80",)),
    ("utf_16_decode", (b"\xfe\xff\x00h", None, True)),
    ("utf_16_decode", (b"\xff", None, False)),
    ("utf_16_decode", (b"\xff\xfe", None, False)),
    ("utf_16_encode", ("h", None, 1)),
    ("utf_16_encode", ("h", None, -1)),
    ("utf_8_decode", (b"a", 5)),
    ("utf_8_decode", (b"ab\xc3", "strict", 0)),
    ("escape_decode", (b"\\x4",)),
    ("escape_encode", (b"a\nb\x00'\\\xff",)),
    ("utf_8_encode", (b"bytes",)),
    ("utf_8_decode", ("text",)),
    ("latin_1_decode", ("text",)),
    ("escape_encode", ("text",)),
]
for name, args in CASES:
    shown = tuple("memoryview" if isinstance(a, memoryview) else a for a in args)
    try:
        print(name, shown, "->", getattr(codecs, name)(*args))
    except Exception as e:
        print(name, shown, "->", type(e).__name__ + ":", e)

# A stream decoder built on the pair: the cut-off character comes whole.
pending = b""
out = []
for piece in (b"z\xc3", b"\xa9\xe2\x82", b"\xac!"):
    text, used = codecs.utf_8_decode(pending + piece, "strict", False)
    pending = (pending + piece)[used:]
    out.append(text)
print(out, pending)
