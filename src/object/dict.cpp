/*
 * Implements a dict on top of an entry table. A lookup with key and hash gives a raw table
 * position, negative when the key is absent, and writes and removals then work on that position.
 */
#include "object/dict.h"

namespace object {

void Dict::Traverse(Visitor& v) {
  table_.ForEachLive([&](DictEntry& e) {
    if (e.key.IsHeap()) v.Visit(e.key.obj());
    if (e.value.IsHeap()) v.Visit(e.value.obj());
  });
}

void Dict::SetHashed(Value key, int64_t hash, Value value) {
  int64_t raw = FindHashed(key, hash);
  if (raw >= 0) {
    // Swap first, release after: dropping the old value may free records
    // whose teardown must see the dict consistent.
    Value old = std::move(table_.Raw(static_cast<size_t>(raw)).value);
    // The key already stored stays; the equal key passed in is dropped.
    table_.Raw(static_cast<size_t>(raw)).value = std::move(value);
    return;
  }
  table_.Append(DictEntry{std::move(key), std::move(value), hash});
}

Result<bool> Dict::Delete(const Value& key) {
  auto gone = TRY(Pop(key));
  return gone.has_value();
}

Result<std::optional<Value>> Dict::Pop(const Value& key) {
  int64_t hash = TRY(HashKeyErr(key, kDictKey));
  int64_t raw = FindHashed(key, hash);
  if (raw < 0) return std::optional<Value>();
  DictEntry e = table_.Erase(static_cast<size_t>(raw));
  return std::optional<Value>(std::move(e.value));
}

DictEntry Dict::RemoveAt(int64_t i) { return table_.Erase(table_.RawOf(i)); }

Ref<Dict> Dict::Copy() const {
  auto out = NewDict();
  // Room is reserved once, and entries are appended with their stored hashes, so no key is hashed
  // or compared again.
  out->table_.Reserve(static_cast<size_t>(size()));
  table_.ForEachLive([&](const DictEntry& e) { out->table_.Append(e); });
  return out;
}

}  // namespace object
