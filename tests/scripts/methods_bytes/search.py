# find, rfind, index, rindex, count, startswith and endswith of bytes and
# bytearray: each case runs on a bytes and on a bytearray receiver, which
# must agree; the line shows the result or the error.


def outcome(thunk):
    try:
        return repr(thunk())
    except Exception as e:
        return type(e).__name__ + ' ' + str(e)


def both(label, data, call):
    a = outcome(lambda: call(data))
    b = outcome(lambda: call(bytearray(data)))
    print(label, '->', a if a == b else a + ' BUT bytearray ' + b)


abc = b'abc'
cases = [
    ("find(b'')", abc, lambda s: s.find(b'')),
    ("rfind(b'')", abc, lambda s: s.rfind(b'')),
    ("find(b'', 3)", abc, lambda s: s.find(b'', 3)),
    ("find(b'', 4)", abc, lambda s: s.find(b'', 4)),
    ("rfind(b'', 4)", abc, lambda s: s.rfind(b'', 4)),
    ("find(b'', -10)", abc, lambda s: s.find(b'', -10)),
    ("find(b'', 2, 1)", abc, lambda s: s.find(b'', 2, 1)),
    ("find(b'c', 0, 2)", abc, lambda s: s.find(b'c', 0, 2)),
    ("find(b'b', -2)", abc, lambda s: s.find(b'b', -2)),
    ("find(b'a', None, 1)", abc, lambda s: s.find(b'a', None, 1)),
    ("find(b'a', 1.5)", abc, lambda s: s.find(b'a', 1.5)),
    ("find(b'c', 2**70)", abc, lambda s: s.find(b'c', 2 ** 70)),
    ("find(b'b', True)", abc, lambda s: s.find(b'b', True)),
    ("find(b'bc', 1, 3)", abc, lambda s: s.find(b'bc', 1, 3)),
    ("find(b'bc', 1, -1)", abc, lambda s: s.find(b'bc', 1, -1)),
    ("find(98)", abc, lambda s: s.find(98)),
    ("find(True)", b'a\x01', lambda s: s.find(True)),
    ("find(256)", abc, lambda s: s.find(256)),
    ("find(-1)", abc, lambda s: s.find(-1)),
    ("find(2**70)", abc, lambda s: s.find(2 ** 70)),
    ("find()", abc, lambda s: s.find()),
    ("find('a')", abc, lambda s: s.find('a')),
    ("find(None)", abc, lambda s: s.find(None)),
    ("find(b'c', 0, 3, 'ignored')", abc, lambda s: s.find(b'c', 0, 3, 'ignored')),
    ("find(memoryview(b'bc'))", abc, lambda s: s.find(memoryview(b'bc'))),
    ("find(bytearray(b'c'))", abc, lambda s: s.find(bytearray(b'c'))),
    ("rfind(b'a')", b'abab', lambda s: s.rfind(b'a')),
    ("rfind(b'a', 0, 2)", b'abab', lambda s: s.rfind(b'a', 0, 2)),
    ("rfind(98, -3)", b'abab', lambda s: s.rfind(98, -3)),
    ("rfind(b'z')", b'abab', lambda s: s.rfind(b'z')),
    ("index(b'c')", abc, lambda s: s.index(b'c')),
    ("index(b'd')", abc, lambda s: s.index(b'd')),
    ("index(b'', 4)", abc, lambda s: s.index(b'', 4)),
    ("index(b'a', 1)", abc, lambda s: s.index(b'a', 1)),
    ("index(300)", abc, lambda s: s.index(300)),
    ("rindex(b'a')", b'abab', lambda s: s.rindex(b'a')),
    ("rindex(b'a', 3)", b'abab', lambda s: s.rindex(b'a', 3)),
    ("rindex(0x62, 0, 3)", b'abab', lambda s: s.rindex(0x62, 0, 3)),
    ("rindex()", b'abab', lambda s: s.rindex()),
    ("count(b'')", abc, lambda s: s.count(b'')),
    ("count(b'') of e-acute", b'\xc3\xa9', lambda s: s.count(b'')),
    ("count(b'') of euro sign and x", b'\xe2\x82\xacx', lambda s: s.count(b'')),
    ("count(b'') of ff ff", b'\xff\xff', lambda s: s.count(b'')),
    ("count(b'') of a lone lead byte", b'\xc3a', lambda s: s.count(b'')),
    ("count(b'') of an encoded surrogate", b'\xed\xa0\x80', lambda s: s.count(b'')),
    ("count(b'') of an overlong form", b'\xc0\xaf', lambda s: s.count(b'')),
    ("count(b'', 1)", abc, lambda s: s.count(b'', 1)),
    ("count(b'', 4)", abc, lambda s: s.count(b'', 4)),
    ("count(b'', 2, 1)", abc, lambda s: s.count(b'', 2, 1)),
    ("count(b'aa')", b'aaaa', lambda s: s.count(b'aa')),
    ("count(b'aa', 1)", b'aaaa', lambda s: s.count(b'aa', 1)),
    ("count(97)", b'aaaa', lambda s: s.count(97)),
    ("count(97, 1, 3)", b'aaaa', lambda s: s.count(97, 1, 3)),
    ("count(b'a', 0, 2, 9)", b'aaaa', lambda s: s.count(b'a', 0, 2, 9)),
    ("count(1.0)", b'aaaa', lambda s: s.count(1.0)),
    ("count()", b'aaaa', lambda s: s.count()),
]
for label, data, call in cases:
    both(repr(data) + '.' + label, data, call)

