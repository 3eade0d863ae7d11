// Conditions of if, elif and while compiled as branches.
#pragma once

#include <cstdint>

#include "eval/compiled.h"

namespace eval {

// A condition compiled as a branch. `is`, `is not`, the comparisons, `in`,
// `not in`, `not` and `and`/`or` chains of them (a chained comparison is an
// `and` chain) are decided here without a bool value made and read back; any other
// expression is evaluated and its truth taken. Each operand's truth is
// asked once, as the language's jumps ask it: `if a and b:` asks a's
// __bool__ once, not once for the `and` and again for the `if`.
enum class Truth : uint8_t { False, True, Error };
struct CCond;
using CondFn = Truth (*)(const CCond*, Interp&, Frame&);
struct CCond {
  CondFn run;
};
inline Truth RunCond(const CCond* c, Interp& in, Frame& f) { return c->run(c, in, f); }

// The test of e compiled for a branch (an identity, a comparison, `not`,
// `and`/`or`, or any other expression's truth).
const CCond* CompileCond(ast::Arena& a, const ast::Expr* e);

}  // namespace eval
