#!/usr/bin/env bash
# repr() of lists of a million ints, floats and ASCII strings: korvo's
# ReprErr in-process against CPython's repr() of the same lists.
# Usage: bench/repr_scalars/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cmake --build "$BUILD" --target korvo_object korvo_token >/dev/null
g++ -std=gnu++20 -O2 -Isrc bench/repr_scalars/repr_bench.cpp "$BUILD/src/object/libkorvo_object.a" "$BUILD/src/token/libkorvo_token.a" \
  -licui18n -licuuc -licudata -lgmp -o "$WORK/repr_bench"
"$WORK/repr_bench" 10
python3 - <<'PY'
import time
n = 1000000
cases = [("ints", [i * 7919 - 3000000 for i in range(n)]),
         ("floats", [i * 0.37 + 1e-3 for i in range(n)]),
         ("ascii strs", ["name_" + str(i) for i in range(n)])]
for what, l in cases:
    best = 1e9
    for _ in range(10):
        t = time.perf_counter(); s = repr(l); best = min(best, time.perf_counter() - t)
    print(f"CPython repr(list of 1e6 {what}): {best*1000:.1f} ms ({len(s)} chars, best of 10)")
PY
