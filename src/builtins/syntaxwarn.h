// The three syntax-warning callbacks of the front end: an invalid escape
// sequence, a number directly followed by a keyword, and return/break/
// continue leaving a finally block. Each issues a SyntaxWarning through the
// embedded `warnings` module, whose filters decide; when a filter turns the
// warning into an error, the callback answers with the SyntaxError text that
// stops tokenizing or checking. The evaluator installs them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "object/core/result.h"

namespace builtins {

// warnings.warn_explicit(message, SyntaxWarning, file, line) through the
// import and call hooks; true when that call failed. Nothing happens (false)
// when the hooks, the module, warn_explicit or SyntaxWarning are missing.
bool SyntaxWarn(std::string_view message, std::string_view file, int64_t line);

object::Status EscapeWarning(std::string_view escape, std::string_view source_name, int64_t line,
                             int64_t col, bool octal);
object::Status NumberWarning(std::string_view kind, std::string_view source_name, int64_t line,
                             int64_t col);
// The finally-exit warning, reported under the current source name.
std::optional<std::string> FinallyWarning(std::string_view message, int line);

}  // namespace builtins
