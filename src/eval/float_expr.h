// Float arithmetic of one expression in doubles.
//
// An expression of + - * / and unary minus whose leaves are locals, float
// literals and fields of locals (`b1.x - b2.x`, `dx * dx + dy * dy`) is
// also compiled into a small tree that computes in doubles: no Result, no
// Value per intermediate, no reference counts. `math.sqrt(...)` of such an
// expression is one more step, taken when the name and the attribute
// site's caches still give the math module's own sqrt. It answers only
// when every leaf is a float, no divisor is zero and no square root is of
// a negative; otherwise the caller runs the expression's ordinary handler
// from the start.
//
// That restart is sound because the float form reads its leaves without
// any effect a script could see: a slot, a literal, and an instance field
// through the site's field cache (never a property, __getattr__ or a dict
// look-up), and a module-level name and a module's attribute through
// their caches; the first read that is anything else stops it. Each operation
// is the IEEE operation CPython's float does, in the same order, so the
// results are bit-identical; the cases where CPython raises (division by
// zero) are left to the ordinary path, which raises them.
//
// A site whose leaves are seldom all floats (an int sum, a str chain)
// stops trying after a run of misses, so such code pays one test.
#pragma once

#include <cstdint>

#include "ast/arena.h"
#include "ast/ast.h"
#include "token/token.h"

namespace eval {

class Interp;
struct Frame;
struct FloatStep;

// The expression as postfix steps over a small stack of doubles (a tree of
// handlers cost as much per node as the ordinary path it replaces).
struct FloatExpr {
  const FloatStep* steps;   // ends with a step of op End
  int32_t line;             // the last leaf name's line, marked as its read would
  mutable uint32_t misses;  // consecutive misses; past a bound the site stops trying
  // An augmented field store's target (CompileFloatAug): the local holding
  // the object, the field's site and the operator; steps are the value's.
  const ast::Attribute* store;
  int32_t storeSlot;
  uint8_t storeOp;
};

// The float form of a BinOp (null when some leaf or operator has none).
const FloatExpr* CompileFloatExpr(ast::Arena& a, const ast::BinOp* b);
// The float form of `target op= value` read as `target op value`, for a
// target that is a field of a local (null when there is none).
const FloatExpr* CompileFloatAug(ast::Arena& a, const ast::Attribute* target, token::Type op,
                                 const ast::Expr* value);

// The double the expression gives, when every leaf is a float; false (and
// nothing done) otherwise.
bool RunFloatExpr(const FloatExpr* x, Interp& in, Frame& f, double& out);
// Runs a CompileFloatAug form and stores its result in the field; false
// (and nothing done) when a leaf is not a float or the site's cache does
// not answer the store.
bool RunFloatAug(const FloatExpr* x, Interp& in, Frame& f);

}  // namespace eval
