// Tuples, plain and named.
//
// A named tuple (time.struct_time, sys.float_info, ...) is a tuple with a
// shown type name and field names; it is otherwise an ordinary tuple (equal,
// hashed, indexed and compared as the plain tuple of its items). The naming
// is shared by every tuple of one named type, so it costs a plain tuple one
// null pointer.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "object/core/value.h"

namespace object {

struct NamedTupleType {
  std::string type_name;                 // shown by the representation
  std::vector<std::string> field_names;  // may be shorter than the items
};

class Tuple final : public Container {
 public:
  static constexpr Kind kKind = Kind::Tuple;
  Tuple() : Container(kKind) {}
  explicit Tuple(std::vector<Value> items) : Container(kKind), items_(std::move(items)) {}
  Tuple(std::vector<Value> items, std::shared_ptr<const NamedTupleType> named)
      : Container(kKind), items_(std::move(items)), named_(std::move(named)) {}
  std::string_view TypeName() const override { return "tuple"; }
  // The collector walks the items the same way without this call.
  void Traverse(Visitor& v) override {
    for (auto& x : items_)
      if (x.IsHeap()) v.Visit(x.obj());
  }

  const std::vector<Value>& items() const { return items_; }
  size_t size() const { return items_.size(); }
  const Value& operator[](size_t i) const { return items_[i]; }

  // Named exactly when both the type name and the field names are set.
  bool IsNamed() const {
    return named_ && !named_->type_name.empty() && !named_->field_names.empty();
  }
  const NamedTupleType* named() const { return named_.get(); }

  // The item under a field name: the first position whose name matches and
  // that has an item. Never found for a plain tuple.
  std::optional<Value> Field(std::string_view name) const;

 private:
  const std::vector<Value> items_;
  const std::shared_ptr<const NamedTupleType> named_;
};

inline Ref<Tuple> NewTuple(std::vector<Value> items = {}) { return New<Tuple>(std::move(items)); }

}  // namespace object
