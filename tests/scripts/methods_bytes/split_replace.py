# split, rsplit, partition, rpartition, replace, strip and hex of bytes and
# bytearray. Each split/partition/replace case runs on a bytes and on a
# bytearray receiver; results are printed with their types (a list or
# tuple shows its pieces' types in their representations).


def outcome(thunk):
    try:
        r = thunk()
    except Exception as e:
        return type(e).__name__ + ' ' + str(e)
    return type(r).__name__ + ' ' + repr(r)


def both(label, data, call):
    print(repr(data) + '.' + label, '->', outcome(lambda: call(data)))
    print('  bytearray ->', outcome(lambda: call(bytearray(data))))


ws = b' a  b '
split_cases = [
    ('split()', ws, lambda s: s.split()),
    ('split(None, 1)', ws, lambda s: s.split(None, 1)),
    ('rsplit(None, 1)', ws, lambda s: s.rsplit(None, 1)),
    ('split(None, 0)', ws, lambda s: s.split(None, 0)),
    ('rsplit(None, 0)', ws, lambda s: s.rsplit(None, 0)),
    ('split(maxsplit=1)', ws, lambda s: s.split(maxsplit=1)),
    ('split(sep=None)', ws, lambda s: s.split(sep=None)),
    ('split()', b'\t\n\x0b\x0c\r', lambda s: s.split()),
    ('split()', b'', lambda s: s.split()),
    ('split(None, 0)', b'   ', lambda s: s.split(None, 0)),
    ('split()', b'a\xc2\xa0b c\x1cd', lambda s: s.split()),
    ('split(None, 5)', b'a\xc2\xa0b c\x1cd', lambda s: s.split(None, 5)),
    ('split(None, None)', b'a b c', lambda s: s.split(None, None)),
    ('split(None, -1)', b'a b c', lambda s: s.split(None, -1)),
    ('split(None, 2.5)', b'a b c', lambda s: s.split(None, 2.5)),
    ('split(None, True)', b'a b c', lambda s: s.split(None, True)),
    ('rsplit(None, 2**70)', b'a b c', lambda s: s.rsplit(None, 2 ** 70)),
    ("split(b'x')", b'axbxxc', lambda s: s.split(b'x')),
    ("split(b'x', 1)", b'axbxxc', lambda s: s.split(b'x', 1)),
    ("rsplit(b'x', 1)", b'axbxxc', lambda s: s.rsplit(b'x', 1)),
    ("rsplit(b'x', 2)", b'axbxxc', lambda s: s.rsplit(b'x', 2)),
    ("split(b'x', 0)", b'axbxxc', lambda s: s.split(b'x', 0)),
    ("rsplit(b'x', 0)", b'axbxxc', lambda s: s.rsplit(b'x', 0)),
    ("split(b'x', None)", b'axbxxc', lambda s: s.split(b'x', None)),
    ("rsplit(b'x', -1)", b'axbxxc', lambda s: s.rsplit(b'x', -1)),
    ("split(b'x', 2.5)", b'axbxxc', lambda s: s.split(b'x', 2.5)),
    ("split(b'x', True)", b'axbxxc', lambda s: s.split(b'x', True)),
    ("split(sep=b'x', maxsplit=1)", b'axbxxc', lambda s: s.split(sep=b'x', maxsplit=1)),
    ("split(b';', sep=b'x')", b'axbxxc', lambda s: s.split(b';', sep=b'x')),
    ("split(b'x', 1, 'ignored')", b'axbxxc', lambda s: s.split(b'x', 1, 'ignored')),
    ("split(memoryview(b'xx'))", b'axbxxc', lambda s: s.split(memoryview(b'xx'))),
    ("split(bytearray(b'b'))", b'axbxxc', lambda s: s.split(bytearray(b'b'))),
    ("rsplit(b'aa', 1)", b'aaa', lambda s: s.rsplit(b'aa', 1)),
    ("rsplit(b'aa')", b'aaaaa', lambda s: s.rsplit(b'aa')),
    ("split(b'x')", b'', lambda s: s.split(b'x')),
    ("split(b'')", b'abc', lambda s: s.split(b'')),
    ("split(b'', 1)", b'abc', lambda s: s.split(b'', 1)),
    ("rsplit(b'', 1)", b'abc', lambda s: s.rsplit(b'', 1)),
    ("split(b'') of e-acute and a", b'\xc3\xa9a', lambda s: s.split(b'')),
    ("split(b'') of ff and a", b'\xffa', lambda s: s.split(b'')),
    ("split(b'')", b'', lambda s: s.split(b'')),
    ("split(b'', 0)", b'', lambda s: s.split(b'', 0)),
    ('split(44)', b'a,b', lambda s: s.split(44)),
    ("split(',')", b'a,b', lambda s: s.split(',')),
    ('rsplit(1.5)', b'a,b', lambda s: s.rsplit(1.5)),
    ('split(x=1)', b'a,b', lambda s: s.split(x=1)),
]
for label, data, call in split_cases:
    both(label, data, call)

