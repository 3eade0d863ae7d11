/*
 * Builds the set operations on one insertion-ordered table of entries that pair an element with
 * its hash. Has, Add and Discard hash their argument first and can fail there; the algebra passes
 * stored hashes to FindHashed and AddHashed, so no element is hashed twice. SetBinary makes a new
 * set or a bool for an operator, while InplaceSetAlgebra changes the left operand or answers false
 * with it untouched.
 */
#include "object/containers/set.h"

#include <string>

#include "object/operators/equality.h"
#include "object/iteration/iter.h"
#include "token/token.h"

namespace object {

void Set::Traverse(Visitor& v) {
  if (!table_.record_keys()) return;  // strs and numbers hold nothing
  table_.ForEachLive([&](SetEntry& e) {
    if (e.key.IsHeap()) v.Visit(e.key.obj());
  });
}

// Answers the raw table slot that Erase takes, or a negative number when no element equals v.
int64_t Set::FindHashed(const Value& v, int64_t hash) {
  return table_.Find(hash, v);
}

Result<bool> Set::Has(const Value& v) {
  int64_t hash = TRY(HashKeyErr(v, kSetElement));
  return FindHashed(v, hash) >= 0;
}

Status Set::Add(Value v) {
  int64_t hash = TRY(HashKeyErr(v, kSetElement));
  AddHashed(std::move(v), hash);
  return Ok();
}

// The lookup comes before Append because this is where duplicates are dropped.
void Set::AddHashed(Value v, int64_t hash) {
  if (FindHashed(v, hash) >= 0) return;
  table_.Append(SetEntry{std::move(v), hash});
}

Result<bool> Set::Discard(const Value& v) {
  int64_t hash = TRY(HashKeyErr(v, kSetElement));
  int64_t raw = FindHashed(v, hash);
  if (raw < 0) return false;
  SetEntry gone = table_.Erase(static_cast<size_t>(raw));
  return true;  // `gone` is released only now, with the table consistent
}

Value Set::RemoveAt(int64_t i) {
  // Positions count live elements, while Erase wants a raw slot, hence the conversion.
  size_t raw = table_.RawOf(i);
  return table_.Erase(raw).key;
}

Ref<Set> Set::Copy(bool frozen) const {
  auto out = NewSet(frozen);
  out->table_.Reserve(static_cast<size_t>(size()));
  // The source's elements are already distinct, so they are appended without lookups.
  table_.ForEachLive([&](const SetEntry& e) { out->table_.Append(e); });
  return out;
}

// The algebra walks its operands by position and re-reads the size at every
// step: an element's __eq__ may change either set while we run.

Result<Ref<Set>> Set::Union(Set& b) {
  Ref<Set> out = Copy(frozen_);
  for (int64_t i = 0; i < b.size(); ++i) {
    // The entry is copied, not referenced: the lookup in AddHashed may run an __eq__ that changes
    // b.
    SetEntry e = b.table_.At(i);
    out->AddHashed(std::move(e.key), e.hash);
  }
  return out;
}

Result<Ref<Set>> Set::Intersection(Set& b) {
  auto out = NewSet(frozen_);
  for (int64_t i = 0; i < size(); ++i) {
    SetEntry e = table_.At(i);
    if (b.FindHashed(e.key, e.hash) >= 0) out->AddHashed(std::move(e.key), e.hash);
  }
  return out;
}

Result<Ref<Set>> Set::Difference(Set& b) {
  auto out = NewSet(frozen_);
  for (int64_t i = 0; i < size(); ++i) {
    SetEntry e = table_.At(i);
    if (b.FindHashed(e.key, e.hash) < 0) out->AddHashed(std::move(e.key), e.hash);
  }
  return out;
}

Result<Ref<Set>> Set::SymmetricDifference(Set& b) {
  Ref<Set> out = TRY(Difference(b));
  for (int64_t i = 0; i < b.size(); ++i) {
    SetEntry e = b.table_.At(i);
    // Looks in the receiver, not in out: for {1, 2, 3} ^ {3, 4}, Difference gives {1, 2}, then 3
    // is skipped and 4 added, giving {1, 2, 4}.
    if (FindHashed(e.key, e.hash) < 0) out->AddHashed(std::move(e.key), e.hash);
  }
  return out;
}

void Set::UnionUpdate(Set& b) {
  for (int64_t i = 0; i < b.size(); ++i) {
    SetEntry e = b.table_.At(i);
    AddHashed(std::move(e.key), e.hash);
  }
}

void Set::DifferenceUpdate(Set& b) {
  // Stops early once the receiver is empty, as nothing is left to remove.
  for (int64_t i = 0; i < b.size() && size() > 0; ++i) {
    SetEntry e = b.table_.At(i);
    int64_t raw = FindHashed(e.key, e.hash);
    if (raw >= 0) SetEntry gone = table_.Erase(static_cast<size_t>(raw));
  }
}

// b's items are distinct, so toggling each in turn leaves the receiver's
// remaining items in their order followed by b's new ones in b's order.
void Set::SymmetricDifferenceUpdate(Set& b) {
  for (int64_t i = 0; i < b.size(); ++i) {
    SetEntry e = b.table_.At(i);
    int64_t raw = FindHashed(e.key, e.hash);
    if (raw >= 0) SetEntry gone = table_.Erase(static_cast<size_t>(raw));
    else table_.Append(std::move(e));
  }
}

void Set::ReplaceWith(Set& from) {
  // The receiver is emptied first, so `from` must be a different set.
  Clear();
  for (int64_t i = 0; i < from.size(); ++i) AddHashed(from.At(i), from.HashAt(i));
}

bool SetSubset(Set& a, Set& b) {
  for (int64_t i = 0; i < a.size(); ++i) {
    // A copy keeps the element alive should an __eq__ run by the lookup drop it from a.
    Value x = a.At(i);
    if (!b.HasHashed(x, a.HashAt(i))) return false;
  }
  return true;
}

Result<Value> SetBinary(int64_t op, Set& a, Set& b) {
  using token::Type;
  switch (static_cast<Type>(op)) {
    case Type::Pipe: return Value(TRY(a.Union(b)));
    case Type::Amp: return Value(TRY(a.Intersection(b)));
    case Type::Minus: return Value(TRY(a.Difference(b)));
    case Type::Caret: return Value(TRY(a.SymmetricDifference(b)));
    case Type::LessEq: return Value::Bool(SetSubset(a, b));
    // A proper subset also differs in size: {1, 2} < {1, 2} passes the subset test but has equal
    // sizes, so it is false.
    case Type::Less: return Value::Bool(SetSubset(a, b) && a.size() != b.size());
    case Type::GreaterEq: return Value::Bool(SetSubset(b, a));
    case Type::Greater: return Value::Bool(SetSubset(b, a) && a.size() != b.size());
    default: break;
  }
  std::string msg = "unsupported operand type(s) for ";
  msg.append(token::Name(op)).append(": 'set' and 'set'");
  return Err("TypeError", msg);
}

bool InplaceSetAlgebra(int64_t op, Set& a, Set& b) {
  using token::Type;
  // Walking a set while erasing from it would skip elements: {1, 2} ^= itself would erase 1, see
  // size 1 at i = 1 and stop with 2 left.
  if (&a == &b) return false;
  switch (static_cast<Type>(op)) {
    case Type::Pipe: a.UnionUpdate(b); return true;
    case Type::Caret: a.SymmetricDifferenceUpdate(b); return true;
    case Type::Minus:
      // With a larger b, walking the receiver through Difference takes fewer steps.
      if (b.size() > a.size()) return false;
      a.DifferenceUpdate(b);
      return true;
    default: return false;
  }
}

Result<Ref<Set>> SetFromIter(const Value& iterable) {
  Stepper next = TRY(Stepper::Open(iterable));
  std::vector<Value> items;
  for (;;) {
    IterStep step = TRY(next.Next());
    if (!step.more) break;
    items.push_back(std::move(step.value));
  }
  auto set = NewSet();
  // Of equal elements the first drawn stays, so 1, 2, 1 gives {1, 2}.
  for (auto& v : items) TRY(set->Add(std::move(v)));
  return set;
}

}  // namespace object
