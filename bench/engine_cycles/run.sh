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

cmake --build "$BUILD" --target korvo_script korvo_methods korvo_stdlib korvo_modpath korvo_net >/dev/null
B="$BUILD/src"
g++ -std=gnu++20 -O2 -Isrc bench/engine_cycles/engine_cycles.cpp \
  "$B/script/libkorvo_script.a" "$B/eval/libkorvo_eval.a" "$B/modpath/libkorvo_modpath.a" \
  "$B/stdlib/libkorvo_stdlib.a" "$B/builtins/libkorvo_builtins.a" "$B/compile/libkorvo_compile.a" \
  "$B/scope/libkorvo_scope.a" "$B/code/libkorvo_code.a" "$B/matchpat/libkorvo_matchpat.a" \
  -Wl,--whole-archive "$B/methods/libkorvo_methods.a" -Wl,--no-whole-archive \
  "$B/parser/libkorvo_parser.a" "$B/ast/libkorvo_ast.a" "$B/lexer/libkorvo_lexer.a" \
  "$B/object/libkorvo_object.a" "$B/token/libkorvo_token.a" "$B/net/libkorvo_net.a" \
  -lboost_context -lz -lbz2 -lcrypto -lpcre2-8 -lgumbo -lsqlite3 -lgmp -licui18n -licuuc -licudata \
  -lcurl -lre2 -ldl -lpthread -o "$WORK/engine_cycles"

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
