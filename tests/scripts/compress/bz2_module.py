# bz2: the encoder's exact small streams, levels, round trips and errors.
import bz2, _bz2

def attempt(f, *args, **kw):
    try:
        r = f(*args, **kw)
        return r if len(r) < 40 else ('bytes', len(r))
    except Exception as e:
        return f"{type(e).__name__}: {e}"

print(bz2.compress(b'a').hex(' '))
print(bz2.compress(b'').hex(' '))
for level in (None, 9, 12, 2 ** 70, 3.5, 0, -3, -5, True, False, 1, 5):
    print(level, _bz2.compress(b'x', level)[:4])
print(_bz2.compress(b'x')[:4], bz2.compress(b'x', 4)[:4])

# Round trips: runs around the run-length limits, every byte value,
# periodic and repetitive blocks.
cases = [b'a', b'aaa', b'aaaa', b'a' * 255, b'a' * 256, b'a' * 1000, b'banana', b'abab',
         bytes(range(256)), bytes(range(256)) * 40, b'abcd' * 5000, b'hello, world\n' * 3000,
         bytes(i * 7 % 251 for i in range(20000)), bytearray(b'mutable'), memoryview(b'viewed bytes')]
for d in cases:
    c = bz2.compress(d)
    print(len(d), len(c), bz2.decompress(c) == bytes(d))

# Level 1 blocks hold 74,990 input bytes: one more starts a second block.
for n in (74990, 74991, 200000):
    d = bytes(i * 13 % 256 for i in range(n))
    print(n, bz2.decompress(bz2.compress(d, 1)) == d)
# Runs of four that grow by a fifth byte must still fit the block limit.
quads = b''.join(bytes([i % 250]) * 4 for i in range(60000))
print(bz2.decompress(bz2.compress(quads, 2)) == quads)

# Streams one after another decompress to their contents joined.
print(bz2.decompress(bz2.compress(b'first ') + bz2.compress(b'second')))

good = bz2.compress(b'some data to damage' * 10)
for bad in (b'', b'BZh9', b'not bzip2 at all', good[:-3], good + b'\0', good[:20] + b'\xff' + good[21:],
            good.replace(b'BZh9', b'BZh0', 1)):
    print(attempt(bz2.decompress, bad))
print(attempt(bz2.compress, 'text'), '|', attempt(_bz2.compress), '|', attempt(bz2.decompress, None))
print(attempt(_bz2.compress, data=b'x'), '|', attempt(bz2.open, 'f.bz2'), '|', attempt(bz2.BZ2File, 'f', 'rb'))