affix_cases = [
    ("startswith((b'x', 1, b'a'))", abc, lambda s: s.startswith((b'x', 1, b'a'))),
    ("startswith(('a', b'b'))", abc, lambda s: s.startswith(('a', b'b'))),
    ("startswith(())", abc, lambda s: s.startswith(())),
    ("startswith(1)", abc, lambda s: s.startswith(1)),
    ("startswith('a')", abc, lambda s: s.startswith('a')),
    ("startswith([b'a'])", abc, lambda s: s.startswith([b'a'])),
    ("startswith()", abc, lambda s: s.startswith()),
    ("startswith(b'a', 0, 3, 4)", abc, lambda s: s.startswith(b'a', 0, 3, 4)),
    ("startswith(b'', 5)", abc, lambda s: s.startswith(b'', 5)),
    ("startswith(b'', 2, 1)", abc, lambda s: s.startswith(b'', 2, 1)),
    ("startswith(b'b', 1)", abc, lambda s: s.startswith(b'b', 1)),
    ("startswith(b'bc', 1, 2)", abc, lambda s: s.startswith(b'bc', 1, 2)),
    ("startswith(b'abcd')", abc, lambda s: s.startswith(b'abcd')),
    ("startswith(memoryview(b'ab'))", abc, lambda s: s.startswith(memoryview(b'ab'))),
    ("startswith(bytearray(b'ab'), None, None)", abc, lambda s: s.startswith(bytearray(b'ab'), None, None)),
    ("endswith(b'c', 0, 2)", abc, lambda s: s.endswith(b'c', 0, 2)),
    ("endswith(b'b', 0, 2)", abc, lambda s: s.endswith(b'b', 0, 2)),
    ("endswith(b'c', -1)", abc, lambda s: s.endswith(b'c', -1)),
    ("endswith((b'q', b'bc'))", abc, lambda s: s.endswith((b'q', b'bc'))),
    ("endswith(b'', 3)", abc, lambda s: s.endswith(b'', 3)),
    ("endswith(None)", abc, lambda s: s.endswith(None)),
    ("endswith()", abc, lambda s: s.endswith()),
]
for label, data, call in affix_cases:
    both(repr(data) + '.' + label, data, call)

# The unbound bytes methods read a bytearray like a bytes value.
print(outcome(lambda: (bytes.find(bytearray(b'xyz'), b'z'), bytes.count(bytearray(b'xyz'), b''),
                        bytes.endswith(bytearray(b'xyz'), b'yz'))))
print(outcome(lambda: bytes.find(memoryview(b'xyz'), b'z')))
print(outcome(lambda: b'abc'.find(b'a', start=1)))
