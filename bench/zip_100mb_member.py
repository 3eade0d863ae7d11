# zipfile: one deflated member of 100 MB written to a file and read back.
import os
import zipfile

block = ''.join(f'<c r="A{i}"><v>{i * 7919 % 100003}</v></c>' for i in range(30000)).encode()[:1 << 20]
data = block * 100
path = '/tmp/korvo_bench_big_%d.zip' % os.getpid()
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/worksheets/sheet1.xml', data)
with zipfile.ZipFile(path) as z:
    back = z.read('xl/worksheets/sheet1.xml')
os.remove(path)
print(len(back), back == data)
