// Builtin functions and built-in type objects as values.
//
// A Builtin carries nothing but its name ("len", "int", "dict.fromkeys");
// calls look the name up in the builtin tables. All Builtins of one name
// behave as one object (equal, identical, equally hashed), so the record is
// canonical: BuiltinValue hands out one process-wide record per name, which
// also makes evaluating a builtin's name allocation-free.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "object/core/value.h"

namespace object {

class Builtin final : public Obj {
 public:
  static constexpr Kind kKind = Kind::Builtin;
  explicit Builtin(std::string name) : Obj(kKind), name(std::move(name)) {}
  std::string_view TypeName() const override { return "builtin_function_or_method"; }

  // "builtin:" + name: the key of identity and hashing.
  std::string IdentityKey() const { return "builtin:" + name; }
  // The built-in type this object stands for as a class base: its name when
  // subclassable or "module", else empty.
  std::string_view BuiltinBaseName() const;

  const std::string name;
};

// The canonical Builtin of a name.
Value BuiltinValue(std::string_view name);

// type(v) as a value: an instance's class, a class's metaclass (the Builtin
// "type" when it has none), a builtin's "type" or
// "builtin_function_or_method", else the canonical Builtin named by
// TypeName(v), found without a name look-up for the everyday values.
Value TypeObject(const Value& v);
// TypeObject's record of a value that is no instance, class or Builtin,
// borrowed: the canonical records live for the process.
Obj* KindTypeRecord(const Value& v);

// Whether a Builtin of this name is a built-in type object (shown as
// "<class 'NAME'>", the value of type(x) for its values) rather than a
// function.
bool IsBuiltinTypeName(std::string_view name);

// "NotImplemented", "Ellipsis" and "__debug__"; nullopt for other names.
std::optional<Value> BuiltinConstant(std::string_view name);

}  // namespace object
