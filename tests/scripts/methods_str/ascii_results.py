# Texts made from ASCII input: decoded bytes and replaced texts must count,
# index and search by characters once something outside ASCII is in them.

def show(label, s):
    print(label, len(s), s.isascii(), repr(s[-1:]), s.find("z"), repr(s[2:5]), s.upper()[-3:])

# Decoding: every encoding name, data ASCII or not, the default too.
cases = [
    (b"abc,xyz", "utf-8"), (b"abc,xyz", "utf8"), (b"abc,xyz", "ascii"), (b"abc,xyz", "latin-1"),
    (b"abc,xyz", "UTF-8"), (b"abc,xyz", "utf-8-sig"), (b"\xef\xbb\xbfabc,xyz", "utf-8-sig"),
    (b"", "utf-8"), (b"<row r=\"1\">" * 600 + b"z", "utf-8"),
]
for data, enc in cases:
    show(enc, data.decode(enc))
show("default", b"plain text z".decode())
show("bytearray", bytearray(b"ab\xc3\xa9 z").decode())
try:
    b"ab\xffz".decode("utf-8")
except UnicodeDecodeError as e:
    print("error", e)

# Replacing: ASCII or not on either side, and a decoded text as the receiver.
base = b"<c r=\"A1\"><f>A0+1</f></c>z".decode("utf-8")
for old, new in [("<c r=\"", "\x01"), ("<c r=\"", "\u00e9"), ("A", "\u20ac\u20ac"), ("</f>", ""),
                 ("missing", "\u00e9"), ("", "-")]:
    r = base.replace(old, new)
    show(repr(new), r)
    show("again", r.replace("f", "F"))
wide = "\u00e9<c>z"
show("wide", wide.replace("<c>", "ab"))
