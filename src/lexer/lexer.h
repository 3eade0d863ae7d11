// The lexer: source text in, the complete token list (ending with EOF) or
// the first lexical error out.
//
// Everything one run needs travels in a Context: the source name and the two
// warning callbacks the evaluator installs. Nothing is process-wide, so two
// runs on different threads, or a nested run for an f-string field inside a
// run, never see each other's settings.
//
// Numbers are not converted here: INT, FLOAT and IMAG tokens carry the
// literal's text without underscores, and the parser turns it into a value
// with the helpers of literal_value.h (int64 when it fits, else the digits for
// a BigInt; floats correctly rounded). STRING and FSTRING bodies are UTF-8
// with escapes decoded; BYTES bodies are raw byte strings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "object/core/result.h"
#include "token/token.h"

namespace lexer {

// Called for an invalid escape sequence; `escape` is the backslash and what
// follows it, the position that of the backslash, `octal` set for an octal
// escape above 0o377. An error returned ends tokenizing with that error.
using EscapeWarnHook = std::function<object::Status(
    std::string_view escape, std::string_view source_name, int64_t line, int64_t col, bool octal)>;

// Called when a number is directly followed by a keyword ("1if"); `kind` is
// "decimal", "hexadecimal", "octal", "binary" or "imaginary".
using NumberWarnHook = std::function<object::Status(
    std::string_view kind, std::string_view source_name, int64_t line, int64_t col)>;

struct Context {
  std::string source_name = "<string>";
  EscapeWarnHook escape_warn;  // empty: invalid escapes pass silently
  NumberWarnHook number_warn;  // empty: "1if" passes silently
};

// Brackets may nest this deep; one more is a syntax error, which keeps the
// recursive-descent parser's stack bounded.
inline constexpr int64_t kMaxBracketDepth = 200;

object::Result<std::vector<token::Token>> Tokenize(std::string_view source, const Context& ctx = {});

}  // namespace lexer
