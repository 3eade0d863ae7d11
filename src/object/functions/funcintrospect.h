// Function introspection: the facts that inspect-style code reads.
//
// A Function does not keep __code__, __defaults__ and the like in that form;
// FuncInfo derives them afresh on every request, so a __code__ read after
// the keyword defaults changed shows the change, while a CodeObject read
// earlier keeps its own snapshot. __defaults__ and __kwdefaults__ are the
// facts that can be written back (SetPosDefaults, SetKwDefaults).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "object/namespaces/annotations.h"
#include "object/namespaces/env.h"
#include "object/functions/function.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

struct FuncInfo {
  std::string name;
  std::vector<std::string> params;  // positional (the first posOnly of them), then keyword-only
  std::string varArg, kwArg;        // empty for none
  int64_t posOnly = 0, kwOnly = 0;
  std::vector<Value> posDefaults;   // of the positional parameters that have one, in order
  std::vector<std::pair<std::string, Value>> kwDefaults;  // in parameter order
  AnnotTexts annots;
  std::string module;               // empty when unknown
  std::vector<std::string> locals;  // params, then varArg and kwArg when present
  Ref<Env> globals;                 // the defining module's namespace, or null
  bool isGen = false, isAsync = false;
  int64_t firstLine = 0;
};

// The value of __code__: a snapshot of the record taken at the read.
class CodeObject final : public Container {
 public:
  static constexpr Kind kKind = Kind::Code;
  explicit CodeObject(FuncInfo info) : Container(kKind), info(std::move(info)) {}
  std::string_view TypeName() const override { return "code"; }
  void Traverse(Visitor& v) override;
  std::string Repr() const { return "<code object " + info.name + ">"; }

  const FuncInfo info;
};

FuncInfo FuncInfoOf(const Function& fn);

// The __name__ of the module that defined fn: the first "__name__" found
// from its module namespace outwards, when that is a str; else empty.
std::string FuncModuleName(const Function& fn);

// Whether `fn` was defined in a sealed namespace (Env::sealed) or in one
// nested in it; while user code runs, also whether it was defined in a
// module namespace not made for user code (Env::forUserCode).
bool DefinedInSealed(const Function& fn);

// defaults (parallel to params) with the keyword-only entries replaced from
// d: a Dict or None (None removes every keyword-only default).
std::vector<Value> ApplyKwDefaults(std::span<const std::string> params, int64_t kwOnly,
                                   std::vector<Value> defaults, const Value& d);
// Writing __kwdefaults__ (a dict or None) and __defaults__ (a tuple or
// None); later calls bind from what was written.
Status SetKwDefaults(Function& fn, const Value& d);
Status SetPosDefaults(Function& fn, const Value& d);

// __code__, __globals__, __module__, __defaults__, __kwdefaults__ and
// __annotations__ of a function; nullopt for any other name. Only
// __annotations__ can fail (an annotation that does not evaluate).
Result<std::optional<Value>> funcIntrospectAttr(const Function& fn, std::string_view name);

// The co_ attributes of a code object; nullopt for any other name.
std::optional<Value> getCodeAttr(const CodeObject& c, std::string_view name);

}  // namespace object
