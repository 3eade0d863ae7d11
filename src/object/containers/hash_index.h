// The insertion-ordered hash table under Dict and Set.
//
// Entries live in one array in insertion order; each keeps the 64-bit hash its
// key had when it was inserted, so nothing is ever hashed twice. A deleted
// entry becomes a tombstone (its key set to the unbound marker, which no
// script value can be) and its index slot a DUMMY, so deleting costs O(1) and
// never re-hashes the other keys. Tombstones are squeezed out when the table
// grows or when a caller asks for an entry by its logical position while holes
// sit in the middle; holes only at the front or the back (FIFO and LIFO use)
// need no squeezing.
//
// Tables of up to kLinearMax raw entries have no index at all: a scan that
// compares stored hashes is as fast and saves an allocation per small dict.
// Larger tables index by open addressing over the hash itself (CPython's
// perturbed probe). New entries only ever take EMPTY slots, never DUMMY ones,
// so along any probe chain the entries of one hash appear in ascending
// position order: when several stored keys claim to equal a probe (user
// __eq__), the earliest one wins, as the language requires.
//
// Finding a key may run user code (__eq__) that changes the table. `version_`
// counts layout changes (growth, compaction); a lookup that sees it move
// starts again, and it re-checks an entry after a comparison, so it never
// reads a freed index or returns a position that no longer holds the key.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "object/containers/tuple.h"
#include "object/operators/equality.h"
#include "object/core/value.h"

