// Tuples, plain and named.
//
// A tuple is one heap block: the record and its items right behind it, so
// making and dropping a pair costs one block from the free lists
// (freelist.h) and nothing else. `items()` is a span over them.
//
// A named tuple (time.struct_time, sys.float_info, ...) is a tuple with a
// shown type name and field names; it is otherwise an ordinary tuple (equal,
// hashed, indexed and compared as the plain tuple of its items). The naming
// is shared by every tuple of one named type, so it costs a plain tuple one
// null pointer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "object/core/value.h"

namespace object {

struct NamedTupleType {
  std::string type_name;                 // shown by the representation
  std::vector<std::string> field_names;  // may be shorter than the items
};

class Tuple final : public Container {
 public:
  static constexpr Kind kKind = Kind::Tuple;

  // The only ways to make one (New<Tuple>(...) comes here): the items are
  // moved or copied into the block.
  // The plain ones are inline: packing a pair is the hot path of tuple
  // displays, keys and returns.
  static Ref<Tuple> Create(std::vector<Value> items = {}, std::shared_ptr<const NamedTupleType> named = {});
  static Ref<Tuple> CreateMoved(std::span<Value> items) { return Filled(Allocate(items.size()), items); }
  static Ref<Tuple> CreateMoved(std::span<Value> items, std::shared_ptr<const NamedTupleType> named);
  static Ref<Tuple> CreateCopied(std::span<const Value> items) { return Filled(Allocate(items.size()), items); }

  // first[0], first[step], ... (n of them) copied: an extended slice of
  // `from`, which needs the collector only when `from` does (as Concat).
  static Ref<Tuple> CreateStrided(const Tuple& from, const Value* first, ptrdiff_t step, size_t n) {
    Tuple* t = Allocate(n);
    Value* p = t->slots();
    for (size_t i = 0; i < n; ++i, first += step) ::new (p + i) Value(*first);
    Ref<Tuple> r(t);
    if (from.tracked()) TrackNew(t);
    return r;
  }

  // Fills a new tuple's block item by item, for makers whose items come
  // one at a time and may fail (a display's expressions): no buffer between.
  // Dropped before Finish, it frees the tuple and the items put so far.
  class Builder {
   public:
    explicit Builder(size_t n) : t_(Allocate(n)) {}
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    ~Builder() {
      if (t_ == nullptr) return;
      while (n_ < t_->size_) ::new (t_->slots() + n_++) Value();
      Ref<Tuple> drop(t_);
    }
    void Put(Value v) {
      leaves_ &= IsLeaf(v);
      ::new (t_->slots() + n_++) Value(std::move(v));
    }
    // Once every item was put.
    Ref<Tuple> Finish() {
      Ref<Tuple> r(std::exchange(t_, nullptr));
      if (!leaves_) TrackNew(r.get());
      return r;
    }

   private:
    Tuple* t_;
    size_t n_ = 0;
    bool leaves_ = true;
  };

  // a's items then b's, as a plain tuple. It needs the collector only when
  // one of them does: an untracked tuple's items are all leaves, so no item
  // is looked at (a page of grid rows is made this way).
  static Ref<Tuple> Concat(const Tuple& a, const Tuple& b) {
    Tuple* t = Allocate(a.size_ + b.size_);
    Value* p = t->slots();
    for (const Value& v : a.items()) ::new (p++) Value(v);
    for (const Value& v : b.items()) ::new (p++) Value(v);
    Ref<Tuple> r(t);
    if (a.tracked() || b.tracked()) TrackNew(t);
    return r;
  }

  ~Tuple() override {
    Value* p = slots();
    for (size_t i = 0; i < size_; ++i) p[i].~Value();
  }
  // The block is sized by the item count, which the destructor cannot pass.
  static void operator delete(Tuple* t, std::destroying_delete_t) {
    const size_t bytes = BlockBytes(t->size_);
    t->~Tuple();
    FreeBlocks::Give(t, bytes);
  }

