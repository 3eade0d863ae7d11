# bytearray's copy, append, extend, pop and clear: each case runs on a
# fresh bytearray(b'ab') (or the receiver shown) and prints the result and
# what the receiver holds afterwards, or the error and the receiver.


def run(label, start, action):
    ba = bytearray(start)
    try:
        r = action(ba)
    except Exception as e:
        print(label, '->', type(e).__name__, e, '| holds', ba)
        return
    print(label, '->', repr(r), '| holds', ba)


append_cases = [
    ('append(99)', lambda ba: ba.append(99)),
    ('append(0)', lambda ba: ba.append(0)),
    ('append(255)', lambda ba: ba.append(255)),
    ('append(True)', lambda ba: ba.append(True)),
    ('append(256)', lambda ba: ba.append(256)),
    ('append(-1)', lambda ba: ba.append(-1)),
    ("append(b'a')", lambda ba: ba.append(b'a')),
    ('append(1.0)', lambda ba: ba.append(1.0)),
    ('append(2**70)', lambda ba: ba.append(2 ** 70)),
    ('append()', lambda ba: ba.append()),
    ('append(1, 2)', lambda ba: ba.append(1, 2)),
]
for label, action in append_cases:
    run(label, b'ab', action)


def items_then_grow(ba):
    # The iterable changes the receiver while it is drawn.
    def gen():
        yield 120
        ba.append(0x21)
        yield 121
    return ba.extend(gen())


extend_cases = [
    ("extend(b'xy')", lambda ba: ba.extend(b'xy')),
    ("extend(bytearray(b'xy'))", lambda ba: ba.extend(bytearray(b'xy'))),
    ("extend(memoryview(b'xy'))", lambda ba: ba.extend(memoryview(b'xy'))),
    ('extend([120, 121])', lambda ba: ba.extend([120, 121])),
    ('extend(range(120, 122))', lambda ba: ba.extend(range(120, 122))),
    ('extend((True, False))', lambda ba: ba.extend((True, False))),
    ("extend(b'')", lambda ba: ba.extend(b'')),
    ('extend(ba)', lambda ba: ba.extend(ba)),
    ('extend(memoryview(ba))', lambda ba: ba.extend(memoryview(ba))),
    ('extend(memoryview(ba)[1:])', lambda ba: ba.extend(memoryview(ba)[1:])),
    ('extend(iter(ba))', lambda ba: ba.extend(iter(ba))),
    ('extend(generator that appends)', items_then_grow),
    ('extend([1, 300, 2])', lambda ba: ba.extend([1, 300, 2])),
    ('extend([1, -1])', lambda ba: ba.extend([1, -1])),
    ("extend('ab')", lambda ba: ba.extend('ab')),
    ('extend([b"x"])', lambda ba: ba.extend([b'x'])),
    ('extend(5)', lambda ba: ba.extend(5)),
    ('extend()', lambda ba: ba.extend()),
    ('extend(b"x", b"y")', lambda ba: ba.extend(b'x', b'y')),
]
for label, action in extend_cases:
    run(label, b'ab', action)


class Sized:
    def __init__(self, fail):
        self.fail = fail

    def __len__(self):
        if self.fail:
            raise RuntimeError('len failed')
        return 'not an int'

    def __iter__(self):
        return iter([65, 66])


run('extend(object whose __len__ misbehaves)', b'', lambda ba: ba.extend(Sized(False)))
run('extend(object whose __len__ raises)', b'', lambda ba: ba.extend(Sized(True)))

pop_cases = [
    ('pop()', lambda ba: ba.pop()),
    ('pop(0)', lambda ba: ba.pop(0)),
    ('pop(-1)', lambda ba: ba.pop(-1)),
    ('pop(-3)', lambda ba: ba.pop(-3)),
    ('pop(3)', lambda ba: ba.pop(3)),
    ('pop(-4)', lambda ba: ba.pop(-4)),
    ("pop('x')", lambda ba: ba.pop('x')),
    ('pop(None)', lambda ba: ba.pop(None)),
    ('pop(2**70)', lambda ba: ba.pop(2 ** 70)),
    ('pop(True)', lambda ba: ba.pop(True)),
    ('pop(0, 99)', lambda ba: ba.pop(0, 99)),
]
for label, action in pop_cases:
    run(label, b'abc', action)
run('pop() of a high byte', b'\xff', lambda ba: ba.pop())
run('pop() of empty', b'', lambda ba: ba.pop())
run('pop(5) of empty', b'', lambda ba: ba.pop(5))

run('clear()', b'ab', lambda ba: ba.clear())
run('clear(5)', b'ab', lambda ba: ba.clear(5))
run('copy(1)', b'ab', lambda ba: ba.copy(1))

ba = bytearray(b'ab')
c = ba.copy()
c.append(1)
print('copy:', type(c).__name__, c, ba, c is ba)

# A memoryview of a bytearray sees the mutators' changes.
ba = bytearray(b'abc')
view = memoryview(ba)
try:
    ba.append(100)
    ba.pop(0)
    print('view after append and pop:', view.tobytes())
    ba.clear()
    print('view after clear:', view.tobytes())
except Exception as e:
    print(type(e).__name__, e)

# Pieces made from a bytearray never share its storage.
ba = bytearray(b'a,b')
pieces = ba.split(b',')
head, sep_part, tail = ba.partition(b',')
ba[0] = 0x7A
pieces[1].append(0x21)
print('after changing the receiver and a piece:', ba, pieces, head, sep_part, tail)

# Unbound mutators check their receiver.
for label, thunk in [
    ('bytearray.append(b"ab", 1)', lambda: bytearray.append(b'ab', 1)),
    ('bytearray.append()', lambda: bytearray.append()),
]:
    try:
        print(label, '->', thunk())
    except Exception as e:
        print(label, '->', type(e).__name__, e)

x = bytearray(b'q')
bytearray.extend(x, b'rs')
print('unbound extend:', x)
