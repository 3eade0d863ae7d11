# Directory entries answer is_dir/is_file with or without following links
# (tree removal asks without, so a link to a folder is removed as a link,
# never walked into), and shutil.rmtree removes a real tree.
import os, shutil, tempfile

for e in sorted(os.scandir('links_fixture'), key=lambda e: e.name):
    print(e.name, e.is_dir(), e.is_dir(follow_symlinks=False), e.is_file(), e.is_file(follow_symlinks=False),
          e.is_symlink())
try:
    next(iter(os.scandir('links_fixture'))).is_dir(follow=False)
except TypeError as e:
    print('TypeError')

root = tempfile.mkdtemp()
os.makedirs(os.path.join(root, 'tree', 'sub', 'deeper'))
for name in ['tree/a.txt', 'tree/sub/b.txt', 'tree/sub/deeper/c.txt']:
    with open(os.path.join(root, name), 'w') as f:
        f.write(name)
shutil.rmtree(os.path.join(root, 'tree'))
print(os.listdir(root))
shutil.rmtree(root)
print(os.path.exists(root))
