// Lists: a vector of values changed in place; every holder of the list sees
// the change.
#pragma once

#include <vector>

#include "object/value.h"

namespace object {

class List final : public Obj {
 public:
  static constexpr Kind kKind = Kind::List;
  List() : Obj(kKind) {}
  explicit List(std::vector<Value> items) : Obj(kKind), items(std::move(items)) {}
  std::string_view TypeName() const override { return "list"; }
  void Traverse(Visitor& v) override {
    for (auto& x : items)
      if (x.IsHeap()) v.Visit(x.obj());
  }

  std::vector<Value> items;
};

inline Ref<List> NewList(std::vector<Value> items = {}) { return New<List>(std::move(items)); }

}  // namespace object
