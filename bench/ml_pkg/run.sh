#!/bin/sh
# The sklearn and statsmodels packages against Debian's on the same machine
# in one run: one script (workload.py), unchanged under both interpreters.
# Prints each step's time, the ratio korvo / Debian and the load average at
# the start. Never run in CI. Both sides call the same OpenBLAS, one thread
# each unless OPENBLAS_NUM_THREADS says otherwise: its spinning worker
# threads dominate on a machine shared with builds.
set -e
export OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-1}
here=$(cd "$(dirname "$0")" && pwd)
korvo=${KORVO:-$here/../../build/bin/korvo}
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$(/usr/bin/python3 -c 'import sklearn, statsmodels; print("sklearn", sklearn.__version__, "statsmodels", statsmodels.__version__)'), $(nproc) processors"
k=$(mktemp) n=$(mktemp)
printf '%-18s %10s %10s %9s\n' step korvo debian ratio
"$korvo" run "$here/workload.py" > "$k"
/usr/bin/python3 "$here/workload.py" > "$n"
paste "$k" "$n" | awk -F'\t' '{ printf "%-18s %10.6f %10.6f %9.4g\n", $1, $2, $4, $2 / $4 }'
rm -f "$k" "$n"
