# A file object dropped without close() gives its descriptor back, and
# what it wrote reaches the file. Descriptors are numbered lowest-free
# first, so a released one is handed out again.
import tempfile
import os
import sys

p = tempfile.gettempdir() + '/korvo' + sys.executable.replace('/', '-') + '-dropped.txt'
open(p, 'w').close()
fd = os.open(p, os.O_RDONLY)
os.close(fd)

f = open(p, 'w')
f.write('written, never closed')
del f
again = os.open(p, os.O_RDONLY)
print('released on drop:', again == fd)
os.close(again)
print(open(p).read())


def writer():
    g = open(p, 'a')
    g.write(' +local')


writer()
again = os.open(p, os.O_RDONLY)
print('released at function end:', again == fd)
os.close(again)
print(open(p).read())
for i in range(2000):
    open(p).read()
again = os.open(p, os.O_RDONLY)
print('after a loop:', again == fd)
