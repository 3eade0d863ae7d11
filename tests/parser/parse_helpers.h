// Shared by the parser tests: parse source text and print the tree, or the
// error text when it does not parse.
#pragma once

#include <string>
#include <string_view>

#include "ast/ast.h"
#include "parser/parser.h"

namespace parser_test {

inline std::string Tree(std::string_view src) {
  auto prog = parser::ParseSource(src);
  if (prog.is_error()) return prog.error().text();
  return ast::Dump(*prog.value());
}

// The S-expression of a one-expression source (plus any warning lines).
inline std::string Expr(std::string_view src) {
  std::string t = Tree(src);
  const std::string prefix = "ExprStmt @1 ";
  if (t.rfind(prefix, 0) == 0) t = t.substr(prefix.size());
  if (!t.empty() && t.back() == '\n') t.pop_back();
  return t;
}

}  // namespace parser_test
