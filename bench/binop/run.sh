#!/usr/bin/env bash
# Micro-benchmark of the binary-operator paths (Google Benchmark), with the
# same operations timed in CPython for scale.
# Usage: bench/binop/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cmake --build "$BUILD" --target korvo_object >/dev/null
g++ -std=gnu++20 -O2 -Isrc bench/binop/binop_bench.cpp \
  "$BUILD/src/object/libkorvo_object.a" "$BUILD/src/token/libkorvo_token.a" \
  -licui18n -licuuc -licudata -lgmp -lbenchmark -lpthread -o "$WORK/binop_bench"
"$WORK/binop_bench" --benchmark_min_time=0.5
python3 - <<'PY'
import timeit
for name, stmt, setup in [
    ("int add", "a + b", "a = 12345; b = 1"),
    ("int <", "a < b", "a = 3; b = 4"),
    ("int //", "a // b", "a = 1000000007; b = 3"),
    ("float *", "a * b", "a = 1.0; b = 1.0000001"),
    ("float + int", "a + b", "a = 0.5; b = 1"),
    ("big int add", "a + b", "a = 2**63; b = 1"),
]:
    n = 5_000_000
    t = min(timeit.repeat(stmt, setup, number=n, repeat=3)) / n * 1e9
    print(f"CPython {name}: {t:.1f} ns")
PY
