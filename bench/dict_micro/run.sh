#!/usr/bin/env bash
# Dict micro-benchmark: korvo's Dict in-process (Google Benchmark) against
# the same operations on CPython's dict, 10^6 int and str keys each.
# Usage: bench/dict_micro/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

cmake --build "$BUILD" --target korvo_object >/dev/null
g++ -std=gnu++20 -O2 -Isrc bench/dict_micro/dict_bench.cpp \
  "$BUILD/src/object/libkorvo_object.a" "$BUILD/src/token/libkorvo_token.a" \
  -lbenchmark -lpthread -licui18n -licuuc -licudata -lgmp -o "$WORK/dict_bench"
echo "== fresh memory every iteration (glibc defaults: big blocks are mmap'd and returned) =="
"$WORK/dict_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_filter='.*' 2>&1 | grep -E "Benchmark|_median"
echo "== memory kept by malloc between iterations (steady state) =="
MALLOC_MMAP_THRESHOLD_=4294967296 MALLOC_TRIM_THRESHOLD_=4294967296 MALLOC_TOP_PAD_=536870912 \
  "$WORK/dict_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  --benchmark_min_time=2 2>&1 | grep -E "Benchmark|_median"

python3 - <<'PY'
import time
N = 1_000_000
def best(fn, setup=lambda: None, n=3):
    b = 1e9
    for _ in range(n):
        arg = setup()
        t = time.perf_counter(); fn(arg); b = min(b, time.perf_counter() - t)
    return b * 1000
ints = [i * 7919 for i in range(N)]
strs = ["key" + str(i) for i in range(N)]
probes = ["key" + str(i) for i in range(N)]
for p in probes: hash(p)  # CPython caches str hashes too
def insert(keys):
    def run(_):
        d = {}
        for k in keys: d[k] = k
    return run
def lookup(keys, probes):
    d = {k: k for k in keys}
    def run(_):
        for k in probes: k in d
    return run
def delete(keys):
    def run(d):
        for k in keys: del d[k]
    return run, (lambda: {k: k for k in keys})
print("CPython dict, best of 3 (ms per 10^6 operations, loop overhead included):")
print(f"  int insert {best(insert(ints)):.1f}")
print(f"  int lookup {best(lookup(ints, ints)):.1f}")
run, setup = delete(ints); print(f"  int delete {best(run, setup):.1f}")
print(f"  str insert {best(insert(strs)):.1f}")
print(f"  str lookup same objects {best(lookup(strs, strs)):.1f}")
print(f"  str lookup equal texts {best(lookup(strs, probes)):.1f}")
run, setup = delete(strs); print(f"  str delete {best(run, setup):.1f}")
PY
