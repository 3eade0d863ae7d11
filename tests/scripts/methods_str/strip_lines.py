# strip, lstrip, rstrip (default sets and chars), splitlines, partition
# and rpartition.

def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, type(e).__name__, e)

# The default sets: strip removes Unicode white space, lstrip and rstrip
# only space, tab, line feed and carriage return.
for t in ['  x  ', '\x0bx\x0b', '\x1cx\x1f', '\x0cx\x0c', '\t\n\rx\r\n\t', '\u3000x ', '\u00a0x\u2029',
          '\x85x\x85', '', '   ', 'x']:
    for name in ['strip', 'lstrip', 'rstrip']:
        show(f'{t!r}.{name}()', lambda: getattr(t, name)())

chars_cases = [('xxhixx', 'x'), ('abcba', 'ab'), ('abc', ''), ('ééaéé', 'é'), ('éaé', 'a'),
               ('€x€', '€'), ('aaa', 'a'), ('', 'a'), ('<<a>>', '<>'), ('  a  ', None),
               # chars on both sides of a 64-character boundary, the ends of
               # ASCII, ASCII and other characters mixed on both sides
               ('?@a@?', '?'), ('?@a@?', '@'), ('\x00\x7fa\x7f\x00', '\x00\x7f'), ('a\x7f', '~'),
               ('é1a2é', '12é'), ('1éa€2', '€12'), ('AB123', '0123456789'), ('123', '0123456789')]
for t, chars in chars_cases:
    for name in ['strip', 'lstrip', 'rstrip']:
        show(f'{t!r}.{name}({chars!r})', lambda: getattr(t, name)(chars))

# Sets given one after another that differ only at their end (one a
# prefix of the next, the same text again as another object): each call
# strips by its own set.
digits = "".join(str(i) for i in range(10))
for t, chars in [('9a90', digits), ('9a90', digits[:-1]), ('9a90', digits[:-1] + '9'), ('9a90', digits),
                 ('€a€', '€'), ('€a€', '€a'), ('€a€', ''), ('€a€', '€'), ('x\u3000', '\u3000'), ('x\u3000', None)]:
    show(f'{t!r}.rstrip({chars!r})', lambda: t.rstrip(chars))
    show(f'{t!r}.lstrip({chars!r})', lambda: t.lstrip(chars))

# Two or more arguments fall back to the default set; a single non-str
# is an error.
show("' x '.strip('x', 'y')", lambda: ' x '.strip('x', 'y'))
show("'\\x0bx'.lstrip(1, 2)", lambda: '\x0bx'.lstrip(1, 2))
for bad in [5, b'a', ['a']]:
    for name in ['strip', 'lstrip', 'rstrip']:
        show(f'{name}({bad!r})', lambda: getattr('abc', name)(bad))

lines = ['a\nb\r\nc\rd', 'a\n', '\n', '', 'a\x1cb\u2028c', 'a\tb', 'a\x0bb\x0cc\x1dd\x1ee\x1ff',
         'a\x85b\u2029c', '\r\n\r\n', 'x\n\ny', 'é\r', 'a©b€c\u2027d\u0100e']
for t in lines:
    for keep in [(), (False,), (True,), (0,), ('yes',), (None,)]:
        show(f'{t!r}.splitlines{keep!r}', lambda: t.splitlines(*keep))
show('splitlines(keepends=True)', lambda: 'a\nb'.splitlines(keepends=True))
show('splitlines(1, 2)', lambda: 'a\nb'.splitlines(1, 2))

for t, sep in [('a=b=c', '='), ('abc', '='), ('abc', ''), ('', '='), ('', ''), ('a==b', '=='),
               ('aaa', 'aa'), ('héllo', 'l'), ('héllo', 'é'), ('x€y€z', '€')]:
    show(f'{t!r}.partition({sep!r})', lambda: t.partition(sep))
    show(f'{t!r}.rpartition({sep!r})', lambda: t.rpartition(sep))
for name in ['partition', 'rpartition']:
    m = getattr('a=b', name)
    show(name + '()', lambda: m())
    show(name + '(2 args)', lambda: m('=', '='))
    show(name + '(None)', lambda: m(None))
    show(name + '(5)', lambda: m(5))
