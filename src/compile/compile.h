// The bytecode compiler: a parsed program in, the module's code object out,
// with every function, lambda, class body and comprehension as a nested
// code object. It reads the same syntax tree the evaluator runs and never
// changes it. Its only caller is the disassembler; nothing executes the
// result.
#pragma once

#include <memory>
#include <string_view>

#include "ast/ast.h"
#include "code/code.h"
#include "object/core/result.h"

namespace compile {

object::Result<std::unique_ptr<code::Code>> Compile(const ast::Program& program);

// The first code object nested in c (depth first, in constant order) named
// name; c's own name is not compared. Null when there is none.
const code::Code* FindCode(const code::Code& c, std::string_view name);

}  // namespace compile
