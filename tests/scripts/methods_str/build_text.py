# replace, join, translate, removeprefix and removesuffix.

def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__, e)

class Idx:
    def __repr__(self):
        return 'Idx()'

    def __index__(self):
        return 1

for t, old, new in [('abc', '', '-'), ('héllo', '', '.'), ('', '', 'x'), ('aaaa', 'aa', 'b'),
                    ('aaa', 'aa', 'b'), ('a.b.c', '.', ''), ('abc', 'abc', 'abc'), ('abc', 'z', 'y'),
                    ('héllo', 'l', 'L'), ('€€€', '€', 'euro'), ('abab', 'ab', '')]:
    for c in [(), (-1,), (0,), (1,), (2,), (False,), (True,)]:
        show(f'{t!r}.replace{(old, new) + c!r}', lambda: t.replace(old, new, *c))
# A count that is not an int (or a bool), or does not fit 64 bits, means all.
for t, old, new in [('a.b.c', '.', ''), ('abc', '', '-')]:
    for c in [(None,), (2.5,), ('1',), (10 ** 30,), (Idx(),)]:
        show(f'{t!r}.replace{(old, new) + c!r}', lambda: t.replace(old, new, *c))
show('replace(1 arg)', lambda: 'abc'.replace('a'))
show('replace(4 args)', lambda: 'abc'.replace('a', 'b', 1, 2))
show('replace(None, "x")', lambda: 'abc'.replace(None, 'x'))
show('replace("a", 5)', lambda: 'abc'.replace('a', 5))
show('replace(5, None)', lambda: 'abc'.replace(5, None))

def gen():
    yield 'x'
    yield 'y'
    yield 3
    raise RuntimeError('not reached')

def failing():
    yield 'x'
    raise ValueError('boom')

for label, sep, arg in [("','.join(['a', 'b'])", ',', ['a', 'b']), ("','.join([])", ',', []),
                        ("','.join(['a'])", ',', ['a']), ("''.join(iter('xyz'))", '', iter('xyz')),
                        ("'-'.join(('é', 'ü'))", '-', ('é', 'ü')), ("', '.join(dict)", ', ', {'k1': 1, 'k2': 2}),
                        ("'.'.join('abc')", '.', 'abc'), ("','.join(['a', 1])", ',', ['a', 1]),
                        ("','.join([None])", ',', [None]), ("','.join(5)", ',', 5),
                        ("''.join(gen())", '', gen()), ("''.join(failing())", '', failing()),
                        ("'€'.join(['a', '', 'b'])", '€', ['a', '', 'b'])]:
    show(label, lambda: sep.join(arg))
# Positions in a join of texts already measured, with or without a wide part.
parts = ['ab', 'c', 'é', 'a text of more than sixteen bytes']
for p in parts:
    len(p)
for label, sep, items in [('ascii parts', '-', parts[:2] + parts[3:]), ('a wide part', '-', parts),
                          ('a wide separator', '·', parts[:2]), ('tuple', '', tuple(parts[:2]))]:
    j = sep.join(items)
    print(label, len(j), j[2], j[-1], j.upper())
show('join()', lambda: ','.join())
show('join(2 args)', lambda: ','.join(['a'], ['b']))

class S(str):
    pass
show('join str subclass item', lambda: ','.join(['a', S('b')]))
show('join str subclass only', lambda: ''.join([S('x')]))

class Table:
    def __repr__(self):
        return 'Table()'

    def __getitem__(self, k):
        if k == 98:
            return 'B'
        raise ValueError('no')

class DictSub(dict):
    pass

for t, table in [('abc', {97: 'X', 98: None}), ('abc', {97: 66}), ('abc', {97: True}),
                 ('abc', {97: -1}), ('abc', {97: 0xD800}), ('abc', {97: 0x110000}),
                 ('abc', {97: 2 ** 32 + 67}), ('abc', {97: 'xyz', 99: ''}), ('abc', {'a': 'X'}),
                 ('abc', 5), ('abc', ['x', 'y', 'z']), ('abc', Table()), ('héllo', {233: 'e'}),
                 ('abc', DictSub({97: 'Q'})), ('abc', {97: 1.5}), ('abc', {97: 2 ** 64}),
                 ('abc', {97: [1]})]:
    show(f'{t!r}.translate({table!r})', lambda: t.translate(table))
show('translate()', lambda: 'abc'.translate())
show('translate list table', lambda: 'a\x01'.translate(['p', 'q']))

for t, p in [('abc', 'ab'), ('abc', ''), ('abc', 'abcd'), ('abc', 'bc'), ('abc', 'abc'), ('héllo', 'hé'),
             ('héllo', 'llo')]:
    show(f'{t!r}.removeprefix({p!r})', lambda: t.removeprefix(p))
    show(f'{t!r}.removesuffix({p!r})', lambda: t.removesuffix(p))
show('removesuffix(None)', lambda: 'abc'.removesuffix(None))
show('removeprefix(5)', lambda: 'abc'.removeprefix(5))
show('removeprefix()', lambda: 'abc'.removeprefix())
show('removesuffix(2 args)', lambda: 'abc'.removesuffix('c', 'b'))

# Results too large to build fail with MemoryError before any allocation.
big = 'b' * 2 ** 20
for label, f in [("('a' * 4096).replace('', big)", lambda: ('a' * 4096).replace('', big)),
                 ("('a' * 4096).replace('a', big)", lambda: ('a' * 4096).replace('a', big)),
                 ("big.join(['a'] * 4096)", lambda: big.join(['a'] * 4096))]:
    show(label, f)

# Generators of a few items and of many (their items are held while the
# generator runs), and one that stops at a non-str after many.
for n in (0, 1, 8, 9, 17, 40):
    show(f"'-'.join(gen of {n})", lambda: '-'.join(str(i) for i in range(n)))
show("join gen 12 then int", lambda: ','.join(x for x in ['a'] * 12 + [3]))
