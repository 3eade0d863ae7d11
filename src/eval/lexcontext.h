// The lexer settings of every text the evaluator tokenizes: syntax warnings
// go to the builtins' callbacks (which do nothing until an interpreter has
// bound its hooks) under the current source name.
#pragma once

#include "builtins/codeexec.h"
#include "builtins/syntaxwarn.h"
#include "lexer/lexer.h"

namespace eval {

inline lexer::Context WarningLexContext() {
  lexer::Context ctx;
  ctx.source_name = builtins::LexSourceName();
  ctx.escape_warn = builtins::EscapeWarning;
  ctx.number_warn = builtins::NumberWarning;
  return ctx;
}

}  // namespace eval
