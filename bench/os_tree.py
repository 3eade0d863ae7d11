# os.listdir, os.scandir and os.walk over a tree of 100,000 files
# (100 folders of 1,000 empty files). The tree is made on the first run
# under /tmp/korvo_bench_os_tree and kept for later runs, so the timed runs
# read it only; remove that folder when done benchmarking.
import os

ROOT = "/tmp/korvo_bench_os_tree"
FOLDERS, FILES = 100, 1000

if not os.path.exists(ROOT + "/done"):
    os.makedirs(ROOT, exist_ok=True)
    for d in range(FOLDERS):
        sub = ROOT + "/sub%03d" % d
        os.makedirs(sub, exist_ok=True)
        for f in range(FILES):
            os.close(os.open(sub + "/f%04d.txt" % f, os.O_CREAT | os.O_WRONLY, 0o644))
    os.close(os.open(ROOT + "/done", os.O_CREAT | os.O_WRONLY, 0o644))

listed = 0
for rep in range(12):
    for d in sorted(os.listdir(ROOT)):
        if d.startswith("sub"):
            listed += len(os.listdir(ROOT + "/" + d))

scanned = 0
files = 0
for rep in range(6):
    for top in os.scandir(ROOT):
        if top.is_dir():
            for e in os.scandir(top.path):
                scanned += 1
                if e.name.endswith(".txt"):
                    files += 1

walked = 0
for rep in range(6):
    for dirpath, dirnames, filenames in os.walk(ROOT):
        walked += len(filenames)

print(listed, scanned, files, walked)
