#!/usr/bin/env bash
# Parser benchmark on the generated 20,000-line module of bench/parse_20k:
# korvo's Tokenize + Parse in-process against CPython's ast.parse() and
# compile() of the same text.
# Usage: bench/parse_tree/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
F="$WORK/mod20k.py"
python3 bench/parse_20k/gen.py "$F" 20000
echo "file: $(wc -l <"$F") lines, $(wc -c <"$F") bytes"

cmake --build "$BUILD" --target korvo_parser >/dev/null
g++ -std=gnu++20 -O2 -Isrc bench/parse_tree/tree_bench.cpp \
  "$BUILD/src/parser/libkorvo_parser.a" "$BUILD/src/ast/libkorvo_ast.a" "$BUILD/src/lexer/libkorvo_lexer.a" \
  "$BUILD/src/token/libkorvo_token.a" "$BUILD/src/object/libkorvo_object.a" \
  -licui18n -licuuc -licudata -lgmp -o "$WORK/tree_bench"
"$WORK/tree_bench" "$F" 20

python3 - "$F" <<'PY'
import ast, sys, time
src = open(sys.argv[1]).read()
def best(fn, n):
    b = 1e9
    for _ in range(n):
        t = time.perf_counter(); fn(); b = min(b, time.perf_counter() - t)
    return b * 1000
print(f"CPython ast.parse(): {best(lambda: ast.parse(src), 5):.2f} ms (best of 5)")
print(f"CPython compile(): {best(lambda: compile(src, 'mod20k.py', 'exec'), 5):.2f} ms (best of 5)")
PY
