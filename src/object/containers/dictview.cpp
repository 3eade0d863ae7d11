/*
 * Reads the entries of a dict through a view and hands them out singly, as lists or as a set. Each
 * read goes to the dict by position, so a result shows the dict at that moment, and the view's
 * kind picks key, value or pair. Set operators reach this through AsSetLike, which calls AsSet.
 */
#include "object/containers/dictview.h"

#include "object/classes/instance.h"
#include "object/containers/tuple.h"

namespace object {

std::string_view DictView::TypeName() const {
  switch (kind_) {
    case ViewKind::Keys: return "dict_keys";
    case ViewKind::Values: return "dict_values";
    case ViewKind::Items: return "dict_items";
  }
  return "dict_keys";
}

Value DictView::EntryAt(int64_t i) const {
  const DictEntry& e = dict_->At(i);
  switch (kind_) {
    case ViewKind::Keys: return e.key;
    case ViewKind::Values: return e.value;
    case ViewKind::Items: return Value(NewTuple({e.key, e.value}));
  }
  return e.key;
}

std::vector<Value> DictView::Snapshot() const {
  std::vector<Value> out;
  out.reserve(static_cast<size_t>(dict_->size()));
  for (int64_t i = 0; i < dict_->size(); ++i) out.push_back(EntryAt(i));
  return out;
}

std::vector<Value> DictView::FlatSnapshot() const {
  std::vector<Value> out;
  const int64_t n = dict_->size();
  // Items entries take two slots, so a dict of 3 entries reserves 6 here and 3 for the other
  // kinds.
  out.reserve(static_cast<size_t>(kind_ == ViewKind::Items ? 2 * n : n));
  for (int64_t i = 0; i < n; ++i) {
    const DictEntry& e = dict_->At(i);
    if (kind_ != ViewKind::Values) out.push_back(e.key);
    if (kind_ != ViewKind::Keys) out.push_back(e.value);
  }
  return out;
}

Result<Ref<Set>> DictView::AsSet() const {
  auto out = NewSet();
  if (kind_ == ViewKind::Keys) {
    // Keys keep the hash they were filed under: no re-hashing.
    for (int64_t i = 0; i < dict_->size(); ++i) {
      DictEntry e = dict_->At(i);  // a copy: a key's __eq__ may change the dict
      out->AddHashed(std::move(e.key), e.hash);
    }
    return out;
  }
  // Snapshot finishes before the first Add, so an __eq__ or __hash__ run by Add can change the
  // dict without disturbing this loop.
  for (Value& entry : Snapshot()) TRY(out->Add(std::move(entry)));
  return out;
}

Ref<Set> AsSetLike(const Value& v) {
  // The operand's own set, not a copy: changing the result would change the operand.
  if (auto* s = v.dyn<Set>()) return Ref<Set>(s);
  // An instance of a set or frozenset subclass stands for its payload.
  if (auto* inst = v.dyn<Instance>())
    if (auto* s = inst->payload.dyn<Set>()) return Ref<Set>(s);
  if (auto* view = v.dyn<DictView>()) {
    if (!view->set_like()) return nullptr;
    auto s = view->AsSet();
    if (s.ok()) return s.take_value();
  }
  return nullptr;
}

}  // namespace object
