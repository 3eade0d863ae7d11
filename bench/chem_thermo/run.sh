#!/usr/bin/env bash
# Throughput of the thermodynamics engine (PT flashes, a phase envelope).
# No outside implementation is installed to compare with, so the figures
# stand alone.
# Usage: bench/chem_thermo/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cmake --build "$BUILD" --target korvo_chem_thermo >/dev/null
g++ -std=gnu++20 -O2 -Isrc bench/chem_thermo/thermo_bench.cpp \
  "$BUILD/src/chem/thermo/libkorvo_chem_thermo.a" -o "$WORK/thermo_bench"
"$WORK/thermo_bench"
