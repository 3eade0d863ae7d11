#!/bin/sh
# The array core against Debian's numpy, same machine, one run: float64 add
# and multiply of 10^7 elements, sum, mean and std, a 10^7 float sort and a
# 1000 x 1000 matrix product. Prints each time (best of 5), the ratio
# korvo / numpy and the load average at the start. Never run in CI.
set -e
here=$(cd "$(dirname "$0")" && pwd)
korvo=${KORVO:-$here/../../build/bin/korvo}
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "numpy $(/usr/bin/python3 -c 'import numpy; print(numpy.__version__)'), $(nproc) processors"
k=$(mktemp) n=$(mktemp)
"$korvo" run "$here/korvo_side.py" > "$k"
/usr/bin/python3 "$here/numpy_side.py" > "$n"
printf '%-16s %10s %10s %7s\n' operation korvo numpy ratio
paste "$k" "$n" | awk -F'\t' '{ printf "%-16s %10.4f %10.4f %7.2f\n", $1, $2, $4, $2 / $4 }'
rm -f "$k" "$n"
