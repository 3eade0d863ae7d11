# zlib: checksums, round trips, framing and the error paths.
import zlib

def attempt(f, *args):
    try:
        r = f(*args)
        return r if not isinstance(r, bytes) or len(r) < 40 else ('bytes', len(r))
    except Exception as e:
        return f"{type(e).__name__}: {e}"

# Checksums: empty data, known values, continuation and the start values.
print(zlib.crc32(b''), zlib.adler32(b''))
print(zlib.crc32(b'hello'), zlib.adler32(b'hello'))
print(zlib.crc32(b'world', zlib.crc32(b'hello ')) == zlib.crc32(b'hello world'))
print(zlib.adler32(b'world', zlib.adler32(b'hello ')) == zlib.adler32(b'hello world'))
print(zlib.crc32(b'a', -1), zlib.crc32(b'a', 0xFFFFFFFF))
print(zlib.adler32(b'', 0x12345678), zlib.adler32(b'', 0xFFF1FFF1), zlib.adler32(b'x', None) == zlib.adler32(b'x'))
print(zlib.crc32(bytearray(b'abc')) == zlib.crc32(memoryview(b'abc')) == zlib.crc32(b'abc'))
print(zlib.adler32(bytes(range(256)) * 100))

# Round trips at every level; the header names the level class.
data = b'The quick brown fox jumps over the lazy dog. ' * 200
for level in (-1, 0, 1, 2, 5, 6, 7, 9, True, None, 3.5):
    c = zlib.compress(data, level)
    print(level, c[:2].hex(), zlib.decompress(c) == data)
print(zlib.decompress(zlib.compress(b'')) == b'', zlib.compress(b'').hex())
print(zlib.decompress(zlib.compress(data), 15, 16384) == data)
raw = zlib._raw_compress(data)
print(zlib._raw_decompress(raw) == data, zlib._raw_decompress(raw, 10), len(zlib._raw_decompress(raw, 0)))
print(zlib._raw_decompress(zlib._raw_compress(b'', 0)))

# Trailing bytes after the stream are ignored; damage is an error.
c = zlib.compress(data)
print(zlib.decompress(c + b'junk') == data)
bad = c[:-1] + bytes([c[-1] ^ 1])
for case in (bad, c[:-5], c[:10], b'', b'xyz', raw, zlib._raw_compress(b'x') + b'\0' * 8):
    print(attempt(zlib.decompress, case))
print(attempt(zlib._raw_decompress, raw[:20]))
print(attempt(zlib._raw_decompress, b'\xff\xff\xff'))

# Bad arguments.
for f in (zlib.compress, zlib.decompress, zlib._raw_compress, zlib._raw_decompress, zlib.crc32, zlib.adler32):
    print(attempt(f, 'text'), '|', attempt(f))
for level in (10, -2, 99):
    print(attempt(zlib.compress, b'x', level))
    print(attempt(zlib._raw_compress, b'x', level))
try:
    zlib.compress(b'x', level=1)
except TypeError as e:
    print(e)
try:
    zlib.compress(b'x', 12)
except zlib.error as e:
    print('zlib.error caught:', e)
print(zlib.DEFLATED, zlib.MAX_WBITS, zlib.Z_BEST_COMPRESSION, zlib.Z_DEFAULT_COMPRESSION)
