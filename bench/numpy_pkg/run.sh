#!/bin/sh
# The numpy package against Debian's numpy on the same machine in one run:
# a script of everyday numpy code (workload.py), one of the heavy kernels
# (kernels.py) and one of mid-sized elementwise work repeated (midsize.py),
# each unchanged under both interpreters.
# Prints each step's best time, the ratio korvo / numpy and the load average
# at the start. Never run in CI.
set -e
here=$(cd "$(dirname "$0")" && pwd)
korvo=${KORVO:-$here/../../build/bin/korvo}
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "numpy $(/usr/bin/python3 -c 'import numpy; print(numpy.__version__)'), $(nproc) processors"
k=$(mktemp) n=$(mktemp)
cd "$here"  # both scripts import timing.py from here
printf '%-18s %10s %10s %7s\n' step korvo numpy ratio
for script in workload.py kernels.py midsize.py; do
  "$korvo" run "$script" > "$k"
  /usr/bin/python3 "$script" > "$n"
  paste "$k" "$n" | awk -F'\t' '{ printf "%-18s %10.4f %10.4f %7.2f\n", $1, $2, $4, $2 / $4 }'
done
rm -f "$k" "$n"
