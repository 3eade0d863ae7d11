// Child visits over the syntax tree, shared by the scope walks.
//
// ForEachChildExpr calls fn on every direct sub-expression of an expression
// (lambda defaults included, lambda bodies and comprehension clauses too:
// callers that must not enter a nested scope check the kind first).
#pragma once

#include <functional>

#include "ast/ast.h"

namespace scope {

void ForEachChildExpr(const ast::Expr* e, const std::function<void(const ast::Expr*)>& fn);

}  // namespace scope