partition_cases = [
    ("partition(b'.')", b'a.b', lambda s: s.partition(b'.')),
    ("partition(b'.')", b'a.b.c', lambda s: s.partition(b'.')),
    ("rpartition(b'.')", b'a.b.c', lambda s: s.rpartition(b'.')),
    ("partition(b'x')", b'abc', lambda s: s.partition(b'x')),
    ("rpartition(b'x')", b'abc', lambda s: s.rpartition(b'x')),
    ("partition(bytearray(b'b'))", b'abc', lambda s: s.partition(bytearray(b'b'))),
    ("rpartition(memoryview(b'bc'))", b'abc', lambda s: s.rpartition(memoryview(b'bc'))),
    ("partition(b'c', 'ignored')", b'abc', lambda s: s.partition(b'c', 'ignored')),
    ("partition(b'')", b'abc', lambda s: s.partition(b'')),
    ('partition()', b'abc', lambda s: s.partition()),
    ('partition(46)', b'a.b', lambda s: s.partition(46)),
    ("rpartition('.')", b'a.b', lambda s: s.rpartition('.')),
    ('rpartition(None)', b'a.b', lambda s: s.rpartition(None)),
]
for label, data, call in partition_cases:
    both(label, data, call)

replace_cases = [
    ("replace(b'a', b'o')", b'banana', lambda s: s.replace(b'a', b'o')),
    ("replace(b'a', b'o', 1)", b'banana', lambda s: s.replace(b'a', b'o', 1)),
    ("replace(b'a', b'o', 0)", b'banana', lambda s: s.replace(b'a', b'o', 0)),
    ("replace(b'a', b'o', -1)", b'banana', lambda s: s.replace(b'a', b'o', -1)),
    ("replace(b'a', b'o', None)", b'banana', lambda s: s.replace(b'a', b'o', None)),
    ("replace(b'a', b'o', 2.0)", b'banana', lambda s: s.replace(b'a', b'o', 2.0)),
    ("replace(b'a', b'o', True)", b'banana', lambda s: s.replace(b'a', b'o', True)),
    ("replace(b'an', b'')", b'banana', lambda s: s.replace(b'an', b'')),
    ("replace(b'aa', b'b')", b'aaaaa', lambda s: s.replace(b'aa', b'b')),
    ("replace(memoryview(b'n'), bytearray(b'N'))", b'banana', lambda s: s.replace(memoryview(b'n'), bytearray(b'N'))),
    ("replace(b'z', b'y')", b'banana', lambda s: s.replace(b'z', b'y')),
    ("replace(b'', b'x')", b'ab', lambda s: s.replace(b'', b'x')),
    ("replace(b'', b'x', 2)", b'ab', lambda s: s.replace(b'', b'x', 2)),
    ("replace(b'', b'x', 0)", b'ab', lambda s: s.replace(b'', b'x', 0)),
    ("replace(b'', b'x')", b'', lambda s: s.replace(b'', b'x')),
    ("replace(b'', b'-') of e-acute and ff", b'\xc3\xa9' + b'\xff', lambda s: s.replace(b'', b'-')),
    ("replace(b'a')", b'banana', lambda s: s.replace(b'a')),
    ("replace(b'a', b'b', 1, 2)", b'banana', lambda s: s.replace(b'a', b'b', 1, 2)),
    ("replace(b'a', 'o')", b'banana', lambda s: s.replace(b'a', 'o')),
    ("replace('a', 5)", b'banana', lambda s: s.replace('a', 5)),
    ("replace(97, b'o')", b'banana', lambda s: s.replace(97, b'o')),
]
for label, data, call in replace_cases:
    both(label, data, call)

