# The archive and randomness modules on real files: a zip written to disk
# and read back, extractall of a hostile archive kept inside its target,
# gzip and bz2 files, and the shapes of random identifiers.
import bz2, gzip, os, re, secrets, shutil, tempfile, uuid, zipfile

root = tempfile.mkdtemp()
try:
    src = os.path.join(root, 'notes.txt')
    with open(src, 'w') as f:
        f.write('line one\nline two\n' * 100)
    path = os.path.join(root, 'book.zip')
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        z.write(src, 'docs/notes.txt')
        z.writestr('data/numbers.csv', '1,2,3\n4,5,6\n')
        z.writestr('empty/', '')
    with zipfile.ZipFile(path) as z:
        print(z.namelist())
        print([(i.filename, i.file_size, i.compress_type) for i in z.infolist()])
        print(z.read('data/numbers.csv'), z.read('docs/notes.txt')[:17])
    with zipfile.ZipFile(path, 'a') as z:
        z.writestr('added.txt', b'more')
    with zipfile.ZipFile(path) as z:
        print(z.namelist(), zipfile.is_zipfile(path), zipfile.is_zipfile(src))

    # Names that climb out of the target or are absolute stay inside it.
    hostile = os.path.join(root, 'hostile.zip')
    with zipfile.ZipFile(hostile, 'w') as z:
        for name in ['../escape.txt', '/abs.txt', 'a/../../up.txt', 'ok/x.txt', './dot.txt']:
            z.writestr(name, name)
    target = os.path.join(root, 'out')
    with zipfile.ZipFile(hostile) as z:
        z.extractall(target)
    found = []
    for dirpath, dirs, files in os.walk(root):
        for name in files:
            found.append(os.path.relpath(os.path.join(dirpath, name), root))
    print(sorted(found))

    gz = os.path.join(root, 'a.gz')
    with open(gz, 'wb') as f:
        f.write(gzip.compress(b'gzip on disk\n' * 3))
    with open(gz, 'rb') as f:
        print(gzip.decompress(f.read()))
    bz = os.path.join(root, 'a.bz2')
    with open(bz, 'wb') as f:
        f.write(bz2.compress(b'bz2 on disk\n' * 3))
    with open(bz, 'rb') as f:
        print(bz2.decompress(f.read()))
finally:
    shutil.rmtree(root)
print(os.path.exists(root))

u = uuid.uuid4()
print(re.fullmatch(r'[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}', str(u)) is not None,
      u.version, u.variant, uuid.uuid4() != u)
print(len(secrets.token_hex(16)), re.fullmatch('[0-9a-f]+', secrets.token_hex()) is not None,
      len(secrets.token_bytes(5)), len(secrets.token_urlsafe(16)), 0 <= secrets.randbelow(10) < 10)
