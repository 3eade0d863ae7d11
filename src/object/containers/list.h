// Lists: a vector of values changed in place; every holder of the list sees
// the change.
#pragma once

#include <vector>

#include "object/core/value.h"

namespace object {

class List final : public Container {
 public:
  static constexpr Kind kKind = Kind::List;
  List() : Container(kKind) {}
  explicit List(std::vector<Value> items) : Container(kKind), items(std::move(items)) {}
  std::string_view TypeName() const override { return "list"; }
  void Clear() override {
    std::vector<Value> old;
    old.swap(items);  // released after the list is consistent
  }
  // The collector walks the items the same way without this call.
  void Traverse(Visitor& v) override {
    for (auto& x : items)
      if (x.IsHeap()) v.Visit(x.obj());
  }

  std::vector<Value> items;
};

inline Ref<List> NewList(std::vector<Value> items = {}) { return New<List>(std::move(items)); }

}  // namespace object
