# ljust, rjust, center, zfill and expandtabs.

def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__, e)

class Idx:
    def __repr__(self):
        return 'Idx()'

    def __index__(self):
        return 6

for t in ['ab', 'abc', 'é', '']:
    for args in [(5,), (6,), (6, '*'), (5, 'xy'), (5, ''), (1,), (-3,), (True,), (7, 'é')]:
        for name in ['ljust', 'rjust', 'center']:
            show(f'{t!r}.{name}{args!r}', lambda: getattr(t, name)(*args))
# A width that is not an int (or a bool) counts as 0.
for args in [(4.0,), ('9',), (Idx(),), (10 ** 30,), (None, '*')]:
    for name in ['ljust', 'rjust', 'center']:
        show(f"'ab'.{name}{args!r}", lambda: getattr('ab', name)(*args))
for name in ['ljust', 'rjust', 'center']:
    m = getattr('ab', name)
    show(name + '()', lambda: m())
    show(name + '(3 args)', lambda: m(5, ' ', 1))
    show(name + '(5, None)', lambda: m(5, None))
    show(name + '(5, 42)', lambda: m(5, 42))
    show(name + '(width=5)', lambda: m(width=5))

for t in ['-42', '+7', '', '--1', 'abc', '42', 'é', '-', '+é']:
    for w in [5, 3, 2, 0, -1, True]:
        show(f'{t!r}.zfill({w!r})', lambda: t.zfill(w))
for w in [2.5, None, Idx(), 10 ** 30]:
    show(f"'-1'.zfill({w!r})", lambda: '-1'.zfill(w))
show('zfill()', lambda: 'abc'.zfill())
show('zfill(2 args)', lambda: 'abc'.zfill(5, 6))

for t in ['a\tbc\td', '\t', 'ab\n\tc', 'ab\r\tc', 'a\tb', 'é\t', 'abcdefgh\tx', 'a\x0b\tb',
          'a\u2028\tb', '']:
    for args in [(), (4,), (0,), (-1,), (1,), (3, 'ignored')]:
        show(f'{t!r}.expandtabs{args!r}', lambda: t.expandtabs(*args))
# A tab size that is not an int (or a bool) counts as 8.
for args in [('x',), (None,), (2.0,), (10 ** 30,), (True,), (Idx(),)]:
    show(f"'a\\tb'.expandtabs{args!r}", lambda: 'a\tb'.expandtabs(*args))
show('expandtabs(tabsize=2)', lambda: 'a\tb'.expandtabs(tabsize=2))
show('expandtabs(size=2)', lambda: 'a\tb'.expandtabs(size=2))

# Extreme widths: results too large to build fail with MemoryError before
# any allocation; the most negative width leaves the text as it is.
for label, f in [("'a'.ljust(2 ** 40)", lambda: 'a'.ljust(2 ** 40)),
                 ("'a'.center(2 ** 62, 'xy')", lambda: 'a'.center(2 ** 62, 'xy')),
                 ("'a'.rjust(2 ** 63 - 1, 'é')", lambda: 'a'.rjust(2 ** 63 - 1, 'é')),
                 ("'1'.zfill(2 ** 40)", lambda: '1'.zfill(2 ** 40)),
                 ("'a\\tb'.expandtabs(2 ** 40)", lambda: 'a\tb'.expandtabs(2 ** 40)),
                 ("'ab'.center(-2 ** 63)", lambda: 'ab'.center(-2 ** 63)),
                 ("'-1'.zfill(-2 ** 63)", lambda: '-1'.zfill(-2 ** 63))]:
    show(label, f)
