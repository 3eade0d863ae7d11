#!/bin/sh
# The pandas module against Debian's pandas on the same machine in one run:
# a script of everyday pandas code (workload.py), unchanged under both
# interpreters. Prints each step's best time, the ratio korvo / pandas and
# the load average at the start. Never run in CI.
# Usage: run.sh [ROWS]
set -e
here=$(cd "$(dirname "$0")" && pwd)
korvo=${KORVO:-$here/../../build/bin/korvo}
rows=${1:-1000000}
cd "$here"  # no pandas of the working folder shadows the real one
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "pandas $(/usr/bin/python3 -c 'import pandas; print(pandas.__version__)'), $(nproc) processors, $rows rows"
k=$(mktemp) n=$(mktemp)
PANDAS_BENCH_ROWS=$rows "$korvo" run "$here/workload.py" > "$k"
PANDAS_BENCH_ROWS=$rows /usr/bin/python3 "$here/workload.py" > "$n"
printf '%-16s %10s %10s %8s\n' step korvo pandas ratio
paste "$k" "$n" | awk -F'\t' '{ printf "%-16s %10.4f %10.4f %8.2f\n", $1, $2, $4, $2 / $4 }'
rm -f "$k" "$n"
