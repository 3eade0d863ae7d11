# Native objects whose methods live on their type refer to nothing of their
# own: the last reference dropped frees them at once, with no collection,
# so a loop that makes and drops large images keeps resident memory flat.
import hashlib
import hmac
import sqlite3
import weakref

import _imaging


def resident_mb():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * 4096 / 2**20


def freed_at_once(make):
    obj = make()
    ref = weakref.ref(obj)
    del obj
    return ref() is None


conn = sqlite3.connect(":memory:")
cases = [
    ("image", lambda: _imaging.new("RGB", (8, 8))),
    ("image copy", lambda: _imaging.new("RGB", (8, 8)).copy()),
    ("connection", lambda: sqlite3.connect(":memory:")),
    ("cursor", lambda: conn.cursor()),
    ("executed cursor", lambda: conn.execute("select 1")),
    ("hash", lambda: hashlib.sha256(b"x")),
    ("hash copy", lambda: hashlib.sha256(b"x").copy()),
    ("hmac", lambda: hmac.new(b"key", b"x", "sha256")),
]
for name, make in cases:
    print(name, freed_at_once(make))

# 48 images of 16 MiB each, every one dropped before the next: held until
# a collection they would come to 768 MiB.
start = resident_mb()
for _ in range(48):
    im = _imaging.new("RGBA", (2048, 2048), (1, 2, 3, 4))
    im.putpixel((0, 0), (5, 6, 7, 8))
    del im
print("resident growth below 160 MiB:", resident_mb() - start < 160)
