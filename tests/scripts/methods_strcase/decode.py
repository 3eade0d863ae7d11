# bytes.decode and bytearray.decode: codec names (lower-cased; UTF-16/32
# names also without "-", "_" and spaces; anything else is UTF-8), the
# ASCII and UTF-8 checks with their handlers, and the never-failing
# UTF-16/32 decoders.
def show(label, f):
    try:
        print(label, ascii(f()))
    except Exception as e:
        print(label, type(e).__name__, e)

cases = [
    (b'caf\xc3\xa9', ()),
    (b'\xff', ()),
    (b'ab\xc3', ()),
    (b'a\x80', ('us-ascii',)),
    (b'a\x80', ('646',)),
    (b'a\x80', ('LAT\u0130N-1',)),
    (b'a\x80', ('ASC\u0130\u0130', 'replace')),
    (b'\x80abc\x80', ('ascii', 'strict')),
    (b'caf\xc3\xa9', ('ASCII', 'Replace')),
    (b'caf\xc3\xa9', ('ascii', 'ignore')),
    (b'a\xffb', ('utf-8', 'replace')),
    (b'\xe2\x82A', ('utf-8', 'replace')),
    (b'a\xffb', ('utf-8', 'IGNORE')),
    (b'\xff', ('utf-8', 'backslashreplace')),
    (b'ok\xff', ('utf-8', 'surrogateescape')),
    (b'\xc0\xaf', ('utf-8', 'replace')),
    (b'x\xed\xa0\x80', ()),
    (b'\xed\xa0\x80x', ('utf-8', 'replace')),
    (b'\xf4\x90\x80\x80', ('utf-8', 'ignore')),
    (b'\x80\xbf', ()),
    (b'\xef\xbf\xbd\xf0\x9f\x98\x80', ()),
    (b'\xef\xbb\xbfA', ('utf-8-sig',)),
    (b'\xe9', ('latin-1',)),
    (b'\xe9\xff', ('L1', 'nonsense')),
    (b'\xe9', ('koi8-r',)),
    (b'\xe9', ('latin_1',)),
    (b'\xff\xfeA\x00', ('utf-16',)),
    (b'\xfe\xff\x00A', ('utf-16',)),
    (b'A\x00B', ('utf-16',)),
    (b'A\x00', ('UTF_16',)),
    (b'', ('utf-16',)),
    (b'\x00\xd8', ('utf-16le',)),
    (b'=\xd8\x00\xde', ('utf-16le',)),
    (b'\xd8=\xde\x00', ('Utf 16 BE',)),
    (b'\x00\xdeA\x00', ('utf-16le', 'strict')),
    (b'=\xd8A\x00', ('utf-16le',)),
    (b'\xff\xfeA\x00', ('utf-16le',)),
    (b'\x00\x00\x11\x00', ('utf-32',)),
    (b'\x00\x00\xfe\xff\x00\x00\x00A', ('utf-32',)),
    (b'\xff\xfe\x00\x00A\x00\x00\x00B\x00', ('u32',)),
    (b'\x00\x00\xd8\x00', ('utf-32-be',)),
    (b'\x00\xf6\x01\x00', ('utf_32_le',)),
]
for data, args in cases:
    show(repr(data) + ' ' + repr(args), lambda: data.decode(*args))

show('bytearray extra', lambda: bytearray(b'abc').decode('utf-8', 'strict', 5))
show('bytes extra', lambda: b'abc'.decode('utf-8', 'strict', 5))
show('bytearray bad', lambda: bytearray(b'a\xff').decode())
show('bytearray latin', lambda: bytearray(b'caf\xc3\xa9').decode('latin-1'))
show('unbound bytearray', lambda: bytes.decode(bytearray(b'\xc3\xa9')))
show('kw errors', lambda: b'\xff'.decode(errors='replace'))
show('kw encoding', lambda: b'\xe9'.decode(encoding='latin-1'))
show('none args', lambda: b'x'.decode(None, None))
try:
    b'\xff'.decode()
except UnicodeError as e:
    print(type(e).__name__, isinstance(e, ValueError), e.args)

# Round trips through every codec that can hold any text.
for text in ['', 'abc', 'é€😀']:
    print(ascii(text), [text.encode(c).decode(c) == text for c in
                        ['utf-8', 'utf-16', 'utf-16-le', 'utf-16-be', 'utf-32', 'utf-32le', 'utf-32be']])
