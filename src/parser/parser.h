// The parser: a token list in, a syntax tree (ast::Program) or the first
// syntax error out.
//
// A hand-written recursive descent with one token of look-ahead. While it
// parses it lowers with, async for, imports, decorators, chained assignment,
// assert, f-strings and except* into ordinary statements (see ast.h for how
// lowered code names builtins and temporaries). Errors are "SyntaxError: ...
// (line N)" texts; warnings are collected in Program::Warnings.
//
// Input is untrusted (files, macros, exec): recursion and tree height are
// bounded, so no input can exhaust the C++ stack here or in later walks.
#pragma once

#include <string_view>
#include <vector>

#include "ast/ast.h"
#include "object/core/result.h"
#include "token/token.h"

namespace parser {

object::Result<ast::ProgramRef> Parse(const std::vector<token::Token>& tokens);

// Tokenizes and parses source text in one step.
object::Result<ast::ProgramRef> ParseSource(std::string_view source);

}  // namespace parser
