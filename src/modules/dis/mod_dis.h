// The disassembler's view of a function: the evaluator keeps a function's
// definition in its own records, so it installs this hook to show the
// statement list (or a lambda's expression) to the _dis module.
#pragma once

#include <memory>

#include "ast/ast.h"
#include "object/core/hook.h"
#include "object/functions/function.h"

namespace builtins {

struct FunctionSource {
  const ast::Stmts* body = nullptr;        // a def's statements
  const ast::Expr* lambdaBody = nullptr;   // or a lambda's expression
  std::shared_ptr<const void> keep;        // keeps the tree alive while in use
};

object::Hook<FunctionSource(const object::Function&)>& FunctionSourceHook();

}  // namespace builtins
