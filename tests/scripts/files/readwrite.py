# Reading, writing and positions; r+ writes where tell() says.
import tempfile
import sys


def scratch(name):
    return tempfile.gettempdir() + '/korvo' + sys.executable.replace('/', '-') + '-rw-' + name


p = scratch('lines.txt')
with open(p, 'w') as f:
    print(f.write('first\n'), f.write('é\n'), f.write('last'))
    f.writelines(['a', 'b\n'])
    print(f.tell())

with open(p) as f:
    print(repr(f.readline()), f.tell())
    print(f.readlines())
    print(repr(f.readline()), repr(f.read()))

print([line for line in open(p)])

with open(p) as f:
    print(repr(f.read(0)), repr(f.read(7)), repr(f.read(1)), f.tell())
    print(f.seek(0), repr(f.read(3)), f.seek(2, 1), repr(f.read(2)), f.seek(-3, 2), repr(f.read()))
    print(repr(f.read(1000000000)))

with open(p, 'rb') as f:
    print(f.read(8), f.read(-1))
    f.seek(0)
    print(f.read(None))

# A file opened "r+" and read, then written: the write lands at the
# logical position, not after the read-ahead.
q = scratch('ten.bin')
with open(q, 'wb') as f:
    f.write(b'0123456789')
with open(q, 'r+b') as f:
    print(f.read(3), f.tell())
    print(f.write(b'XY'), f.tell())
    print(f.read(2))
print(open(q, 'rb').read())
with open(q, 'r+') as f:
    f.readline()
    f.write('!')
print(open(q, 'rb').read())

# Appending, and w+ reading back what it wrote.
with open(q, 'a') as f:
    f.write('+tail')
with open(q, 'w+') as f:
    f.write('abc')
    f.seek(0)
    print(repr(f.read()))

# Type checks of write and writelines.
with open(q, 'w') as f:
    for v in [b'x', 5]:
        try:
            f.write(v)
        except TypeError as e:
            print('TypeError:', e)
    try:
        f.writelines(['ok', 1])
    except TypeError as e:
        print('TypeError:', e)
    try:
        f.write()
    except TypeError as e:
        print('TypeError:', e)
print(repr(open(q).read()))
with open(q, 'wb') as f:
    print(f.write(bytearray(b'ab')), f.write(memoryview(b'cd')))
    try:
        f.write('s')
    except TypeError as e:
        print('TypeError:', e)
print(open(q, 'rb').read())

# A closed file.
f = open(q)
f.close()
f.close()
for name in ['read', 'readline', 'readlines', 'seek']:
    try:
        getattr(f, name)()
    except ValueError as e:
        print(name, 'ValueError:', e)
try:
    next(iter(f))
except ValueError as e:
    print('next ValueError:', e)
print(f.flush(), f.writelines([]), f.closed)

# Writes are buffered: print(flush=True) and close() make them visible.
f = open(q, 'w')
print('a', file=f, flush=True)
print(repr(open(q).read()))
print('b', file=f)
f.close()
print(repr(open(q).read()))