namespace object {

// The entry arrays take their blocks where records do (FreeBlocks): a small
// dict or set is made and dropped by the thousand (a formula's precedents),
// and the C library's allocator cost more for its array than the record.
template <class T>
struct EntryBlocks {
  using value_type = T;
  EntryBlocks() = default;
  template <class U>
  EntryBlocks(const EntryBlocks<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(FreeBlocks::Take(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { FreeBlocks::Give(p, n * sizeof(T)); }
  friend bool operator==(const EntryBlocks&, const EntryBlocks&) { return true; }
};

template <class Entry>
class HashIndex {
 public:
  static constexpr size_t kLinearMax = 8;
  static constexpr size_t kFirstRoom = 4;

  int64_t size() const { return live_; }
  uint64_t version() const { return version_; }
  // Whether a key ever stored since the table was last emptied could be
  // part of a cycle (a record other than a tuple of leaves). Keys never
  // change in place, so a table of strs and numbers, the bulk of large
  // ones, has no key for the collector to visit.
  bool record_keys() const { return record_keys_; }

  // Raw position of the live entry whose key has `hash` and matches the
  // probe (identity, then equality; an __eq__ error counts as unequal), or
  // -1. Equality may run user code. When `place` is given and a str probe
  // is found absent with no user code run, it is set to the index slot the
  // probe ended at, which is where Append files that key: a store of a new
  // key walks its chain once.
  static constexpr size_t kNoPlace = ~size_t{0};
  int64_t Find(int64_t hash, const Value& probe, size_t* place = nullptr) {
    // A str probe (the commonest key) meets stored strs by their text in
    // one tight walk; a stored key of another kind under its hash needs the
    // general comparison, which then starts the walk afresh (nothing ran).
    if (const Str* ps = probe.dyn<Str>()) {
      const int64_t r = ForHash(
          hash,
          [&](size_t raw) -> int64_t {
            const Value& k = entries_[raw].key;
            if (const Str* ks = k.dyn<Str>()) return ks == ps || StrTextEqual(ks, ps) ? static_cast<int64_t>(raw) : -1;
            return kUndecided;
          },
          place);
      if (r != kUndecided) return r;
      if (place != nullptr) *place = kNoPlace;
    }
    for (;;) {
      const uint64_t ver = version_;
      const int64_t r = ForHash(hash, [&](size_t raw) -> int64_t {
        switch (Match(raw, probe, ver)) {
          case kHit: return static_cast<int64_t>(raw);
          case kMiss: return -1;
          case kMoved: break;
        }
        return kRestart;
      });
      if (r != kRestart) return r;
    }
  }

  // Find for a tuple of plain items given by its items (hashed by
  // HashLeafItems), the tuple not made: the raw position, -1 when absent, or
  // kUndecided when a stored key with the hash needs the general comparison
  // (a non-tuple key, or items that are not the same value, two ints or two
  // strs: LeafPrefixEqual), which then needs the tuple itself. Runs no user
  // code.
  static constexpr int64_t kUndecided = -2;
  int64_t FindLeafItems(int64_t hash, std::span<const Value> items) const {
    return ForHash(hash, [&](size_t raw) -> int64_t {
      const Value& k = entries_[raw].key;
      if (k.IsSmallInt() || k.IsNone() || k.IsFloat() || k.Is(Kind::Str)) return -1;
      const Tuple* kt = k.dyn<Tuple>();
      if (kt == nullptr) return kUndecided;
      if (kt->size() != items.size()) return -1;
      const int64_t settled = LeafPrefixEqual(kt->items(), items);
      if (settled < 0) return -1;
      return static_cast<size_t>(settled) == items.size() ? static_cast<int64_t>(raw) : kUndecided;
    });
  }

  // Appends an entry whose key the caller has found absent; `place` is
  // the slot Find gave for it, if any, good while the index is unchanged.
  void Append(Entry e, size_t place = kNoPlace) { Emplace(place, std::move(e)); }
  // Append with the entry made in its place from its parts (a store's key,
  // value and hash): no entry made first and moved. The parts must not
  // lie in this table, which may be squeezed before they are read.
  template <class... Parts>
  void Emplace(size_t place, Parts&&... parts) {
    // An index is judged by its load of live and DUMMY slots, whatever the
    // entry count: a table that shrank below the scan limit still leaves a
    // DUMMY per delete and would otherwise run out of EMPTY slots.
    if (slots_ ? (used_ + 1) * 3 > (mask_ + 1) * 2 : entries_.size() >= kLinearMax) {
      Grow();
      place = kNoPlace;
    }
    // Room for a few at the first entry: the array of a small set or dict
    // (a formula's precedents) is then one allocation, not one per doubling
    // from a single entry.
    if (entries_.capacity() == 0) entries_.reserve(kFirstRoom);
    const Entry& e = entries_.emplace_back(std::forward<Parts>(parts)...);
    if (!record_keys_ && !Tuple::IsLeaf(e.key)) record_keys_ = true;
    ++live_;
    if (slots_) {
      const auto raw = static_cast<int32_t>(entries_.size() - 1);
      if (place != kNoPlace) {
        slots_[place] = raw;
      } else {
        Place(e.hash, raw);
      }
      ++used_;
    }
  }

  // Removes the live entry at raw position `raw`, keeping the order of the rest.
  Entry Erase(size_t raw) {
    if (slots_) slots_[SlotOf(raw)] = kDummy;
    Entry out = std::move(entries_[raw]);
    entries_[raw].key = Value::Unbound();
    --live_;
    ++holes_;
    if (raw == front_) {
      while (front_ < entries_.size() && !IsLive(front_)) ++front_;
    }
    while (!entries_.empty() && !IsLive(entries_.size() - 1)) {
      entries_.pop_back();
      --holes_;
    }
    if (front_ > entries_.size()) front_ = entries_.size();
    if (entries_.empty()) Reset();
    return out;
  }

  // The live entry at logical position i (0 <= i < size()). May squeeze out
  // tombstones first; the reference is invalid once the table changes.
  Entry& At(int64_t i) {
    if (holes_ != front_) Compact();
    return entries_[front_ + static_cast<size_t>(i)];
  }
  // Raw position of the live entry at logical position i.
  size_t RawOf(int64_t i) {
    if (holes_ != front_) Compact();
    return front_ + static_cast<size_t>(i);
  }
  Entry& Raw(size_t raw) { return entries_[raw]; }
  const Entry& Raw(size_t raw) const { return entries_[raw]; }
  size_t raw_size() const { return entries_.size(); }
  bool IsLive(size_t raw) const { return !entries_[raw].key.IsUnbound(); }

  // The last live entry's raw position (size() > 0).
  size_t Last() const { return entries_.size() - 1; }

  void Clear() {
    Entries old;
    old.swap(entries_);  // released after the table is consistent again
    Reset();
  }

  void Reserve(size_t n) {
    if (n > kLinearMax && n > entries_.size()) {
      if (holes_) Compact();
      entries_.reserve(n);
      if (!slots_ || n * 3 > (mask_ + 1) * 2) Rebuild(CapacityFor(n));
    }
  }

  template <class F>
  void ForEachLive(F&& f) {
    for (size_t raw = front_; raw < entries_.size(); ++raw)
      if (IsLive(raw)) f(entries_[raw]);
  }
  template <class F>
  void ForEachLive(F&& f) const {
    for (size_t raw = front_; raw < entries_.size(); ++raw)
      if (IsLive(raw)) f(entries_[raw]);
  }

 private:
  using Entries = std::vector<Entry, EntryBlocks<Entry>>;
  static constexpr int32_t kEmpty = -1;
  static constexpr int64_t kRestart = -3;
  enum MatchOutcome { kHit, kMiss, kMoved };

  // Offers visit(raw) each live entry filed under `hash`, in position order
  // (the scan, or the probe chain): -1 goes on, any other answer ends the
  // walk with it; -1 when none is left. The table's size is read again every
  // step, since a visit may run code that changes it (and then answers
  // kRestart once the layout moved).
  // With `place`, a walk that ends at an EMPTY slot reports it there.
  template <class F>
  int64_t ForHash(int64_t hash, F&& visit, size_t* place = nullptr) const {
    if (!slots_) {
      for (size_t raw = 0; raw < entries_.size(); ++raw) {
        if (entries_[raw].hash != hash || !IsLive(raw)) continue;
        if (const int64_t r = visit(raw); r != -1) return r;
      }
      return -1;
    }
    uint64_t perturb = static_cast<uint64_t>(hash);
    size_t i = static_cast<size_t>(perturb) & mask_;
    for (;;) {
      const int32_t ix = slots_[i];
      if (ix == kEmpty) {
        if (place != nullptr) *place = i;
        return -1;
      }
      if (ix >= 0 && entries_[ix].hash == hash)
        if (const int64_t r = visit(static_cast<size_t>(ix)); r != -1) return r;
      perturb >>= 5;
      i = (i * 5 + perturb + 1) & mask_;
    }
  }

  // Compares the live key at `raw` with the probe. Keys that compare without
  // user code are settled in place; otherwise the stored key is held across
  // the call, and afterwards the table must not have been re-laid out and
  // the entry must still hold that key.
  MatchOutcome Match(size_t raw, const Value& probe, uint64_t ver) {
    const Value& k = entries_[raw].key;
    if (k.Identical(probe)) return kHit;
    if (k.IsSmallInt() && probe.IsSmallInt()) return kMiss;
    if (auto* ks = k.dyn<Str>()) {
      // The walk compared the hashes already.
      if (auto* ps = probe.dyn<Str>()) return StrTextEqual(ks, ps) ? kHit : kMiss;
    }
    // Tuple keys of ints and strs ((row, col), (word, word)) settle here
    // without the general comparison's dispatch and guards.
    if (auto* kt = k.dyn<Tuple>()) {
      if (auto* pt = probe.dyn<Tuple>()) {
        if (kt->size() != pt->size()) return kMiss;
        const int64_t settled = LeafPrefixEqual(kt->items(), pt->items());
        if (settled < 0) return kMiss;
        if (static_cast<size_t>(settled) == kt->size()) return kHit;
      }
    }
    Value stored = k;
    auto eq = EqualSlow(stored, probe);
    if (version_ != ver) return kMoved;
    if (!eq.ok() || !eq.value()) return kMiss;
    return raw < entries_.size() && entries_[raw].key.Identical(stored) ? kHit : kMiss;
  }
  static constexpr int32_t kDummy = -2;

  // Empties the table; a lookup in progress (in user code) starts over.
  void Reset() {
    ++version_;
    entries_.clear();
    slots_.reset();
    mask_ = 0;
    used_ = 0;
    live_ = 0;
    holes_ = 0;
    front_ = 0;
    record_keys_ = false;
  }

  static size_t CapacityFor(size_t n) {
    size_t cap = 16;
    while (cap * 2 < n * 3) cap <<= 1;
    return cap;
  }

  size_t SlotOf(size_t raw) const {
    uint64_t perturb = static_cast<uint64_t>(entries_[raw].hash);
    size_t i = static_cast<size_t>(perturb) & mask_;
    while (slots_[i] != static_cast<int32_t>(raw)) {
      perturb >>= 5;
      i = (i * 5 + perturb + 1) & mask_;
    }
    return i;
  }

  void Place(int64_t hash, int32_t raw) {
    uint64_t perturb = static_cast<uint64_t>(hash);
    size_t i = static_cast<size_t>(perturb) & mask_;
    while (slots_[i] != kEmpty) {
      perturb >>= 5;
      i = (i * 5 + perturb + 1) & mask_;
    }
    slots_[i] = raw;
  }

  // Moves the live entries down over the tombstones, keeping their order.
  void Compact() {
    size_t out = 0;
    for (size_t raw = 0; raw < entries_.size(); ++raw) {
      if (!IsLive(raw)) continue;
      if (out != raw) entries_[out] = std::move(entries_[raw]);
      ++out;
    }
    entries_.resize(out);
    holes_ = 0;
    front_ = 0;
    if (slots_) Rebuild(mask_ + 1);
    ++version_;
  }

  // Makes room for one more entry: squeezes out tombstones, drops back to a
  // plain scan when few entries are left, or re-indexes with room to grow.
  void Grow() {
    if (holes_) Compact();
    if (entries_.size() < kLinearMax) {
      if (slots_) {
        slots_.reset();
        mask_ = 0;
        used_ = 0;
        ++version_;  // a lookup waiting in user code must not probe the freed index
      }
      return;
    }
    if (slots_ && (used_ + 1) * 3 <= (mask_ + 1) * 2) return;
    Rebuild(CapacityFor((entries_.size() + 1) * 2));
  }

  // A fresh index of `cap` slots over a table without tombstones.
  void Rebuild(size_t cap) {
    slots_.reset(new int32_t[cap]);
    mask_ = cap - 1;
    for (size_t i = 0; i < cap; ++i) slots_[i] = kEmpty;
    for (size_t raw = 0; raw < entries_.size(); ++raw) Place(entries_[raw].hash, static_cast<int32_t>(raw));
    used_ = entries_.size();
    ++version_;
  }

  Entries entries_;
  std::unique_ptr<int32_t[]> slots_;
  size_t mask_ = 0;
  size_t used_ = 0;   // non-EMPTY slots (live and DUMMY)
  int64_t live_ = 0;  // live entries
  size_t holes_ = 0;  // tombstones inside entries_
  size_t front_ = 0;  // leading tombstones
  uint64_t version_ = 0;
  bool record_keys_ = false;
};

}  // namespace object
