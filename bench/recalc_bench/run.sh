#!/usr/bin/env bash
# Recalculation benchmark under the CPython harness.
# Usage: bench/recalc_bench/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
cmake --build "$BUILD" --target sarnet_app_document >/dev/null
python3 bench/recalc_bench/recalc_bench.py "$BUILD/src/mcp/app/sarnet_app.krf"
python3 bench/recalc_bench/large_ranges.py "$BUILD/src/mcp/app/sarnet_app.krf"
