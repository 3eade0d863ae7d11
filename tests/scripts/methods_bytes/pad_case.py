# Padding, zfill, expandtabs, byte classes, case changes, join and translate
# of bytes and bytearray: one line per case, the result with its type, or
# the error.


def show(label, thunk):
    try:
        r = thunk()
    except Exception as e:
        print(label, '->', type(e).__name__, e)
        return
    print(label, '->', type(r).__name__, repr(r))


ba = bytearray(b'ab')
mv = memoryview(b'-')

pad_cases = [
    ("b'abc'.center(6, b'*')", lambda: b'abc'.center(6, b'*')),
    ("b'ab'.center(5, b'*')", lambda: b'ab'.center(5, b'*')),
    ("b'a'.center(4)", lambda: b'a'.center(4)),
    ("b'ab'.center(2)", lambda: b'ab'.center(2)),
    ("b'abc'.center(8, b'.')", lambda: b'abc'.center(8, b'.')),
    ("b'ab'.center(7)", lambda: b'ab'.center(7)),
    ("b'abc'.ljust(2)", lambda: b'abc'.ljust(2)),
    ("b'abc'.ljust(-5)", lambda: b'abc'.ljust(-5)),
    ("b'abc'.rjust('9')", lambda: b'abc'.rjust('9')),
    ("b'abc'.rjust(2**70)", lambda: b'abc'.rjust(2 ** 70)),
    ("b'abc'.rjust(None)", lambda: b'abc'.rjust(None)),
    ("b'abc'.rjust(True)", lambda: b'abc'.rjust(True)),
    ("b'abc'.rjust(5)", lambda: b'abc'.rjust(5)),
    ("b'ab'.ljust(4, bytearray(b'-'))", lambda: b'ab'.ljust(4, bytearray(b'-'))),
    ("b'ab'.ljust(4, memoryview(b'-'))", lambda: b'ab'.ljust(4, mv)),
    ("b'abc'.ljust(5, 'x')", lambda: b'abc'.ljust(5, 'x')),
    ("b'abc'.ljust(1, b'xy')", lambda: b'abc'.ljust(1, b'xy')),
    ("b'abc'.ljust(5, b'')", lambda: b'abc'.ljust(5, b'')),
    ("b'abc'.ljust(5, 42)", lambda: b'abc'.ljust(5, 42)),
    ("b'ab'.ljust()", lambda: b'ab'.ljust()),
    ("b'ab'.center(1, b'x', 2)", lambda: b'ab'.center(1, b'x', 2)),
    ("bytearray(b'ab').rjust(4)", lambda: bytearray(b'ab').rjust(4)),
    ("bytearray(b'ab').ljust(1)", lambda: bytearray(b'ab').ljust(1)),
    ("bytes.center(bytearray(b'ab'), 4)", lambda: bytes.center(bytearray(b'ab'), 4)),
    ("bytes.ljust(bytearray(b'ab'), 3)", lambda: bytes.ljust(bytearray(b'ab'), 3)),
]
for label, thunk in pad_cases:
    show(label, thunk)

receiver = b'abc'
copy = receiver.ljust(2)
print('padded copy is a new object:', copy == receiver, copy is receiver)

zfill_cases = [
    ("b'-42'.zfill(5)", lambda: b'-42'.zfill(5)),
    ("b'+'.zfill(3)", lambda: b'+'.zfill(3)),
    ("b''.zfill(2)", lambda: b''.zfill(2)),
    ("b'x-1'.zfill(5)", lambda: b'x-1'.zfill(5)),
    ("b'42'.zfill(1)", lambda: b'42'.zfill(1)),
    ("b'42'.zfill('7')", lambda: b'42'.zfill('7')),
    ("b'42'.zfill()", lambda: b'42'.zfill()),
    ("b'42'.zfill(4, 5)", lambda: b'42'.zfill(4, 5)),
    ("bytearray(b'-7').zfill(4)", lambda: bytearray(b'-7').zfill(4)),
    ("bytes.zfill(bytearray(b'1'), 3)", lambda: bytes.zfill(bytearray(b'1'), 3)),
]
for label, thunk in zfill_cases:
    show(label, thunk)

tab_cases = [
    ("b'a\\tbc\\td'.expandtabs(4)", lambda: b'a\tbc\td'.expandtabs(4)),
    ("b'\\t'.expandtabs()", lambda: b'\t'.expandtabs()),
    ("b'ab\\n\\tc'.expandtabs(4)", lambda: b'ab\n\tc'.expandtabs(4)),
    ("b'ab\\r\\tc'.expandtabs(4)", lambda: b'ab\r\tc'.expandtabs(4)),
    ("b'\\xff\\t'.expandtabs(4)", lambda: b'\xff\t'.expandtabs(4)),
    ("b'a\\x01\\tb'.expandtabs(4)", lambda: b'a\x01\tb'.expandtabs(4)),
    ("b'a\\tb'.expandtabs(0)", lambda: b'a\tb'.expandtabs(0)),
    ("b'a\\tb'.expandtabs(-3)", lambda: b'a\tb'.expandtabs(-3)),
    ("b'a\\tb'.expandtabs(None)", lambda: b'a\tb'.expandtabs(None)),
    ("b'a\\tb'.expandtabs(2.5)", lambda: b'a\tb'.expandtabs(2.5)),
    ("b'a\\tb'.expandtabs('4')", lambda: b'a\tb'.expandtabs('4')),
    ("b'a\\tb'.expandtabs(tabsize=2)", lambda: b'a\tb'.expandtabs(tabsize=2)),
    ("b'a\\tb'.expandtabs(2, 9)", lambda: b'a\tb'.expandtabs(2, 9)),
    ("b''.expandtabs()", lambda: b''.expandtabs()),
    ("bytearray(b'\\tx').expandtabs(3)", lambda: bytearray(b'\tx').expandtabs(3)),
]
for label, thunk in tab_cases:
    show(label, thunk)

