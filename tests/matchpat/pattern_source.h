// Shared by the match-pattern tests: the pattern of `case TEXT:` parsed from
// source, kept alive with its program.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "ast/ast.h"
#include "parser/parser.h"

namespace matchpat_test {

struct ParsedPattern {
  ast::ProgramRef prog;
  const ast::Pattern* pat = nullptr;
};

inline ParsedPattern ParsePattern(std::string_view text) {
  std::string src = "match s:\n    case " + std::string(text) + ":\n        pass\n";
  auto prog = parser::ParseSource(src);
  if (prog.is_error()) {
    ADD_FAILURE() << text << ": " << prog.error().text();
    return {};
  }
  auto* m = ast::Dyn<ast::Match>(prog.value()->Body[0]);
  if (m == nullptr || m->Cases.size != 1) {
    ADD_FAILURE() << text << ": not one case";
    return {};
  }
  return {prog.value(), m->Cases[0].Pattern};
}

}  // namespace matchpat_test
