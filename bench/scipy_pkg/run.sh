#!/bin/sh
# The scipy package against Debian's scipy on the same machine in one run:
# one analysis script (workflow.py, or the one named as the argument),
# unchanged under both interpreters.
# Prints each step's best time, the ratio korvo / scipy and the load average
# at the start. Never run in CI.
set -e
here=$(cd "$(dirname "$0")" && pwd)
korvo=${KORVO:-$here/../../build/bin/korvo}
script=$here/${1:-workflow.py}
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "scipy $(/usr/bin/python3 -c 'import scipy; print(scipy.__version__)'), $(nproc) processors"
k=$(mktemp) n=$(mktemp)
printf '%-18s %10s %10s %9s\n' step korvo scipy ratio
"$korvo" run "$script" > "$k"
/usr/bin/python3 "$script" > "$n"
paste "$k" "$n" | awk -F'\t' '{ printf "%-18s %10.6f %10.6f %9.4g\n", $1, $2, $4, $2 / $4 }'
rm -f "$k" "$n"
