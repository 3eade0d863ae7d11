# Writing 10^6 short lines to a text file, three times.
PATH = '/tmp/korvo-bench-write-lines.txt'
for _ in range(3):
    with open(PATH, 'w') as f:
        for i in range(1000000):
            f.write('line ' + str(i) + '\n')
print(open(PATH).readline())
