# zipfile: write an archive of 10,000 small deflated members to a file, then
# read every member back.
import os
import zipfile

path = '/tmp/korvo_bench_zip_%d.zip' % os.getpid()
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
    for i in range(10000):
        z.writestr('xl/worksheets/sheet%d.xml' % i, '<row r="%d"><c>%d</c></row>' % (i, i * 7))
total = 0
with zipfile.ZipFile(path) as z:
    for name in z.namelist():
        total += len(z.read(name))
os.remove(path)
print(total)
