// Parameterised types (list[int], dict[str, int]) and unions (int | None).
// They carry no checking logic: their behaviour is their text, and equality
// and hashing treat them by identity.
#pragma once

#include <string>
#include <vector>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

class GenericAlias final : public Container {
 public:
  static constexpr Kind kKind = Kind::GenericAlias;
  GenericAlias(Value origin, Value args) : Container(kKind), origin(std::move(origin)), args(std::move(args)) {}
  std::string_view TypeName() const override { return "types.GenericAlias"; }
  void Traverse(Visitor& v) override {
    if (origin.IsHeap()) v.Visit(origin.obj());
    if (args.IsHeap()) v.Visit(args.obj());
  }
  // Appends "dict[str, list[int]]"; fails only beyond the depth limit.
  Status AppendRepr(std::string& out) const;

  const Value origin;  // the parameterised type
  const Value args;    // a Tuple for several arguments, else the one argument
};

class UnionType final : public Container {
 public:
  static constexpr Kind kKind = Kind::UnionType;
  explicit UnionType(std::vector<Value> args) : Container(kKind), args(std::move(args)) {}
  std::string_view TypeName() const override { return "types.UnionType"; }
  void Traverse(Visitor& v) override {
    for (auto& a : args)
      if (a.IsHeap()) v.Visit(a.obj());
  }
  // Appends "int | str | None"; fails only beyond the depth limit.
  Status AppendRepr(std::string& out) const;

  const std::vector<Value> args;  // never a union itself
};

inline Ref<GenericAlias> NewGenericAlias(Value origin, Value args) {
  return New<GenericAlias>(std::move(origin), std::move(args));
}
// x | y: a union operand contributes its members, so unions never nest;
// order is kept and duplicates stay.
Ref<UnionType> MakeUnion(const Value& x, const Value& y);

// The text of one value inside these representations.
Status AppendAliasName(std::string& out, const Value& v);
// The text between the brackets: a tuple's items joined with ", ".
Status AppendAliasArgs(std::string& out, const Value& v);

}  // namespace object
