# gzip: the member header, multi-member data and the error paths.
import gzip, zlib

def attempt(f, *args, **kw):
    try:
        return f(*args, **kw)
    except Exception as e:
        return f"{type(e).__name__}: {e}"

data = b'gzip me, gzip me again. ' * 50
for args, kw in [((), {}), ((9,), {}), ((1,), {}), ((5,), {'compresslevel': 9}),
                 ((9,), {'compresslevel': None}), ((), {'mtime': 12345}), ((True,), {})]:
    g = gzip.compress(data, *args, **kw)
    print(args, kw, g[:10].hex(), gzip.decompress(g) == data)

empty = gzip.compress(b'')
print(empty.hex(), gzip.decompress(empty))
# The trailer: CRC-32 and length of the input, little-endian.
g = gzip.compress(data)
print(int.from_bytes(g[-8:-4], 'little') == zlib.crc32(data), int.from_bytes(g[-4:], 'little'))

# Several members decompress to their contents joined.
print(gzip.decompress(gzip.compress(b'one ') + gzip.compress(b'two ') + gzip.compress(b'three')))

# A header with a file name, a comment, an extra field and a header CRC.
body = zlib._raw_compress(b'named member')
head = b'\x1f\x8b\x08' + bytes([4 | 8 | 16 | 2]) + b'\0\0\0\0\0\x03' + b'\x02\x00AB' + b'name.txt\0' + b'a comment\0'
head += (zlib.crc32(head) & 0xFFFF).to_bytes(2, 'little')
member = head + body + zlib.crc32(b'named member').to_bytes(4, 'little') + (12).to_bytes(4, 'little')
print(gzip.decompress(member))
bad_hcrc = member[:len(head) - 2] + b'\0\0' + member[len(head):]
print(attempt(gzip.decompress, bad_hcrc))

# Errors: not gzip at all, then damage after the first header.
for case in (b'', b'\x1f\x8b', zlib.compress(b'x'), b'plain text here', g[:5]):
    print(attempt(gzip.decompress, case))
for case in (g + b'junk', g[:-1], g[:-4] + b'\0\0\0\0', g[:30], g[:-8] + (0).to_bytes(4, 'little') + g[-4:]):
    print(attempt(gzip.decompress, case))
print(attempt(gzip.compress, 'text'), '|', attempt(gzip.decompress, None))
print(attempt(gzip.compress, b'x', 10), '|', attempt(gzip.compress, b'x', compresslevel=-7))
print(attempt(gzip.open, 'f.gz'), '|', attempt(gzip.GzipFile, 'f.gz'), '|', attempt(gzip.GzipFile, mode='r'))
print(gzip.GzipFile is gzip.open, gzip.decompress(bytearray(g)) == gzip.decompress(memoryview(g)) == data)
