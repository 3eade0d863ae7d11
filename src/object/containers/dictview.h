// Live views of a dict: keys(), values() and items().
//
// A view holds its dict, never a copy, so it always shows the current
// entries. Keys and items views are set-like: set operators and comparisons
// turn them into a temporary Set when they need one; values views are not.
#pragma once

#include <string_view>
#include <vector>

#include "object/containers/dict.h"
#include "object/core/result.h"
#include "object/containers/set.h"
#include "object/core/value.h"

namespace object {

enum class ViewKind : uint8_t { Keys, Values, Items };

class DictView final : public Container {
 public:
  static constexpr Kind kKind = Kind::DictView;
  DictView(Ref<Dict> d, ViewKind k) : Container(kKind), dict_(std::move(d)), kind_(k) {}

  // "dict_keys", "dict_values" or "dict_items".
  std::string_view TypeName() const override;
  void Traverse(Visitor& v) override { v.Visit(dict_.get()); }

  Dict& dict() const { return *dict_; }
  ViewKind view_kind() const { return kind_; }
  bool set_like() const { return kind_ != ViewKind::Values; }
  int64_t size() const { return dict_->size(); }

  // The entry at position i: the key, the value, or a new (key, value) tuple.
  Value EntryAt(int64_t i) const;
  // The entries as they are now.
  std::vector<Value> Snapshot() const;
  // The same without a tuple per items entry: keys, values, or each key
  // followed by its value.
  std::vector<Value> FlatSnapshot() const;
  // A new mutable set of the entries; fails on the first entry that cannot
  // be hashed ("cannot use 'tuple' as a set element ..." for an items entry
  // holding an unhashable value).
  Result<Ref<Set>> AsSet() const;

 private:
  Ref<Dict> dict_;
  ViewKind kind_;
};

inline Ref<DictView> NewDictView(Ref<Dict> d, ViewKind k) { return New<DictView>(std::move(d), k); }

// The value as a set for set operations and comparisons: a set or frozenset
// itself (or the payload of an instance of a subclass), a keys or items view
// converted; null for anything else or when the conversion fails.
Ref<Set> AsSetLike(const Value& v);

}  // namespace object