# A receiver used as its own pattern and replacement.
ba = bytearray(b'ab')
print('ba.replace(ba, ba + ba) ->', outcome(lambda: ba.replace(ba, ba + ba)), '| holds', ba)
view = memoryview(ba)
print('ba.replace(view[:1], view) ->', outcome(lambda: ba.replace(view[:1], view)), '| holds', ba)

strip_cases = [
    ('strip()', b' \t\n\x0b\x0c\rx y\r\n \x1c', lambda s: s.strip()),
    ('lstrip()', b' \t x \t ', lambda s: s.lstrip()),
    ('rstrip()', b' \t x \t ', lambda s: s.rstrip()),
    ("strip(b'xy')", b'xyaxbyx', lambda s: s.strip(b'xy')),
    ("lstrip(b'xy')", b'xyaxbyx', lambda s: s.lstrip(b'xy')),
    ("rstrip(b'xy')", b'xyaxbyx', lambda s: s.rstrip(b'xy')),
    ("strip(b'')", b' a ', lambda s: s.strip(b'')),
    ("strip(' a')", b' a ', lambda s: s.strip(' a')),
    ('strip(None)', b' a ', lambda s: s.strip(None)),
    ('strip(5)', b' a ', lambda s: s.strip(5)),
    ("strip(bytearray(b'a '))", b' a b ', lambda s: s.strip(bytearray(b'a '))),
    ("strip(memoryview(b'a'))", b'aba', lambda s: s.strip(memoryview(b'a'))),
    ("strip(b'ab')", b'abba', lambda s: s.strip(b'ab')),
    ("strip(b'a', b'b')", b'ab', lambda s: s.strip(b'a', b'b')),
    ('strip()', b'', lambda s: s.strip()),
]
for label, data, call in strip_cases:
    print(repr(data) + '.' + label, '->', outcome(lambda: call(data)))
print("bytes.strip(bytearray(b' a ')) ->", outcome(lambda: bytes.strip(bytearray(b' a '))))
print("bytearray(b' a ').strip ->", outcome(lambda: bytearray(b' a ').strip))
unchanged = b'abc'
print('strip that removes nothing gives a new object:', outcome(lambda: unchanged.strip() is unchanged))

hex_cases = [
    ('hex()', b'\x01\xab', lambda s: s.hex()),
    ("hex(':')", b'\x01\xab', lambda s: s.hex(':')),
    ("hex('--')", b'\x01\xab', lambda s: s.hex('--')),
    ("hex(b':')", b'\x01\xab', lambda s: s.hex(b':')),
    ("hex(':', 2)", b'\x01\xab\xff', lambda s: s.hex(':', 2)),
    ("hex('')", b'\x01\xab', lambda s: s.hex('')),
    ('hex(None)', b'\x01\xab', lambda s: s.hex(None)),
    ('hex(5)', b'\x01\xab', lambda s: s.hex(5)),
    ("hex(':')", b'', lambda s: s.hex(':')),
    ("hex('·')", b'\x00\x10\xf0', lambda s: s.hex('·')),
]
for label, data, call in hex_cases:
    both(label, data, call)
