#!/usr/bin/env bash
# Time per solve of a 30-stage, 5-component distillation column by each of
# the column solvers. No outside implementation is installed to compare with,
# so the figures stand alone.
# Usage: bench/chem_column/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cmake --build "$BUILD" --target korvo_chem_columns >/dev/null
g++ -std=gnu++20 -O2 -Isrc bench/chem_column/column_bench.cpp \
  "$BUILD/src/chem/unitops/columns/libkorvo_chem_columns.a" \
  "$BUILD/src/chem/thermo/libkorvo_chem_thermo.a" -o "$WORK/column_bench"
"$WORK/column_bench"
