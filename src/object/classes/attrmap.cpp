/*
 * Keeps entries in a vector in insertion order and, from kIndexFrom entries on, a hash index from
 * key address to position. Set and Delete must keep both in step, because Find trusts the index
 * alone once the map is that large.
 */
#include "object/classes/attrmap.h"

#include <cassert>

namespace object {

const Value* AttrMap::Find(const Str* key) const {
  assert(key->interned());
  if (entries_.size() < kIndexFrom) {
    for (auto& e : entries_)
      if (e.key.get() == key) return &e.value;
    return nullptr;
  }
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].value;
}

void AttrMap::Set(const Ref<Str>& key, Value value) {
  if (Value* v = Find(key.get())) {
    *v = std::move(value);
    return;
  }
  Changed();
  entries_.push_back({key, std::move(value)});
  // The eighth entry indexes all eight; later ones add only their own position.
  if (entries_.size() == kIndexFrom) Reindex();
  else if (entries_.size() > kIndexFrom) index_.emplace(key.get(), entries_.size() - 1);
}

bool AttrMap::Delete(const Str* key) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].key.get() == key) {
      Changed();
      entries_.erase(entries_.begin() + i);
      // Erasing shifts every later entry down one, so stored positions would be stale.
      Reindex();
      return true;
    }
  }
  return false;
}

void AttrMap::Reindex() {
  index_.clear();
  if (entries_.size() < kIndexFrom) return;
  for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].key.get(), i);
}

}  // namespace object
