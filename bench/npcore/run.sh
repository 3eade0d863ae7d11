#!/bin/sh
# The array core against Debian's numpy, same machine, one run: float64 add
# and multiply of 10^7 elements, sum, mean and std, a 10^7 float sort, a
# 1000 x 1000 matrix product; solve, inv, eigh and det of 500 x 500;
# 2000 x 2000 products in float64 and float32, 500 x 500 in float16, a
# k-quant weight file times 64 activation rows (numpy: its float32 product);
# 10^7 uniform and normal draws. Prints each time (best of 5), the ratio
# korvo / numpy and the load average at the start. Never run in CI. Both
# sides call the same BLAS: OPENBLAS_NUM_THREADS=1 compares them fairly
# on a loaded machine.
set -e
here=$(cd "$(dirname "$0")" && pwd)
korvo=${KORVO:-$here/../../build/bin/korvo}
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "numpy $(/usr/bin/python3 -c 'import numpy; print(numpy.__version__)'), $(nproc) processors"
k=$(mktemp) n=$(mktemp)
"$korvo" run "$here/korvo_side.py" > "$k"
/usr/bin/python3 "$here/numpy_side.py" > "$n"
printf '%-20s %10s %10s %7s\n' operation korvo numpy ratio
paste "$k" "$n" | awk -F'\t' '{ printf "%-20s %10.4f %10.4f %7.2f\n", $1, $2, $4, $2 / $4 }'
rm -f "$k" "$n"
