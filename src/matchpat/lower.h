// Match-pattern lowering: syntax-tree pattern -> MPat tree + value list.
//
// Purely structural: nothing is evaluated and no pattern is rejected here.
// The value list grows in a depth-first, left-to-right walk, which is the
// order in which the caller must evaluate it. Because the result depends on
// the syntax tree alone, a caller may lower each case once and reuse it; the
// values are still evaluated afresh on every execution.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ast/ast.h"
#include "matchpat/mpat.h"

namespace matchpat {

struct Lowered {
  std::shared_ptr<const MPat> pat;
  // The expressions the tree refers to by position. They point into the
  // syntax tree, which the caller keeps alive as long as it keeps this.
  std::vector<const ast::Expr*> vals;
};

Lowered Lower(const ast::Pattern* p);

// The names a pattern binds, depth first, in binding order; "_" and empty
// names are left out, duplicates are kept (one per alternative of an or).
std::vector<std::string_view> CaptureNames(const ast::Pattern* p);

}  // namespace matchpat
