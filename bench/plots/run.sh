#!/bin/sh
# The plot rasteriser and the image codecs against Debian's matplotlib and
# Pillow on the same machine in one run: line_plot.py (a 10^6-point line
# plot to PNG) and jpeg_resize.py (a 4,000 x 3,000 JPEG decoded, resized,
# encoded), each unchanged under both interpreters. Prints each step's best
# time, the ratio korvo / CPython and the load average at the start. Never
# run in CI.
set -e
here=$(cd "$(dirname "$0")" && pwd)
korvo=${KORVO:-$here/../../build/bin/korvo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "matplotlib $(/usr/bin/python3 -c 'import matplotlib; print(matplotlib.__version__)'), Pillow $(/usr/bin/python3 -c 'import PIL; print(PIL.__version__)'), $(nproc) processors"
# The photograph: smooth gradients under noise, as a camera's JPEG.
/usr/bin/python3 - "$work/photo.jpg" <<'PY'
import sys, random
from PIL import Image, ImageFilter
random.seed(7)
w, h = 4000, 3000
base = Image.linear_gradient("L").resize((w, h))
noise = Image.effect_noise((w, h), 40)
Image.merge("RGB", (base, noise, base.transpose(Image.FLIP_LEFT_RIGHT))).save(sys.argv[1], quality=90)
PY
cd "$here"  # both scripts import timing.py from here
printf '%-18s %10s %10s %9s\n' step korvo cpython ratio
for script in line_plot.py jpeg_resize.py; do
  PHOTO="$work/photo.jpg" "$korvo" run "$here/$script" > "$work/k"
  PHOTO="$work/photo.jpg" /usr/bin/python3 "$here/$script" > "$work/c"
  paste "$work/k" "$work/c" | awk -F'\t' '{ printf "%-18s %10.6f %10.6f %9.4g\n", $1, $2, $4, $2 / $4 }'
done
