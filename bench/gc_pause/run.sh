#!/usr/bin/env bash
# Single collections timed with 10^6 live containers: korvo (each
# generation asked for explicitly, see pause_bench.cpp) and CPython 3.11's
# gc.collect of each generation on the same heap and churn.
# Usage: bench/gc_pause/run.sh [BUILD_DIR] [BATCHES]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
BATCHES="${2:-1000}"
PY="${PYTHON:-/root/.pyenv/versions/3.11.7/bin/python3}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

source bench/engine_driver.sh
build_engine_driver "$BUILD" bench/gc_pause/pause_bench.cpp "$WORK/pause_bench"

echo "== korvo =="
"$WORK/pause_bench" "$BATCHES"
echo "== CPython 3.11 =="
"$PY" - "$BATCHES" <<'PY'
import gc, sys, time
gc.disable()
src = open("bench/gc_pause/pause_bench.cpp").read()
exec(src[src.index('R"(') + 3:src.index(')";')])  # the heap and churn() of the korvo run
times = {0: [], 1: [], 2: []}
def timed(g):
    t = time.perf_counter()
    gc.collect(g)
    times[g].append((time.perf_counter() - t) * 1e3)
timed(2)
for b in range(1, int(sys.argv[1]) + 1):
    churn(350)
    timed(2 if b % 100 == 0 else 1 if b % 10 == 0 else 0)
for g, name in ((0, "young"), (1, "middle"), (2, "full")):
    t = sorted(times[g])
    print("%-6s %4d collections: wall median %7.2f ms, max %7.2f ms" % (name, len(t), t[len(t) // 2], t[-1]))
PY
