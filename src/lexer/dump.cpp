/*
 * Builds the whole listing in one pass over the tokens; an empty vector gives an empty string.
 */
#include "lexer/dump.h"

#include "token/quote.h"

namespace lexer {

std::string DumpTokens(const std::vector<token::Token>& toks) {
  std::string out;
  // A rough guess per token; longer text just makes the string grow.
  out.reserve(toks.size() * 24);
  for (const auto& t : toks) {
    std::string_view name = token::Name(t.type);
    out.append(std::to_string(t.line)).push_back(':');
    out.append(std::to_string(t.col)).push_back(' ');
    out.append(name);
    if (!t.literal.empty() && t.literal != name) out.append(" ").append(token::Quote(t.literal));
    out.push_back('\n');
  }
  return out;
}

}  // namespace lexer
