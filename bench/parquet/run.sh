#!/usr/bin/env bash
# Parquet write and read of 10^7 rows x 5 columns: _parquet (through
# `korvo run`) beside single-threaded DuckDB on the same machine.
# Usage: bench/parquet/run.sh [ROWS]   (after scripts/setup and a build)
set -euo pipefail
cd "$(dirname "$0")/../.."
n="${1:-10000000}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
PARQUET_PATH="$dir/ours.parquet" PARQUET_ROWS="$n" build/bin/korvo run bench/parquet/korvo_side.py
node bench/parquet/duckdb_side.mjs "$dir/duck.parquet" "$dir/ours.parquet" "$n"
ls -l "$dir"/*.parquet | awk '{print $5, $9}'
