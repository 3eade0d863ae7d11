# split and rsplit: white-space mode with and without a limit, separator
# mode, empty separators, limits that mean "no limit", keywords.

def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__, e)

texts = [' a  b ', '', '   ', 'a\u00a0b', '  a  b  c  ', 'a\tb\nc\x0bd\x0ce\rf',
         'x\u2003y\u3000z', 'é  ü ', 'a,b,,c', 'héllo', 'a\x85b\u2028c\u202fd', 'a\x1cb\x1fc',
         'a©b€c\u2027d\u1681e\u3001f\u200bg\u205fh']

# White space with no limit splits on every Unicode white-space character.
for t in texts:
    show('split() ' + repr(t), lambda: t.split())
    show('rsplit() ' + repr(t), lambda: t.rsplit())

# With a limit only ASCII white space separates.
for t in ['  a  b  c  ', 'a\u00a0b c', 'a\u2028b c\u3000d', '\t\na b\x0bc\x0c', '   ', '']:
    for k in [0, 1, 2, 5]:
        show(f'split(None, {k}) {t!r}', lambda: t.split(None, k))
        show(f'rsplit(None, {k}) {t!r}', lambda: t.rsplit(None, k))

seps = [
    ('a,b,,c', ','), ('a,b,c', ','), (',a,', ','), ('', ','), ('abc', ''), ('', ''),
    ('héllo', ''), ('héllo', 'l'), ('aaa', 'aa'), ('aaaa', 'aa'), ('a--b--c', '--'),
    ('x', 'xyz'), ('éxéyé', 'é'),
]
for t, sep in seps:
    for k in [-1, 0, 1, 2]:
        show(f'{t!r}.split({sep!r}, {k!r})', lambda: t.split(sep, k))
        show(f'{t!r}.rsplit({sep!r}, {k!r})', lambda: t.rsplit(sep, k))

# A limit that is not an int (or is too large) means no limit; a bool is 0 or 1.
class Idx:
    def __repr__(self):
        return 'Idx()'
    def __index__(self):
        return 1

for k in [None, 2.5, '1', 10 ** 30, Idx(), True, False]:
    show(f"'a,b,c'.split(',', {k!r})", lambda: 'a,b,c'.split(',', k))
    show(f"'a,b,c'.rsplit(',', {k!r})", lambda: 'a,b,c'.rsplit(',', k))
    show(f"' a b c '.split(None, {k!r})", lambda: ' a b c '.split(None, k))
    show(f"' a b c '.rsplit(None, {k!r})", lambda: ' a b c '.rsplit(None, k))

# Keywords fill their positions; a gap before maxsplit means white space.
show('split(sep=",")', lambda: 'a,b'.split(sep=','))
show('split(maxsplit=1)', lambda: 'a b c'.split(maxsplit=1))
show('rsplit(maxsplit=1)', lambda: 'a b c'.rsplit(maxsplit=1))
show('split(maxsplit=0)', lambda: 'x'.split(maxsplit=0))
show('split(";", sep=",")', lambda: 'a,b'.split(';', sep=','))
show('str.split(sep=",")', lambda: str.split('a,b', sep=','))
show('split(x=1)', lambda: 'ab'.split(x=1))
show('split extra args', lambda: 'a b'.split(None, 5, 'ignored'))

# A separator that is neither a str nor None.
for bad in [5, b',', [','], 1.5]:
    show(f'split({bad!r})', lambda: 'a,b'.split(bad))
    show(f'rsplit({bad!r})', lambda: 'a,b'.rsplit(bad))

# Pieces are plain strs even for a subclass receiver.
class S(str):
    pass
parts = S('a b').split()
print([type(p).__name__ for p in parts])
