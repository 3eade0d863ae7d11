#!/bin/sh
# Linear algebra, matrix products by storage and random numbers against
# Debian's numpy, same machine, one run: solve, inv, eigh and det of
# 500 x 500, 2000 x 2000 products in float64 and float32, a half and a
# k-quant weight matrix times activations (numpy: the same product in
# float32 and float16), 10^7 uniform and normal draws. Prints each time
# (best of 3), the ratio korvo / numpy and the load average at the start.
# Never run in CI.
set -e
here=$(cd "$(dirname "$0")" && pwd)
korvo=${KORVO:-$here/../../build/bin/korvo}
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "numpy $(/usr/bin/python3 -c 'import numpy; print(numpy.__version__)'), $(nproc) processors"
k=$(mktemp) n=$(mktemp)
"$korvo" run "$here/korvo_side.py" > "$k"
/usr/bin/python3 "$here/numpy_side.py" > "$n"
printf '%-22s %10s %10s %7s\n' operation korvo numpy ratio
paste "$k" "$n" | awk -F'\t' '{ printf "%-22s %10.4f %10.4f %7.2f\n", $1, $2, $4, $2 / $4 }'
rm -f "$k" "$n"
