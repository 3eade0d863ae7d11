#!/usr/bin/env bash
# Resident size over repeated script runs that build cyclic garbage in one
# process: korvo's script engine (the server's way of running script) with
# its own collections, then with a full collection after every run, against
# CPython exec()-ing the same text into one namespace.
# Usage: bench/engine_cycles/run.sh [BUILD_DIR] [CALLS]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
CALLS="${2:-100000}"
PY="${PYTHON:-/root/.pyenv/versions/3.11.7/bin/python3}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

source bench/engine_driver.sh
build_engine_driver "$BUILD" bench/engine_cycles/engine_cycles.cpp "$WORK/engine_cycles"

echo "== korvo engine, its own collections =="
"$WORK/engine_cycles" "$CALLS"
echo "== korvo engine, a full collection after every run =="
"$WORK/engine_cycles" "$CALLS" collect
echo "== CPython 3.11, exec() into one namespace =="
"$PY" - "$CALLS" <<'PY'
import re, sys, time
src = open("bench/engine_cycles/engine_cycles.cpp").read()
text = src[src.index('R"(') + 3:src.index(')";')]
calls = int(sys.argv[1])
ns = {}
def rss():
    for line in open("/proc/self/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024
t0 = time.perf_counter()
for i in range(1, calls + 1):
    exec(text, ns)  # compiled each time, as the engine parses each run
    if i in (1, calls // 10, calls // 2, calls):
        print("%d runs: %.1f MiB" % (i, rss()))
print("%.1f us per run" % ((time.perf_counter() - t0) * 1e6 / calls))
PY
