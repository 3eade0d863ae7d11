# find, rfind, index, rindex and count: code-point positions, windows with
# negative, oversized, reversed and unusable bounds, empty needles.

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

bounds = [(), (1,), (-1,), (-10,), (3,), (4,), (2, 1), (1, 2), (0, -1), (None, None),
          (True,), (False, True)]
cases = [('abc', ''), ('abc', 'a'), ('abc', 'c'), ('abc', 'bc'), ('abc', 'z'),
         ('héllo', 'l'), ('héllo', 'é'), ('héllo', ''), ('aaaa', 'aa'), ('ab€ab€', 'b€'),
         ('abc', 'é')]
for t, sub in cases:
    for b in bounds:
        for name in ['find', 'rfind', 'count']:
            show(f'{t!r}.{name}{(sub,) + b!r}', lambda: getattr(t, name)(sub, *b))

# Bounds that are not ints (or bools), or do not fit 64 bits, keep their defaults.
for t, sub in [('abc', 'a'), ('héllo', ''), ('aaaa', 'aa')]:
    for b in [(2.5,), ('1',), (10 ** 30,), (-10 ** 30,), (Idx(),), (0, 10 ** 30), (1, 2.0)]:
        for name in ['find', 'rfind', 'count']:
            show(f'{t!r}.{name}{(sub,) + b!r}', lambda: getattr(t, name)(sub, *b))

for t, sub in [('abc', 'z'), ('abc', 'b'), ('héllo', 'l'), ('abc', '')]:
    for b in [(), (2,), (0, 1), (4,)]:
        for name in ['index', 'rindex']:
            show(f'{t!r}.{name}{(sub,) + b!r}', lambda: getattr(t, name)(sub, *b))

class S(str):
    pass

# Argument count and needle type.
for name in ['find', 'rfind', 'index', 'rindex', 'count']:
    m = getattr('abc', name)
    show(name + '()', lambda: m())
    show(name + '(4 args)', lambda: m('a', 0, 1, 2))
    show(name + '(None)', lambda: m(None))
    show(name + '(5)', lambda: m(5))
    show(name + '(S)', lambda: m(S('a')))
    show(name + '(sub=)', lambda: m(sub='a'))

# The same text searched twice reuses its code points.
w = 'ñandú ñandú'
print(w.find('dú'), w.find('dú', 4), w.rfind('ñ'), w.count('ú'), w.count('ú', 5), w.index('ú', -1))