# Each predicate over a row of receivers.
predicate_inputs = [b'', b'abc', b'ABC', b'aB1', b'123', b' \t\n\r\x0b\x0c', b'\x1c', b'\xe9', b'A1!',
                    b'1!', b'Ab', b'a\xc9', b'a b']
for name in ['isalpha', 'isdigit', 'isalnum', 'isspace', 'isupper', 'islower']:
    row = [getattr(x, name)() for x in predicate_inputs]
    print(name, row)
    assert row == [getattr(bytearray(x), name)() for x in predicate_inputs]
show("b'abc'.isalpha(1, 2)", lambda: b'abc'.isalpha(1, 2))
show("b'abc'.isalpha(k=1)", lambda: b'abc'.isalpha(k=1))

case_inputs = [b'hello wORLD', b'rock-n-roll', b'x1y', b'\xe9t\xe9', b'hELLO', b'1ABC', b'', b'aB\xff', b"they're"]
for name in ['title', 'capitalize', 'swapcase', 'upper', 'lower']:
    print(name, [getattr(x, name)() for x in case_inputs])
    for x in case_inputs:
        r = getattr(bytearray(x), name)()
        assert type(r) is bytearray and r == getattr(x, name)()
show("bytes.upper(bytearray(b'ab'))", lambda: bytes.upper(bytearray(b'ab')))
show("bytes.title(bytearray(b'ab cd'))", lambda: bytes.title(bytearray(b'ab cd')))
show("bytearray.upper(b'ab')", lambda: bytearray.upper(b'ab'))
show("bytes.upper(memoryview(b'ab'))", lambda: bytes.upper(memoryview(b'ab')))

original = bytearray(b'mixed Case')
changed = original.upper()
changed[0] = 0x21
print('case change leaves the receiver:', original, changed)


def gen():
    yield b'a'
    yield b'b'


join_cases = [
    ("b','.join([b'a', bytearray(b'b'), memoryview(b'c')])", lambda: b','.join([b'a', bytearray(b'b'), memoryview(b'c')])),
    ("b','.join([])", lambda: b','.join([])),
    ("b','.join([b'a'])", lambda: b','.join([b'a'])),
    ("b','.join(generator)", lambda: b','.join(gen())),
    ("b''.join((b'x', b'y'))", lambda: b''.join((b'x', b'y'))),
    ("b'--'.join({b'k': 1})", lambda: b'--'.join({b'k': 1})),
    ("b','.join([b'a', 1])", lambda: b','.join([b'a', 1])),
    ("b','.join([b'a', 'b'])", lambda: b','.join([b'a', 'b'])),
    ("b'-'.join(b'ab')", lambda: b'-'.join(b'ab')),
    ("b','.join()", lambda: b','.join()),
    ("b','.join([b'a'], [b'b'])", lambda: b','.join([b'a'], [b'b'])),
    ("b','.join(5)", lambda: b','.join(5)),
    ("bytes.join(bytearray(b'+'), [b'a', b'b'])", lambda: bytes.join(bytearray(b'+'), [b'a', b'b'])),
    ("bytearray(b'+').join", lambda: bytearray(b'+').join),
]
for label, thunk in join_cases:
    show(label, thunk)

# A separator bytearray changed by the iterable's own code: the separator is
# read once the items are all drawn.
sep = bytearray(b',')


def grow():
    yield b'a'
    sep.extend(b';')
    yield b'b'


show('bytes.join(sep, grow())', lambda: bytes.join(sep, grow()))

table = bytearray(range(256))
table[0x61] = 0x7A
table = bytes(table)
translate_cases = [
    ("b'abc'.translate(None)", lambda: b'abc'.translate(None)),
    ("b'abc'.translate(None, b'b')", lambda: b'abc'.translate(None, b'b')),
    ("b'abc'.translate(b'x' * 10)", lambda: b'abc'.translate(b'x' * 10)),
    ("b'abc'.translate(t)", lambda: b'abc'.translate(table)),
    ("b'abc'.translate(t, b'a')", lambda: b'abc'.translate(table, b'a')),
    ("b'abca'.translate(memoryview(t), bytearray(b'c'))", lambda: b'abca'.translate(memoryview(table), bytearray(b'c'))),
    ("b'abc'.translate(None, 'b')", lambda: b'abc'.translate(None, 'b')),
    ("b'abc'.translate()", lambda: b'abc'.translate()),
    ("b'abc'.translate('x' * 256)", lambda: b'abc'.translate('x' * 256)),
    ("bytearray(b'abc').translate(t, b'c')", lambda: bytearray(b'abc').translate(table, b'c')),
]
for label, thunk in translate_cases:
    show(label, thunk)

own = bytearray(b'aab')
show('own.translate(None, own[:1])', lambda: own.translate(None, own[:1]))
print('receiver kept:', own)
