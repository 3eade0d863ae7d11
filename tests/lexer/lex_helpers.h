// Shared by the lexer tests: tokenize and render compactly.
#pragma once

#include <ostream>
#include <string>

#include "lexer/dump.h"
#include "lexer/lexer.h"
#include "token/quote.h"

namespace lexer::testing {

// The token listing, or "error: <text>".
inline std::string Render(std::string_view src, const Context& ctx = {}) {
  auto r = Tokenize(src, ctx);
  if (r.is_error()) return "error: " + r.error().text();
  return DumpTokens(r.value());
}

// The error text, or "" when tokenizing succeeds.
inline std::string ErrorOf(std::string_view src, const Context& ctx = {}) {
  auto r = Tokenize(src, ctx);
  return r.is_error() ? r.error().text() : "";
}

// The first token (kind name and literal) of a source that tokenizes.
struct First {
  std::string kind;
  std::string literal;
  bool operator==(const First&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const First& f) {
    return os << f.kind << " " << token::Quote(f.literal);
  }
};
inline First FirstToken(std::string_view src, const Context& ctx = {}) {
  auto r = Tokenize(src, ctx);
  if (r.is_error()) return {"error", r.error().text()};
  const auto& t = r.value().front();
  return {std::string(token::Name(t.type)), t.literal};
}

}  // namespace lexer::testing
