#!/usr/bin/env bash
# Compiler benchmark on the generated 20,000-line module of bench/parse_20k:
# korvo's Tokenize + Parse + Compile in-process (no listing) against
# CPython's compile() of the same text.
# Usage: bench/compile_20k/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
PY="${PYTHON:-$(python3 -c 'import sys; print(sys.executable)')}"
F="$WORK/mod20k.py"
"$PY" bench/parse_20k/gen.py "$F" 20000
echo "file: $(wc -l <"$F") lines, $(wc -c <"$F") bytes; CPython: $PY"

cmake --build "$BUILD" --target korvo_compile korvo_parser >/dev/null
L="$BUILD/src"
g++ -std=gnu++20 -O2 -Isrc bench/compile_20k/compile_bench.cpp \
  "$L/compile/libkorvo_compile.a" "$L/code/libkorvo_code.a" "$L/scope/libkorvo_scope.a" \
  "$L/matchpat/libkorvo_matchpat.a" "$L/parser/libkorvo_parser.a" "$L/ast/libkorvo_ast.a" \
  "$L/lexer/libkorvo_lexer.a" "$L/token/libkorvo_token.a" "$L/object/libkorvo_object.a" \
  -licui18n -licuuc -licudata -lgmp -o "$WORK/compile_bench"
"$WORK/compile_bench" "$F" 20

"$PY" - "$F" <<'PY'
import sys, time
src = open(sys.argv[1]).read()
def best(fn, n):
    b = 1e9
    for _ in range(n):
        t = time.perf_counter(); fn(); b = min(b, time.perf_counter() - t)
    return b * 1000
print(f"CPython compile(): {best(lambda: compile(src, 'mod20k.py', 'exec'), 5):.2f} ms (best of 5)")
PY
