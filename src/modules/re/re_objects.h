// Pattern and Match objects of the re module.
//
// Both are instances of two process-wide classes, "re.Pattern" and
// "re.Match", whose methods and attributes live on the class (native
// methods that get the instance first, and read-only properties), so making
// a Match costs one instance and one native record, whatever the number of
// its methods. The native record (the instance's payload) holds the
// compiled program and, for a Match, the subject and the engine offsets of
// its groups; positions are turned into script positions when asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "modules/re/re_program.h"
#include "modules/re/re_subject.h"
#include "object/classes/class.h"
#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace builtins::re {

class PatternState final : public object::Obj {
 public:
  static constexpr object::Kind kKind = object::Kind::Native;
  PatternState() : Obj(kKind) {}
  std::string_view TypeName() const override { return "re.Pattern"; }
  void Traverse(object::Visitor& v) override {
    if (pattern.IsHeap()) v.Visit(pattern.obj());
  }

  std::shared_ptr<const Program> prog;
  object::Value pattern;  // the str, or the bytes of a bytes-like pattern
  bool isBytes = false;
};

class MatchState final : public object::Container {
 public:
  static constexpr object::Kind kKind = object::Kind::Native;
  MatchState() : Container(kKind) {}
  std::string_view TypeName() const override { return "re.Match"; }
  void Traverse(object::Visitor& v) override {
    if (pattern.IsHeap()) v.Visit(pattern.obj());
  }

  object::Value pattern;  // the Pattern instance
  std::shared_ptr<const Program> prog;
  std::shared_ptr<const Subject> subject;
  GroupOffsets offs;  // engine offsets, 2 * (groups + 1), -1 = no part
  int64_t pos = 0, endpos = 0;  // script positions of the search
};

// The record of kind T held by a payload, or null (both records share the
// core's Native kind). Both classes are final, so the exact type tells
// (one comparison where a dynamic_cast walked the class graph per call).
template <class T>
T* NativeState(const object::Value& payload) {
  if (!payload.Is(object::Kind::Native)) return nullptr;
  object::Obj* o = payload.obj();
  return typeid(*o) == typeid(T) ? static_cast<T*>(o) : nullptr;
}

object::Class* PatternClass();
object::Class* MatchClass();

// The Pattern's record, or null when v is not a Pattern.
PatternState* PatternOf(const object::Value& v);

object::Value NewPattern(std::shared_ptr<const Program> prog, object::Value pattern, bool isBytes);
// offs: engine offsets of groups 0..k (k may be below the group count; the
// rest count as taking no part).
object::Value NewMatch(const object::Value& pattern, std::shared_ptr<const Subject> subject, const GroupOffsets& offs,
                       int64_t pos, int64_t endpos);

// The language's re.error for a compile problem: message, pattern, pos,
// lineno, colno (a position of -1 gives none).
object::Error PatternError(const SyntaxProblem& problem, const object::Value& pattern);
// re.error with a message alone.
object::Error MatchingError(std::string_view msg);

// The operations behind the Pattern methods of the same names; args are in
// the method's positional order. Module functions call them too.
using PatternOp = object::Result<object::Value> (*)(const object::Value& self, PatternState& st, object::Args args);
object::Result<object::Value> OpSearch(const object::Value& self, PatternState& st, object::Args args);
object::Result<object::Value> OpMatch(const object::Value& self, PatternState& st, object::Args args);
object::Result<object::Value> OpFullmatch(const object::Value& self, PatternState& st, object::Args args);
object::Result<object::Value> OpFindall(const object::Value& self, PatternState& st, object::Args args);
object::Result<object::Value> OpFinditer(const object::Value& self, PatternState& st, object::Args args);
object::Result<object::Value> OpSub(const object::Value& self, PatternState& st, object::Args args);
object::Result<object::Value> OpSubn(const object::Value& self, PatternState& st, object::Args args);
object::Result<object::Value> OpSplit(const object::Value& self, PatternState& st, object::Args args);

// Expands a replacement template for one match (Match.expand and sub).
object::Result<object::Value> ExpandTemplate(const object::Value& tmpl, const MatchState& m);

// Keyword arguments placed among the positional ones by a parameter list:
// "TypeError: NAME() got an unexpected keyword argument 'K'" for a name not
// in the list.
object::Result<std::vector<object::Value>> MergeKeywords(std::string_view name,
                                                         const std::vector<std::string_view>& params,
                                                         object::Args args, object::Kwargs kwargs);
// The parameter list of a Pattern method (empty for other names).
const std::vector<std::string_view>& MethodParams(std::string_view method);

// An int that fits 64 bits, or a bool; the default for anything else.
int64_t OptInt(object::Args args, size_t i, int64_t dflt);

}  // namespace builtins::re
