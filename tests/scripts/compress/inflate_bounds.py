# Raw inflation up to a bound (an archive member's declared size): the
# output is the data, or its first `bound` bytes, whatever the bound, the
# data's ratio or its size.
import zlib

texts = [
    ("empty", b""),
    ("short", b"<c r=\"A1\"><v>1</v></c>"),
    ("sheet", b"".join(b'<row r="%d"><c r="A%d"><f>A%d+1</f></c></row>' % (i, i, i - 1) for i in range(2, 20000))),
    ("zeros", bytes(3 << 20)),
    ("noise", bytes((i * 7919 + (i >> 3) * 104729) & 255 for i in range(70000))),
]
for name, data in texts:
    raw = zlib._raw_compress(data)
    n = len(data)
    for bound in (n, n + 1, n - 1, n // 2, 1, 0, n * 3 + 100, len(raw) * 1032 + 64, len(raw) * 1032 + 65, 1 << 40, -1):
        if bound < 0 and bound != -1:
            continue
        out = zlib._raw_decompress(raw, bound)
        want = data if bound == -1 else data[:bound]
        print(name, n, bound == n, bound - n, len(out), out == want)
    try:
        zlib._raw_decompress(raw[:len(raw) // 2], n)
        print(name, "cut: no error")
    except ValueError as e:
        print(name, "cut:", e)
