// Function values: what `def` and `lambda` create.
//
// The record holds the signature, the body (syntax-tree statements owned by
// the evaluator's tree; the object layer sits below the syntax tree, so it
// keeps them as an opaque shared handle), the defining Env, the owner class
// and the attribute storage. Most functions never get attributes, and those
// that do rarely ask for __dict__, so attributes start in a light map and
// move once, on the first request for __dict__, into a Dict that from then
// on is the only store.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "object/namespaces/env.h"
#include "object/core/value.h"

namespace object {

class Function final : public Container {
 public:
  static constexpr Kind kKind = Kind::Function;
  explicit Function(std::string name) : Container(kKind), name(std::move(name)) {}
  std::string_view TypeName() const override { return "function"; }
  void Traverse(Visitor& v) override;
  void Clear() override;

  // "<function f>": no address and no qualified name.
  std::string Repr() const { return "<function " + name + ">"; }

  // Whether parameter i has a default (defaults[i] is not Unbound).
  bool HasDefault(size_t i) const { return i < defaults.size() && !defaults[i].IsUnbound(); }
  // Counts the last parameters that have a default into defaultsRun: every
  // change of params or defaults calls it.
  void NoteDefaults();

  // Attribute storage: the __dict__ once it exists, else the light map.
  // The pointer is invalid once the attributes change.
  const Value* GetAttrLocal(std::string_view attr) const;
  void SetAttrLocal(std::string_view attr, Value v);
  // __dict__, created on first use from the light map's entries.
  Value AttrDict();

  // Values computed once per function for attribute reads.
  const Value* InternedAttr(std::string_view attr) const;
  void SetInternedAttr(std::string_view attr, Value v);

  // The body's local names, computed once by the evaluator.
  const std::vector<std::string>* Locals() const { return localsDone ? &locals : nullptr; }
  void ScanLocals(std::vector<std::string> names) {
    locals = std::move(names);
    localsDone = true;
  }

  std::string name;
  // Positional-only, then ordinary, then keyword-only. The names belong to
  // the definition's code record, which body keeps alive; a lambda made per
  // formula copies none of them.
  std::span<const std::string> params;
  std::vector<Value> defaults;      // aligned with params; Unbound where there is none
  // How many of the last parameters have a default (NoteDefaults): a call
  // of fewer positionals binds the rest from them without a look at each.
  // Zero, as made, sends every call short of parameters the long way.
  uint32_t defaultsRun = 0;
  std::string varArg;               // "*args" name, empty for none
  std::string kwArg;                // "**kwargs" name, empty for none
  int64_t posOnly = 0;
  int64_t kwOnly = 0;
  bool isGen = false;
  bool isAsync = false;
  int64_t firstLine = 0;
  std::string doc;
  std::shared_ptr<const void> body;  // the evaluator's statement list
  Ref<Env> env;
  Value owner;   // the Class whose body defined the function, or None
  std::unique_ptr<NameMap> attrs;
  Value attrsD;  // the __dict__ (a Dict) once asked for, else None
  // Both made on first use: most functions never have either, and an empty
  // map still costs its set-up and tear-down on every record.
  std::unique_ptr<NameMap> interned;
  std::unique_ptr<std::unordered_map<std::string, std::string, NameHash, NameEq>> annots;
  Ref<Env> walrusEnv;

 private:
  std::vector<std::string> locals;
  bool localsDone = false;
};

inline Ref<Function> NewFunction(std::string name) { return New<Function>(std::move(name)); }

}  // namespace object
