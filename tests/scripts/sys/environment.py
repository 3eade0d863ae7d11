# The environment a script sees, end to end: files in two encodings, a
# read-then-write "r+" file, sys facts, standard error and the builtins
# module.
import tempfile
import builtins
import sys

base = tempfile.gettempdir() + '/korvo' + sys.executable.replace('/', '-') + '-env-'
with open(base + 'utf8.txt', 'w') as f:
    f.write('Grüße\n')
with open(base + 'latin1.txt', 'w', encoding='latin-1') as f:
    f.write('Grüße\n')
print(open(base + 'utf8.txt').read(), end='')
print(open(base + 'latin1.txt', encoding='latin-1').read(), end='')
print(open(base + 'utf8.txt', 'rb').read(), open(base + 'latin1.txt', 'rb').read())
try:
    open(base + 'latin1.txt').read()
except UnicodeDecodeError as e:
    print('UnicodeDecodeError:', e)

with open(base + 'ten.bin', 'wb') as f:
    f.write(b'0123456789')
with open(base + 'ten.bin', 'r+b') as f:
    f.read(3)
    f.write(b'XY')
print(open(base + 'ten.bin', 'rb').read()[3:5])

print(sys.argv, sys.version_info, sys.platform, sys.maxsize)
sys.stderr.write('written to standard error\n')
builtins.greeting = 'hello from builtins'
exec('print(greeting)', {})
