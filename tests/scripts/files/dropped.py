# A file object dropped without close() gives its descriptor back, and
# what it wrote reaches the file.
import sys

p = '/tmp/korvo' + sys.executable.replace('/', '-') + '-dropped.txt'
for i in range(25000):
    f = open(p, 'w')
    f.write(str(i))
print(open(p).read())
for i in range(25000):
    open(p).read()
print('no descriptor leaked')


def writer():
    g = open(p, 'a')
    g.write('+local')


writer()
print(open(p).read())
