# f.read() of a 50 MB binary file, repeated. The file is made once and
# kept in /tmp.
import os

PATH = '/tmp/korvo-bench-binary-50mb.bin'
SIZE = 50 * 1000 * 1000
if not os.path.exists(PATH) or os.path.getsize(PATH) != SIZE:
    with open(PATH, 'wb') as f:
        f.write(bytes(range(256)) * (SIZE // 256) + bytes(SIZE % 256))

total = 0
for _ in range(40):
    with open(PATH, 'rb') as f:
        total += len(f.read())
print(total)
