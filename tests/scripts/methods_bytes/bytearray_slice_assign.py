# Slice assignment into a bytearray: plain and extended slices, every kind
# of right-hand side, and CPython's errors (a failed assignment changes
# nothing).
cases = [
    (slice(1, 3), b"XYZ"),
    (slice(None, None, 2), b"123"),
    (slice(None, None, 2), b"12"),
    (slice(1, 2), [65, 66]),
    (slice(2, 2), bytearray(b"qq")),
    (slice(0, 0), memoryview(b"mv")),
    (slice(None, None, -1), b"fedcba"),
    (slice(None, None, -2), b"zyx"),
    (slice(5, 1), b"ZZ"),
    (slice(-2, None), b""),
    (slice(-100, 100), b"all"),
    (slice(1, 4), (x for x in (104, 105))),
    (slice(1, 4), range(97, 100)),
    (slice(0, 1), True),
    (slice(0, 1), "str"),
    (slice(0, 1), 3),
    (slice(0, 1), [256]),
    (slice(0, 1), [-1]),
    (slice(0, 1), [1, "x"]),
    (slice(0, 1), [2 ** 70]),
    (slice(None, None, 2), 5),
    (slice(0, 2), None),
    (slice(None, None, 0), b"a"),
    (slice(0, 1), 1.5),
    (slice(0, 1), object()),
]
for key, value in cases:
    b = bytearray(b"abcdef")
    try:
        b[key] = value
        print(key, b)
    except (TypeError, ValueError) as e:
        print(key, type(e).__name__ + ":", e, b)

b = bytearray(b"abc")
b[:] = b
b[1:] = b
print(b)
b[0:1] = b"long"
print(b)


class Index:
    def __index__(self):
        return 120


b = bytearray(b"ab")
b[0:0] = [Index()]
print(b)
