// dict: a mapping from hashable keys to values that remembers insertion order.
//
// Also the dictionary behind globals(), __dict__ and keyword arguments. The
// entries sit in an insertion-ordered HashIndex together with the hash each
// key had on insertion: lookups cost one hash plus an identity test (then
// equality) per entry with the same hash; deletion is O(1), keeps the order of
// the rest, and never re-hashes a key; a key inserted again goes to the end.
//
// Lookups with an int or a str key allocate nothing: the hash is computed
// inline (cached in the Str) and an interned str matches by pointer.
//
// A lookup may run a key's __eq__, which may change this very dict; the table
// copes (see hash_index.h). An __eq__ that raises during a lookup counts as
// "not equal" and the search goes on.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "object/operators/equality.h"
#include "object/operators/hash.h"
#include "object/containers/hash_index.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

class Env;

struct DictEntry {
  Value key;
  Value value;
  int64_t hash;
};

class Dict final : public Container {
 public:
  static constexpr Kind kKind = Kind::Dict;
  Dict() : Container(kKind) {}

  std::string_view TypeName() const override { return "dict"; }
  void Traverse(Visitor& v) override;

  int64_t size() const { return table_.size(); }

  // The value stored under key, nullopt when there is none. An unhashable key
  // fails with "cannot use 'T' as a dict key ...", a failing __hash__ with
  // its own error.
  Result<std::optional<Value>> Get(const Value& key) {
    int64_t hash = TRY(HashKeyErr(key, kDictKey));
    int64_t raw = FindHashed(key, hash);
    if (raw < 0) return std::optional<Value>();
    return std::optional<Value>(table_.Raw(static_cast<size_t>(raw)).value);
  }
  // Like Get, but the stored slot itself (null when absent); the pointer is
  // invalid once the dict changes.
  [[gnu::always_inline]] Result<Value*> Lookup(const Value& key) {
    int64_t hash = TRY(HashKeyErr(key, kDictKey));
    int64_t raw = FindHashed(key, hash);
    return raw < 0 ? nullptr : &table_.Raw(static_cast<size_t>(raw)).value;
  }
  // Get for a key already hashed to `hash` by HashKeyErr.
  std::optional<Value> GetHashed(const Value& key, int64_t hash) {
    int64_t raw = FindHashed(key, hash);
    if (raw < 0) return std::nullopt;
    return table_.Raw(static_cast<size_t>(raw)).value;
  }
  // The stored slot under the tuple of these plain items (HashLeafItems) and
  // hash, the tuple not made: null when absent, nullopt when only the tuple
  // itself can settle it (HashIndex::FindLeafItems).
  std::optional<Value*> LookupLeafItems(int64_t hash, std::span<const Value> items) {
    int64_t raw = table_.FindLeafItems(hash, items);
    if (raw == HashIndex<DictEntry>::kUndecided) return std::nullopt;
    return raw < 0 ? nullptr : &table_.Raw(static_cast<size_t>(raw)).value;
  }
  // Contains for a key already hashed to `hash` (another dict's stored hash).
  bool ContainsHashed(const Value& key, int64_t hash) { return FindHashed(key, hash) >= 0; }
  Result<bool> Contains(const Value& key) {
    int64_t hash = TRY(HashKeyErr(key, kDictKey));
    return FindHashed(key, hash) >= 0;
  }

  // Stores value under key: an existing equal key keeps its object and its
  // place; a new key goes to the end.
  Status Set(Value key, Value value) {
    int64_t hash = TRY(HashKeyErr(key, kDictKey));
    SetHashed(std::move(key), hash, std::move(value));
    return Ok();
  }
  // Set for a key already hashed to `hash` by HashKeyErr. Both values are
  // taken by reference to be moved from: a store passes them down without
  // a temporary at each step.
  void SetHashed(Value&& key, int64_t hash, Value&& value);
  // Set for a key the caller keeps (a local read in place): the key is
  // copied only when it is new, so a store over an existing key touches no
  // reference count of it.
  Status SetKeptKey(const Value& key, Value&& value);

  // Room for n entries in all, so that storing that many new keys re-lays
  // nothing out.
  void Reserve(int64_t n) { table_.Reserve(static_cast<size_t>(n)); }

  // Removes key; false when it is absent.
  Result<bool> Delete(const Value& key);
  // Removes key and hands back its value; nullopt when it is absent.
  Result<std::optional<Value>> Pop(const Value& key);
  // Removes the entry at position i (0 <= i < size()) and hands it back.
  DictEntry RemoveAt(int64_t i);
  void Clear() override;

  // The entry at position i in insertion order (0 <= i < size()); the
  // reference is invalid once the dict changes.
  const DictEntry& At(int64_t i) { return table_.At(i); }
  const Value& KeyAt(int64_t i) { return table_.At(i).key; }
  const Value& ValueAt(int64_t i) { return table_.At(i).value; }

  // A new dict with the same entries (and hashes) in the same order.
  Ref<Dict> Copy() const;

  // Calls f(key, value) for each entry in order; f must not change the dict.
  template <class F>
  void ForEach(F&& f) const {
    table_.ForEachLive([&](const DictEntry& e) { f(e.key, e.value); });
  }

  // The namespace kept in step with this dict (Env::LinkDict), or null.
  // The Env side writes through these, which do not echo back to it.
  Env* linkedEnv() const { return linked_; }
  void setLinkedEnv(Env* e) { linked_ = e; }
  void SetFromNamespace(std::string_view name, const Value& v);
  void DeleteFromNamespace(std::string_view name);

 private:
  // The key is moved in (Value&&) or copied only when new (const Value&).
  template <class Key>
  void storeHashed(Key&& key, int64_t hash, Value&& value);
  // Makes the linked namespace follow a change of key (value null: removed).
  void echo(const Value& key, const Value* value);

  int64_t FindHashed(const Value& key, int64_t hash) {
    return table_.Find(hash, key);
  }

  HashIndex<DictEntry> table_;
  Env* linked_ = nullptr;
};

inline Ref<Dict> NewDict() { return New<Dict>(); }

}  // namespace object
