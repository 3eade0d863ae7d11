# A 4,000 x 3,000 photograph decoded, halved and written back as JPEG.
# Runs unchanged under korvo and CPython with Debian's Pillow; the picture
# comes as the first argument. Prints "step<TAB>best seconds".
import os
import sys
import tempfile
import time

from PIL import Image

src = sys.argv[1]
out = os.path.join(tempfile.mkdtemp(), "half.jpg")


def best(f, reps=3):
    times = []
    for _ in range(reps):
        t = time.perf_counter()
        f()
        times.append(time.perf_counter() - t)
    return min(times)


def decode():
    im = Image.open(src)
    im.getpixel((0, 0))  # the pixels, not just the header
    return im


im = decode()
half = im.resize((2000, 1500), Image.BILINEAR)


def pipeline():
    small = Image.open(src).resize((2000, 1500), Image.BILINEAR)
    small.save(out)


for name, f in (("jpeg_decode", decode), ("resize_half", lambda: im.resize((2000, 1500), Image.BILINEAR)),
                ("jpeg_encode", lambda: half.save(out)), ("whole_pipeline", pipeline)):
    print("%s\t%.6f" % (name, best(f)))
    sys.stdout.flush()
