# Reading a 50 MB text file line by line (three passes). The file is made
# once and kept in /tmp.
import os

PATH = '/tmp/korvo-bench-lines-50mb.txt'
LINE = 'the quick brown fox jumps over the lazy dog 01234\n'  # 50 bytes
SIZE = 50 * 1000 * 1000
if not os.path.exists(PATH) or os.path.getsize(PATH) != SIZE:
    with open(PATH, 'w') as f:
        f.write(LINE * (SIZE // len(LINE)))

total = 0
count = 0
for _ in range(3):
    with open(PATH) as f:
        for line in f:
            count += 1
            total += len(line)
print(count, total)
