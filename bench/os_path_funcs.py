# os.path.join, splitext and normpath, 10^6 calls each.
import os.path

join = os.path.join
splitext = os.path.splitext
normpath = os.path.normpath

n = 0
for i in range(1000000):
    p = join("/srv/data", "sheets", "book.xlsx")
    root, ext = splitext(p)
    q = normpath("a//b/./c/../d/")
    n += len(p) + len(ext) + len(q)
print(n)
