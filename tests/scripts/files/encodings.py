# Text files read and write through the codecs open() is given.
import tempfile
import sys


def scratch(name):
    return tempfile.gettempdir() + '/korvo' + sys.executable.replace('/', '-') + '-enc-' + name


u = scratch('utf8.txt')
l = scratch('latin1.txt')
with open(u, 'w') as f:
    f.write('naïve café\n€\n')
with open(l, 'w', encoding='latin-1') as f:
    print(f.write('naïve café\n'))
print(open(u, 'rb').read())
print(open(l, 'rb').read())
print(repr(open(u).read()), repr(open(u, encoding='utf-8').read()))
print(repr(open(l, encoding='latin-1').read()), repr(open(l, encoding='ISO-8859-1').readline()))
print(repr(open(u, encoding='latin-1').read()))

# Decoding errors follow `errors`.
try:
    open(l).read()
except UnicodeDecodeError as e:
    print('UnicodeDecodeError:', e)
print(repr(open(l, errors='replace').read()), repr(open(l, errors='ignore').read()))

# read(n) counts characters in text mode.
with open(u) as f:
    print(repr(f.read(3)), repr(f.read(8)), repr(f.read(1)))

# Encoding errors.
with open(l, 'w', encoding='ascii') as f:
    try:
        f.write('é')
    except UnicodeEncodeError as e:
        print('UnicodeEncodeError')
    f.write('plain')
with open(l, 'w', encoding='ascii', errors='replace') as f:
    f.write('é!')
print(open(l, 'rb').read())

# UTF-16: one byte order mark at the start.
w = scratch('utf16.txt')
with open(w, 'w', encoding='utf-16') as f:
    f.write('ab\n')
    f.write('c€\n')
print(open(w, 'rb').read())
with open(w, encoding='utf-16') as f:
    print(f.readlines())
print(list(open(w, encoding='utf-16')))

for bad in ['bogus', 'utf-9']:
    try:
        open(u, encoding=bad)
    except LookupError as e:
        print('LookupError:', e)
try:
    open(u, 'rb', encoding='utf-8')
except ValueError as e:
    print('ValueError:', e)
try:
    open(u, encoding=8)
except TypeError as e:
    print('TypeError:', e)
# An unknown encoding does not truncate the file.
try:
    open(u, 'w', encoding='bogus')
except LookupError:
    pass
print(repr(open(u).read()))
