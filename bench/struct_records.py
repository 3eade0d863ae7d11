# struct.pack and struct.unpack of 10^6 little-endian records (the zip
# header formats: H and I codes), through the module functions.
import struct

total = 0
for i in range(1000000):
    rec = struct.pack("<HIH", i & 0xFFFF, i, 7)
    a, b, c = struct.unpack("<HIH", rec)
    total += a + b + c
print(total)
