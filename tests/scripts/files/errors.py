# Failures of open() and of writing out.
import tempfile
import sys


def scratch(name):
    return tempfile.gettempdir() + '/korvo' + sys.executable.replace('/', '-') + '-err-' + name


p = scratch('there.txt')
open(p, 'w').close()
missing = scratch('missing.txt')

try:
    open(missing)
except FileNotFoundError as e:
    print(type(e).__name__, e.errno, e.strerror, e.filename == missing, e.args)
try:
    open(p, 'x')
except FileExistsError as e:
    print(type(e).__name__, e.errno, e.strerror)
try:
    open('/tmp')
except IsADirectoryError as e:
    print(type(e).__name__, e)
try:
    open('/tmp', 'w')
except IsADirectoryError as e:
    print(type(e).__name__, e)

for args in [(), (3.5,), (True,), (b'x',), (p, 1), (p, None)]:
    try:
        open(*args)
    except TypeError as e:
        print('TypeError:', e)
print(open(p, mode=1).mode, open(p, 'r', mode='w').mode)
for fd in [-1, 99999, 2 ** 40]:
    try:
        open(fd)
    except OSError as e:
        print(type(e).__name__, e)

# Write failures are reported by flush and close, not lost.
f = open('/dev/full', 'w')
print(f.write('data'))
try:
    f.flush()
except OSError as e:
    print('flush:', type(e).__name__, e.errno, e.strerror)
f = open('/dev/full', 'wb')
f.write(b'data')
try:
    f.close()
except OSError as e:
    print('close:', type(e).__name__, e.errno)
print(f.closed)
try:
    with open('/dev/full', 'w') as f:
        f.write('x')
except OSError as e:
    print('with:', e.errno)

# Reading a write-only file is refused by the system.
with open(p, 'w') as f:
    try:
        f.read()
    except OSError as e:
        print('read:', type(e).__name__, e.errno)

# tell() of a closed file.
f = open(p)
f.close()
try:
    f.tell()
except OSError as e:
    print('tell:', type(e).__name__, str(e).endswith('file already closed'))
