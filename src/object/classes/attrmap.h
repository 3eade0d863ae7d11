// Name-keyed maps of classes and modules.
//
// Keys are interned Str records compared by address. Entries keep insertion
// order (class namespaces are shown in definition order); small maps are
// scanned linearly, larger ones get an index.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "object/namespaces/intern.h"
#include "object/core/value.h"

namespace object {

class AttrMap {
 public:
  AttrMap() = default;
  AttrMap(const AttrMap& o) : entries_(o.entries_), index_(o.index_) {}
  AttrMap(AttrMap&& o) noexcept : entries_(std::move(o.entries_)), index_(std::move(o.index_)) {}
  AttrMap& operator=(const AttrMap& o) {
    Changed();
    entries_ = o.entries_;
    index_ = o.index_;
    return *this;
  }
  AttrMap& operator=(AttrMap&& o) noexcept {
    Changed();
    entries_ = std::move(o.entries_);
    index_ = std::move(o.index_);
    return *this;
  }
  ~AttrMap() { Changed(); }

  // Class lookup caches (descriptor.h) keep pointers to the values of the
  // maps they have walked and mark those maps watched. Adding, removing or
  // dropping keys of a watched map moves Epoch() on, which retires every
  // cache entry; rebinding an existing key changes the value in place.
  static uint64_t Epoch() { return epoch_; }
  void Watch() const { watched_ = true; }

  struct Entry {
    Ref<Str> key;  // interned
    Value value;
  };

  // The value under an interned name, or null.
  const Value* Find(const Str* key) const;
  Value* Find(const Str* key) {
    return const_cast<Value*>(static_cast<const AttrMap*>(this)->Find(key));
  }
  // Sets the entry for an interned name (appended when new).
  void Set(const Ref<Str>& key, Value value);
  // Removes the entry; whether it was there.
  bool Delete(const Str* key);

  // Whether place is the value of one of this map's entries (a place a
  // class lookup answered): no search by name.
  bool Holds(const Value* place) const {
    if (entries_.empty()) return false;
    auto p = reinterpret_cast<uintptr_t>(place);
    return p >= reinterpret_cast<uintptr_t>(entries_.data()) &&
           p < reinterpret_cast<uintptr_t>(entries_.data() + entries_.size());
  }

  const std::vector<Entry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  void Traverse(Visitor& v) {
    for (auto& e : entries_)
      if (e.value.IsHeap()) v.Visit(e.value.obj());
  }

 private:
  static constexpr size_t kIndexFrom = 8;
  void Reindex();
  void Changed() {
    if (watched_) ++epoch_;
  }

  static inline uint64_t epoch_ = 1;
  mutable bool watched_ = false;

  std::vector<Entry> entries_;
  std::unordered_map<const Str*, uint32_t> index_;  // used from kIndexFrom entries
};

}  // namespace object
