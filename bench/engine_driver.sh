# Sourced by bench drivers written in C++ over the script engine: builds
# the core libraries and links SRC into OUT.
# Usage: build_engine_driver BUILD_DIR SRC OUT
build_engine_driver() {
  local build="$1" src="$2" out="$3"
  cmake --build "$build" --target korvo_script korvo_modules korvo_methods korvo_stdlib korvo_modpath korvo_net >/dev/null
  local B="$build/src"
  g++ -std=gnu++20 -O2 -Isrc "$src" \
    "$B/script/libkorvo_script.a" "$B/eval/libkorvo_eval.a" "$B/modpath/libkorvo_modpath.a" \
    "$B/stdlib/libkorvo_stdlib.a" \
    -Wl,--start-group "$B/modules/libkorvo_modules.a" "$B"/modules/*/libkorvo_module_*.a \
    "$B/builtins/libkorvo_builtins.a" -Wl,--end-group "$B/compile/libkorvo_compile.a" \
    "$B/scope/libkorvo_scope.a" "$B/code/libkorvo_code.a" "$B/matchpat/libkorvo_matchpat.a" \
    -Wl,--whole-archive "$B/methods/libkorvo_methods.a" -Wl,--no-whole-archive \
    "$B/parser/libkorvo_parser.a" "$B/ast/libkorvo_ast.a" "$B/lexer/libkorvo_lexer.a" \
    "$B/object/libkorvo_object.a" "$B/token/libkorvo_token.a" "$B/net/libkorvo_net.a" \
    -lboost_context -lz -lbz2 -lcrypto -lpcre2-8 -lgumbo -lsqlite3 -lgmp -licui18n -licuuc -licudata \
    -lcurl -lre2 -ldl -lpthread -o "$out"
}
