# zlib: compress and decompress 50 MB (a 1 MB block of varied text, repeated
# beyond the 32 KiB window, so every block is compressed afresh).
import zlib

block = ''.join(f'row {i}: value {i * 7919 % 100003} total {i * 31337 % 999983}\n' for i in range(30000)).encode()[:1 << 20]
data = block * 50
packed = zlib.compress(data)
assert zlib.decompress(packed) == data
raw = zlib.compress(data, 1)
print(len(data), len(packed), len(raw))
