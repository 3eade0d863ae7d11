# Mode strings, the four file type names, representations and attributes.
import tempfile
import sys


def scratch(name):
    return tempfile.gettempdir() + '/korvo' + sys.executable.replace('/', '-') + '-modes-' + name


p = scratch('a.txt')
with open(p, 'w') as f:
    f.write('0123456789')

for mode in ['r', 'rb', 'w', 'wb', 'ab', 'r+b', 'a+', 'rt', '']:
    f = open(p, mode)
    print(repr(mode), type(f).__name__, f.mode, f.readable(), f.writable(), f.seekable(), f.closed)
    f.close()
    if 'w' in mode:
        with open(p, 'w') as g:
            g.write('0123456789')

# "rw": the last access letter wins, so this truncates.
open(p, 'rw').close()
print('after rw:', repr(open(p).read()))

for bad in ['rz', 'rw+q', 'U']:
    try:
        open(p, bad)
    except ValueError as e:
        print('ValueError:', e)

f = open(p, 'rb')
print(repr(f).replace(p, 'P'))
f.name = 'other'
print(repr(f))
try:
    f.mode = 'w'
except AttributeError as e:
    print('AttributeError:', e)
try:
    f.name = 5.5
except AttributeError as e:
    print('AttributeError:', e)
f.close()
print(f.closed)
f = open(p, 'w', encoding='latin-1')
print(repr(f).replace(p, 'P'))
f.close()
