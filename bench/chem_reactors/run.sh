#!/usr/bin/env bash
# Solve times of the three reactors (conversion, stirred tank, equilibrium),
# isothermal and adiabatic. No outside implementation is installed to compare
# with, so the figures stand alone.
# Usage: bench/chem_reactors/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
cmake --build "$BUILD" --target korvo_chem_unitops >/dev/null
g++ -std=gnu++20 -O2 -Isrc bench/chem_reactors/reactor_bench.cpp \
  "$BUILD/src/chem/unitops/libkorvo_chem_unitops.a" "$BUILD/src/chem/thermo/libkorvo_chem_thermo.a" \
  -o "$WORK/reactor_bench"
"$WORK/reactor_bench"
