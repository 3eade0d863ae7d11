// set and frozenset.
//
// One record serves both; `frozen` only names the type (and makes it
// hashable): the methods that change sets decide whether a frozenset may be
// changed. Elements keep their insertion order, so iteration, repr and the
// results of the set algebra are deterministic: union is the left operand's
// elements then the new ones of the right, intersection and difference keep
// the left operand's order. The table is the insertion-ordered HashIndex that
// Dict uses, so removal is O(1) and keeps the order of the rest.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "object/operators/hash.h"
#include "object/containers/hash_index.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

struct SetEntry {
  Value key;
  int64_t hash;
};

class Set final : public Container {
 public:
  static constexpr Kind kKind = Kind::Set;
  explicit Set(bool frozen = false) : Container(kKind), frozen_(frozen) {}

  std::string_view TypeName() const override { return frozen_ ? "frozenset" : "set"; }
  void Traverse(Visitor& v) override;

  bool frozen() const { return frozen_; }
  void set_frozen(bool f) { frozen_ = f; }
  int64_t size() const { return table_.size(); }

  // The element at position i in insertion order (0 <= i < size()); the
  // reference is invalid once the set changes.
  const Value& At(int64_t i) { return table_.At(i).key; }
  // The hash the element at position i was filed under.
  int64_t HashAt(int64_t i) { return table_.At(i).hash; }

  // Membership; an unhashable value fails with "cannot use 'T' as a set
  // element ...", a failing __hash__ with its own error.
  Result<bool> Has(const Value& v);
  // Adds v unless an equal element is there already (which then stays).
  Status Add(Value v);
  // Adds v, already hashed to `hash` by HashKeyErr.
  void AddHashed(Value v, int64_t hash);
  // Membership of v, already hashed to `hash` by HashKeyErr.
  bool HasHashed(const Value& v, int64_t hash) { return FindHashed(v, hash) >= 0; }
  // Membership of the tuple of these plain items (HashLeafItems) and hash,
  // the tuple not made; nullopt when only the tuple itself can settle it
  // (HashIndex::FindLeafItems).
  std::optional<bool> HasLeafItems(int64_t hash, std::span<const Value> items) const {
    int64_t raw = table_.FindLeafItems(hash, items);
    if (raw == HashIndex<SetEntry>::kUndecided) return std::nullopt;
    return raw >= 0;
  }
  // Removes the element equal to v; false when there is none.
  Result<bool> Discard(const Value& v);
  // Removes and returns the element at position i (0 <= i < size()).
  Value RemoveAt(int64_t i);
  void Clear() override { table_.Clear(); }

  // A new set (frozen or not, as asked) with the same elements and hashes.
  Ref<Set> Copy(bool frozen) const;

  // The set algebra; the result is frozen when the receiver is.
  Result<Ref<Set>> Union(Set& b);
  Result<Ref<Set>> Intersection(Set& b);
  Result<Ref<Set>> Difference(Set& b);
  Result<Ref<Set>> SymmetricDifference(Set& b);

  // The same algebra in place: the receiver ends with the items, in the
  // order, of the new set above, at a cost that follows `b` rather than
  // the receiver (`seen |= batch` in a loop stays linear). `b` must not be
  // the receiver. Intersection has no in-place form: it must visit every
  // item of the receiver anyway.
  void UnionUpdate(Set& b);
  void DifferenceUpdate(Set& b);
  void SymmetricDifferenceUpdate(Set& b);
  // Takes over another set's items and hashes in its order.
  void ReplaceWith(Set& from);

 private:
  int64_t FindHashed(const Value& v, int64_t hash);

  HashIndex<SetEntry> table_;
  bool frozen_;
};

inline Ref<Set> NewSet(bool frozen = false) { return New<Set>(frozen); }

// A new (mutable) set of an iterable's elements. Every element is drawn
// first, so an iteration error leaves nothing half built; then they are
// added in order and the first Add failure is returned.
Result<Ref<Set>> SetFromIter(const Value& iterable);

// Whether every element of a is in b. Elements are looked up under the hash
// they were filed with, so no __hash__ runs again.
bool SetSubset(Set& a, Set& b);

// The binary operators on two sets: op is the operator's token kind (| & - ^
// give a new set, < <= > >= a bool); any other operator fails with
// "TypeError: unsupported operand type(s) for OP: 'set' and 'set'".
Result<Value> SetBinary(int64_t op, Set& a, Set& b);
// `a op= b` done in place when that can follow b alone (|, ^, and - with the
// smaller operand); false leaves `a` untouched for SetBinary's road.
bool InplaceSetAlgebra(int64_t op, Set& a, Set& b);

}  // namespace object
