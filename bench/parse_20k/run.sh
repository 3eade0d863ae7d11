#!/usr/bin/env bash
# Lexer benchmark on a generated 20,000-line module: korvo's Tokenize
# in-process (and `korvo tokens` as a whole process when the driver is
# built) against CPython's tokenize module and compile().
# Usage: bench/parse_20k/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
F="$WORK/mod20k.py"
python3 bench/parse_20k/gen.py "$F" 20000
echo "file: $(wc -l <"$F") lines, $(wc -c <"$F") bytes"

cmake --build "$BUILD" --target korvo_lexer >/dev/null
g++ -std=gnu++20 -O2 -Isrc bench/parse_20k/lex_bench.cpp \
  "$BUILD/src/lexer/libkorvo_lexer.a" "$BUILD/src/token/libkorvo_token.a" "$BUILD/src/object/libkorvo_object.a" \
  -licui18n -licuuc -licudata -lgmp -o "$WORK/lex_bench"
"$WORK/lex_bench" "$F" 20

python3 - "$F" <<'PY'
import io, sys, time, tokenize
src = open(sys.argv[1]).read()
def best(fn, n):
    b = 1e9
    for _ in range(n):
        t = time.perf_counter(); fn(); b = min(b, time.perf_counter() - t)
    return b * 1000
n = sum(1 for _ in tokenize.generate_tokens(io.StringIO(src).readline))
print(f"CPython tokenize: {best(lambda: list(tokenize.generate_tokens(io.StringIO(src).readline)), 5):.2f} ms ({n} tokens, best of 5)")
print(f"CPython compile(): {best(lambda: compile(src, 'mod20k.py', 'exec'), 5):.2f} ms (best of 5)")
PY

if [ -x "$BUILD/bin/korvo" ]; then
  best=1e9
  for _ in 1 2 3 4 5; do
    t0=$(date +%s.%N); "$BUILD/bin/korvo" tokens "$F" >/dev/null; t1=$(date +%s.%N)
    best=$(python3 -c "print(min($best, ($t1-$t0)*1000))")
  done
  printf 'korvo tokens (whole process, listing to /dev/null): %.2f ms (best of 5)\n' "$best"
  best=1e9
  for _ in 1 2 3 4 5; do
    t0=$(date +%s.%N); python3 -m tokenize "$F" >/dev/null; t1=$(date +%s.%N)
    best=$(python3 -c "print(min($best, ($t1-$t0)*1000))")
  done
  printf 'python3 -m tokenize (whole process): %.2f ms (best of 5)\n' "$best"
fi
