/*
 * Changes the dict's table and, when a namespace is linked, carries each change over to its
 * variables. Stores, removals and Clear on the dict call echo, which writes to the linked
 * namespace; changes coming from the namespace enter through SetFromNamespace and
 * DeleteFromNamespace, which touch table_ alone, so a change is not sent back where it came from.
 * Stores from either side meet in storeHashed, which replaces a value in place or adds an entry.
 */
#include "object/containers/dict.h"

#include "object/namespaces/env.h"
#include "object/text/str.h"

namespace object {

void Dict::Traverse(Visitor& v) {
  // Keys that are strs and numbers are not visited: reading each to learn
  // that it holds nothing was most of the cost of walking a large dict.
  if (!table_.record_keys()) {
    table_.ForEachLive([&](DictEntry& e) {
      if (e.value.IsHeap()) v.Visit(e.value.obj());
    });
    return;
  }
  table_.ForEachLive([&](DictEntry& e) {
    if (e.key.IsHeap()) v.Visit(e.key.obj());
    if (e.value.IsHeap()) v.Visit(e.value.obj());
  });
}

void Dict::SetHashed(Value&& key, int64_t hash, Value&& value) {
  // The echo comes first because storeHashed moves key and value away; afterwards there would be
  // nothing left to copy.
  if (linked_ != nullptr) [[unlikely]]
    echo(key, &value);
  storeHashed(std::move(key), hash, std::move(value));
}

Status Dict::SetKeptKey(const Value& key, Value&& value) {
  int64_t hash = TRY(HashKeyErr(key, kDictKey));
  if (linked_ != nullptr) [[unlikely]]
    echo(key, &value);
  storeHashed(key, hash, std::move(value));
  return Ok();
}

template <class Key>
void Dict::storeHashed(Key&& key, int64_t hash, Value&& value) {
  size_t place = HashIndex<DictEntry>::kNoPlace;
  // On a miss, place carries the spot Find settled on to Emplace, sparing a second search.
  int64_t raw = table_.Find(hash, key, &place);
  if (raw >= 0) {
    // Swap first, release after: dropping the old value may free records
    // whose teardown must see the dict consistent.
    Value old = std::move(table_.Raw(static_cast<size_t>(raw)).value);
    table_.Raw(static_cast<size_t>(raw)).value = std::move(value);
    return;
  }
  table_.Emplace(place, std::forward<Key>(key), std::move(value), hash);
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
  // The erased entry e still owns its key, so the name stays readable here.
  if (linked_ != nullptr) [[unlikely]]
    echo(e.key, nullptr);
  return std::optional<Value>(std::move(e.value));
}

DictEntry Dict::RemoveAt(int64_t i) {
  DictEntry e = table_.Erase(table_.RawOf(i));
  if (linked_ != nullptr) [[unlikely]]
    echo(e.key, nullptr);
  return e;
}

void Dict::Clear() {
  // Names are read from the live entries, so this must precede the table's Clear.
  if (linked_ != nullptr) [[unlikely]]
    table_.ForEachLive([&](const DictEntry& e) { echo(e.key, nullptr); });
  table_.Clear();
}

void Dict::echo(const Value& key, const Value* value) {
  const Str* name = key.dyn<Str>();
  if (name == nullptr) return;  // a namespace has str names only
  NameMap& vars = linked_->Vars();
  if (value == nullptr) {
    vars.erase(name->view());
    return;
  }
  auto it = vars.find(name->view());
  if (it != vars.end()) {
    // Held until the new value is in, so a teardown it triggers finds the slot already filled.
    Value old = std::move(it->second);
    it->second = *value;
  } else {
    vars.emplace(std::string(name->view()), *value);
  }
}

void Dict::SetFromNamespace(std::string_view name, const Value& v) {
  Value key(NewStr(name));
  // Hashing a str cannot fail, hence MUST.
  int64_t hash = MUST(HashKeyErr(key, kDictKey));
  storeHashed(std::move(key), hash, Value(v));
}

void Dict::DeleteFromNamespace(std::string_view name) {
  Value key(NewStr(name));
  int64_t hash = MUST(HashKeyErr(key, kDictKey));
  int64_t raw = FindHashed(key, hash);
  if (raw >= 0) DictEntry gone = table_.Erase(static_cast<size_t>(raw));
}

Ref<Dict> Dict::Copy() const {
  auto out = NewDict();
  out->table_.Reserve(static_cast<size_t>(size()));
  // Entries are appended with their stored hashes and no key comparison, as they are already
  // distinct. The copy's linked_ stays null, so changing it leaves the namespace alone.
  table_.ForEachLive([&](const DictEntry& e) { out->table_.Append(e); });
  return out;
}

}  // namespace object
