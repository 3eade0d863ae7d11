# str.encode: codec names (matched after lower-casing; UTF-16/32 names also
# without "-", "_" and spaces; anything else is UTF-8), error handlers of
# the narrow codecs, byte order marks.
def show(label, f):
    try:
        print(label, f())
    except Exception as e:
        print(label, type(e).__name__, e)

cases = [
    ('é', ()),
    ('plain', ('ascii',)),
    ('é', ('latin-1',)),
    ('é', ('ascii',)),
    ('é', ('ascii', 'replace')),
    ('é', ('ascii', 'ignore')),
    ('é', ('ascii', 'backslashreplace')),
    ('€', ('ascii', 'backslashreplace')),
    ('😀', ('ascii', 'backslashreplace')),
    ('€', ('ascii', 'xmlcharrefreplace')),
    ('a€b😀', ('latin-1', 'xmlcharrefreplace')),
    ('ÿĀ', ('latin-1', 'backslashreplace')),
    ('€', ('latin-1',)),
    ('é', ('ASCII', 'REPLACE')),
    ('é', ('US-ASCII', 'replace')),
    ('é', ('ASCİİ', 'replace')),
    ('é', ('us_ascii', 'replace')),
    ('é', ('latin_1',)),
    ('é', ('L1',)),
    ('é', ('ISO-8859-1',)),
    ('é', ('cp1252',)),
    ('é', ('646',)),
    ('é', ('utf8',)),
    ('é', ('',)),
    ('é', ('ascii', 'surrogateescape')),
    ('é', ('ascii', 'namereplace')),
    ('é', (None,)),
    ('é', (5, 'ignore')),
    ('é', ('ascii', None)),
    ('', ('utf-16',)),
    ('A', ('utf-16',)),
    ('A', ('UTF-16-BE',)),
    ('A', ('utf_16_le',)),
    ('A', ('U16',)),
    ('A', ('unicode',)),
    ('A', ('utf-32',)),
    ('A', ('Utf 32',)),
    ('A', ('utf-32-be',)),
    ('😀', ('utf-16le',)),
    ('😀', ('utf-16be',)),
    ('😀é', ('utf-32le',)),
]
for text, args in cases:
    show(ascii(text) + ' ' + repr(args), lambda: text.encode(*args))

show('kw errors', lambda: 'é'.encode(errors='replace'))
show('kw both', lambda: 'é'.encode(encoding='ascii', errors='xmlcharrefreplace'))
show('kw order', lambda: 'é€'.encode(errors='ignore', encoding='latin-1'))
show('count', lambda: 'a'.encode('utf-8', 'strict', 1))
show('unbound', lambda: str.encode('é', 'latin-1'))
try:
    'é'.encode('ascii')
except UnicodeError as e:
    print(type(e).__name__, isinstance(e, ValueError), e.args)

# A stored text that is not valid UTF-8: UTF-8 copies its bytes, the other
# codecs read the bad byte as U+FFFD.
bad = str(b'a\xffb', 'utf-8')
for args in [(), ('ascii', 'replace'), ('latin-1', 'backslashreplace'), ('ascii', 'xmlcharrefreplace'), ('utf-16le',)]:
    show(repr(args), lambda: bad.encode(*args))
