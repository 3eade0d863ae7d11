// Pattern matching at run time over a lowered MPat tree.
//
// The caller (the `match` statement) evaluates a case's value list and hands
// it here with the subject and a MatchHost, through which the matcher binds
// captures, reads attributes and asks built-in type objects about instances.
// Bindings are made the moment each sub-pattern succeeds and are never
// undone, so a failed case or alternative may leave captures behind.
//
// Errors end matching at once: look-up errors of mapping keys, errors from
// sub-patterns and the class-pattern TypeErrors. A value pattern whose
// comparison raises and a class pattern whose attribute read fails simply do
// not match.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "ast/ast.h"
#include "matchpat/lower.h"
#include "matchpat/mpat.h"
#include "object/core/result.h"
#include "object/text/str.h"
#include "object/core/value.h"

namespace matchpat {

using object::Result;
using object::Value;

// What the matcher needs from the interpreter.
class MatchHost {
 public:
  // Stores a capture in the namespace the statement runs in.
  virtual void Bind(std::string_view name, const Value& v) = 0;
  // The attribute read protocol; any error makes the class pattern fail.
  // `name` is interned.
  virtual Result<Value> GetAttr(const Value& obj, const object::Ref<object::Str>& name) = 0;
  // The answer of a built-in type object (a Builtin) to an instance check.
  virtual bool MatchInstance(const Value& type_object, const Value& v) = 0;
  // Evaluates one expression of a value list in the statement's scope; used
  // only by MatchCase.
  virtual Result<Value> Eval(const ast::Expr* e) = 0;

 protected:
  ~MatchHost() = default;
};

// Evaluates all of the case's values in order, then matches. The first
// evaluation error ends it before anything is matched.
Result<bool> MatchCase(const Lowered& lowered, const Value& subject, MatchHost& host);

// Matches one node against the subject with an evaluated value list.
Result<bool> MatchPat(const MPat& p, const Value& subject, std::span<const Value> vals,
                      MatchHost& host);

// Whether `value` is an instance of `cls` for class patterns: a class along
// its bases, a tuple of alternatives, or a built-in type object's own answer.
// Fails only for tuples nested too deep.
Result<bool> IsInstance(const Value& value, const Value& cls, MatchHost& host);

// The `__match_args__` names of a class: a tuple of str along the MRO; false
// for built-in type objects, a missing attribute or any other shape.
bool MatchArgsOf(const Value& cls, std::vector<object::Ref<object::Str>>& names);

}  // namespace matchpat
