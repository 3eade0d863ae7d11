// The readable token listing of `korvo tokens` and the golden token tests:
// one token a line, "LINE:COL KIND" and, when the text is not empty and not
// just the kind's own name (keywords, operators), the text quoted with %q.
#pragma once

#include <string>
#include <vector>

#include "token/token.h"

namespace lexer {

std::string DumpTokens(const std::vector<token::Token>& toks);

}  // namespace lexer
