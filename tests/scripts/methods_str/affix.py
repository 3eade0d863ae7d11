# startswith and endswith: tuples of candidates, windows in code points,
# reversed windows, candidates of the wrong type.

def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__, e)

cases = [
    ('abc', 'a', ()), ('abc', 'c', ()), ('abc', '', ()), ('abc', 'abcd', ()),
    ('abc', ('x', 'a'), ()), ('abc', ('x', 'c'), ()), ('abc', (), ()),
    ('abc', '', (5,)), ('abc', '', (3,)), ('abc', 'a', (2, 1)), ('abc', '', (2, 1)),
    ('abc', 'b', (0, 2)), ('abc', 'c', (0, 2)), ('abc', 'b', (1,)), ('abc', 'c', (-1,)),
    ('abc', 'a', (-10, 1)), ('abc', 'a', (2.5,)), ('abc', 'bc', (None, None)),
    ('héllo', 'él', (1,)), ('héllo', 'lo', (1,)), ('héllo', 'é', (1, 2)), ('héllo', 'h', (0, 1)),
    ('héllo', 'hé', ()), ('héllo', 'llo', (-3,)), ('héllo', ('x', 'é'), (1, 2)),
    ('abc', 'bc', (True,)), ('abc', 'ab', (0, 10 ** 30)),
]
for t, cand, b in cases:
    for name in ['startswith', 'endswith']:
        show(f'{t!r}.{name}{(cand,) + b!r}', lambda: getattr(t, name)(cand, *b))

# A bad tuple member fails only when it is reached.
show('startswith(("a", 1))', lambda: 'abc'.startswith(('a', 1)))
show('startswith(("x", 1))', lambda: 'abc'.startswith(('x', 1)))
show('endswith(("c", None))', lambda: 'abc'.endswith(('c', None)))
show('endswith((None, "c"))', lambda: 'abc'.endswith((None, 'c')))
for bad in [['a'], None, 5, b'a']:
    show(f'startswith({bad!r})', lambda: 'abc'.startswith(bad))
    show(f'endswith({bad!r})', lambda: 'abc'.endswith(bad))
# A reversed window answers False before the candidate is looked at.
show("'abc'.startswith(5, 2, 1)", lambda: 'abc'.startswith(5, 2, 1))
show('startswith()', lambda: 'abc'.startswith())
show('endswith(4 args)', lambda: 'abc'.endswith('c', 0, 3, 4))
show('startswith(prefix=)', lambda: 'abc'.startswith(prefix='a'))