  std::string_view TypeName() const override { return "tuple"; }
  // The collector walks the items the same way without this call.
  void Traverse(Visitor& v) override {
    for (const Value& x : items())
      if (x.IsHeap()) v.Visit(x.obj());
  }

  std::span<const Value> items() const { return {slots(), size_}; }
  std::vector<Value> CopyItems() const { return {slots(), slots() + size_}; }
  size_t size() const { return size_; }
  const Value& operator[](size_t i) const { return slots()[i]; }

  // The hash of a tuple whose items all hashed, computed once (items never
  // change, and neither do the hashes of hashable items).
  bool has_hash() const { return bits_ & kHashBit; }
  int64_t hash() const { return hash_; }
  void set_hash(int64_t h) const {
    hash_ = h;
    bits_ |= kHashBit;
  }

  // A tuple can never change, so one that holds only leaf values and such
  // tuples can never be part of a cycle: the collector leaves it untracked,
  // as are the many small tuples of records and keys a program keeps.
  bool HoldsOnlyLeaves() const {
    for (const Value& x : items())
      if (!IsLeaf(x)) return false;
    return true;
  }
  static bool IsLeaf(const Value& x) {
    if (!x.IsHeap()) return true;
    const Obj* o = x.obj();
    return !o->IsContainer() || (o->kind() == Kind::Tuple && !static_cast<const Container*>(o)->tracked());
  }

  // Named exactly when both the type name and the field names are set.
  bool IsNamed() const {
    return named_ && !named_->type_name.empty() && !named_->field_names.empty();
  }
  const NamedTupleType* named() const { return named_.get(); }

  // The item under a field name: the first position whose name matches and
  // that has an item. Never found for a plain tuple.
  std::optional<Value> Field(std::string_view name) const;

 private:
  static constexpr uint8_t kHashBit = 1;
  // A plain tuple takes no naming: the common case passes no shared
  // pointer through its making.
  explicit Tuple(size_t n) : Container(kKind), size_(n) {}
  Tuple(size_t n, std::shared_ptr<const NamedTupleType> named)
      : Container(kKind), size_(n), named_(std::move(named)) {}
  static size_t BlockBytes(size_t n) { return sizeof(Tuple) + n * sizeof(Value); }
  // Allocates the block and builds the record; the caller constructs the
  // `n` items and then tracks it.
  static Tuple* Allocate(size_t n, std::shared_ptr<const NamedTupleType> named);
  static Tuple* Allocate(size_t n) { return ::new (FreeBlocks::Take(BlockBytes(n))) Tuple(n); }
  // Moves (or copies, from const items) the items into a block made by
  // Allocate; the same pass decides whether the collector must track it.
  template <class Item>
  static Ref<Tuple> Filled(Tuple* t, std::span<Item> items) {
    Value* p = t->slots();
    bool leaves = true;
    for (size_t i = 0; i < items.size(); ++i) {
      leaves &= IsLeaf(items[i]);
      if constexpr (std::is_const_v<Item>)
        ::new (p + i) Value(items[i]);
      else
        ::new (p + i) Value(std::move(items[i]));
    }
    Ref<Tuple> r(t);
    if (!leaves) TrackNew(t);  // the collector would leave it untracked
    return r;
  }
  Value* slots() const { return reinterpret_cast<Value*>(const_cast<Tuple*>(this) + 1); }

  const size_t size_;
  mutable int64_t hash_ = 0;
  const std::shared_ptr<const NamedTupleType> named_;
};

static_assert(sizeof(Tuple) % alignof(Value) == 0, "the items follow the record");

inline Ref<Tuple> NewTuple(std::vector<Value> items = {}) { return Tuple::Create(std::move(items)); }
// `NewTuple({a, b})`: copied from the list's own array, no vector between.
inline Ref<Tuple> NewTuple(std::initializer_list<Value> items) {
  return Tuple::CreateCopied(std::span<const Value>(items.begin(), items.size()));
}

}  // namespace object
