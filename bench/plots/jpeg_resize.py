# A 4,000 x 3,000 photograph decoded, halved and written back as JPEG.
# Runs unchanged under korvo and CPython with Debian's Pillow; the picture
# is named by the environment variable PHOTO. Prints "step<TAB>best seconds".
import os
import sys
import tempfile

from PIL import Image
from timing import best

src = os.environ["PHOTO"]
out = os.path.join(tempfile.mkdtemp(), "half.jpg")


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
