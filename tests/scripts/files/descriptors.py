# open() over descriptors: those os.open handed out (taken over from the
# os module), and what an opener returns.
import tempfile
import os
import sys

p = tempfile.gettempdir() + '/korvo' + sys.executable.replace('/', '-') + '-fd.txt'
fd = os.open(p, os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
f = open(fd, 'w')
print(f.name == p, f.mode, f.write('hi'))
f.close()
for again in [fd]:
    try:
        open(again)
    except OSError as e:
        print(type(e).__name__, e)
    try:
        os.close(again)
    except OSError as e:
        print(type(e).__name__, e)
fd = os.open(p, os.O_RDONLY)
print(open(fd, mode='rb').read())
print(open(p, opener=lambda path, flags: os.open(path, os.O_RDONLY)).read())
try:
    open(p, opener=lambda path, flags: 'x')
except TypeError as e:
    print('TypeError:', e)
