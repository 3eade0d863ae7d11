// Instances of classes.
//
// Fields live in a compact slot array whose positions come from the class's
// FieldLayout (one map per class, one array per instance), so the many small
// record objects of scripts and native modules stay cheap. Reading __dict__
// moves the fields into a real Dict for good; from then on the dictionary
// is the only storage (keyed by Str) and the layout is not consulted.
// Unset slots hold the unbound marker, which scripts can never store.
//
// The slot array stays proportional to the fields an instance really holds:
// a class lays out at most kMaxLayoutSlots names, and an instance whose
// next slot would leave its array mostly unset (instances that each set a
// different name) keeps its fields in a dictionary instead.
//
// The slots live in the record's own block, right behind it, sized when the
// instance is made by the fields its class lays out by then (at most
// kInlineSlots): the many small objects of a script cost one block each. An
// instance that outgrows them (the first of its class, or one that sets
// more names) moves its slots to an array of their own.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "object/classes/class.h"
#include "object/namespaces/intern.h"
#include "object/core/value.h"

namespace object {

class Instance final : public Container {
 public:
  static constexpr Kind kKind = Kind::Instance;

  // The only way to make one (New<Instance>(cls) comes here).
  static Ref<Instance> Create(Ref<Class> cls) { return Make(std::move(cls), true); }
  // One the collector does not track: for native value classes whose
  // instances take no fields and whose payload holds no references.
  static Ref<Instance> CreateUntracked(Ref<Class> cls) { return Make(std::move(cls), false); }
  ~Instance() override;
  // The block is sized by the inline slot count, which the destructor
  // cannot pass.
  static void operator delete(Instance* p, std::destroying_delete_t);
  // The class's name.
  std::string_view TypeName() const override { return cls_->name; }
  void Traverse(Visitor& v) override;
  // Drops fields, dictionary and payload; the class stays (TypeName reads it).
  void Clear() override;

  Class* cls() const { return cls_.get(); }
  // "<NAME object>", the representation when the class defines no __repr__.
  std::string Repr() const { return "<" + cls_->name + " object>"; }

  // Field access by interned name. The pointer FindField gives is invalid
  // once the instance's fields change.
  const Value* FindField(const Str* name) const;
  void SetField(const Ref<Str>& name, Value value);
  bool DeleteField(const Str* name);
  // Convenience forms that intern the name.
  const Value* FindField(std::string_view name) const { return FindField(Intern(name).get()); }
  void SetField(std::string_view name, Value value) { SetField(Intern(name), std::move(value)); }

  // The field in slot i of the class's layout; null when it is unset or
  // the instance keeps a dictionary (the evaluator's field caches).
  const Value* FieldAt(int64_t i) const {
    if (has_dict() || i < 0 || static_cast<uint64_t>(i) >= size_ || slots_[i].IsUnbound()) return nullptr;
    return &slots_[i];
  }
  // Slot i of the class's layout, made room for, to store into; null
  // (nothing done) when the instance keeps a dictionary or cannot grow to i.
  Value* FieldPlaceAt(int64_t i) {
    if (has_dict() || i < 0) return nullptr;
    if (static_cast<uint64_t>(i) >= size_) {
      if (!SlotFits(static_cast<size_t>(i))) return nullptr;
      GrowTo(static_cast<size_t>(i));
    }
    return &slots_[i];
  }
  // Sets slot i of the class's layout; false (nothing done) when the
  // instance keeps a dictionary.
  bool SetFieldAt(int64_t i, Value value) {
    Value* p = FieldPlaceAt(i);
    if (p != nullptr) *p = std::move(value);
    return p != nullptr;
  }

  static constexpr size_t kMaxLayoutSlots = 256;
  // Slots kept in the record's own block at most.
  static constexpr size_t kInlineSlots = 16;

  // The names of the fields set on this instance (for a materialised
  // dictionary its Str keys in order, interned).
  std::vector<Ref<Str>> FieldNames() const;

  // The attribute dictionary (a Dict), materialised on the first call: the
  // set fields in slot order. The same Dict every time after that.
  Value Dict();
  bool has_dict() const { return !ddict_.IsNone(); }


  // Moves the instance to another class, keeping its fields (laid out
  // again in the new class's slots): the exception-group constructor turns
  // a BaseExceptionGroup of ordinary exceptions into an ExceptionGroup.
  void SetClass(Ref<Class> cls);

  // Identity number for hashing: drawn on first use, never 0, never changes.
  int64_t IdentityHash();

  // Payload of an instance of a class derived from a built-in type; None
  // when absent.
  Value payload;

 private:
  Instance(Ref<Class> cls, uint32_t inline_cap)
      : Container(kKind), cls_(std::move(cls)), slots_(inlineSlots()), cap_(inline_cap), inline_cap_(inline_cap) {}
  static Ref<Instance> Make(Ref<Class> cls, bool tracked);
  static size_t BlockBytes(size_t inline_cap) { return sizeof(Instance) + inline_cap * sizeof(Value); }
  Value* inlineSlots() { return reinterpret_cast<Value*>(this + 1); }
  // Drops every field value, leaving no slot in use (the storage stays).
  void DropSlots();

  Ref<Class> cls_;
  // Whether growing the slot array to hold slot i keeps it at most about
  // twice the fields set.
  bool SlotFits(size_t i) const;
  // Makes slot i the last of the array (new slots unset).
  void GrowTo(size_t i);

  // slots_[0, cap_) are constructed; those from size_ on are unset.
  Value* slots_;
  uint32_t size_ = 0;
  uint32_t cap_;
  const uint32_t inline_cap_;
  int64_t hid_ = 0;
  Value ddict_;  // Dict once materialised, else None
};

// Draws the next process-wide identity number (1, 2, ...); shared with the
// hashing of other identity-hashed values.
int64_t NextIdentityNumber();

static_assert(sizeof(Instance) % alignof(Value) == 0, "the inline slots follow the record");

inline Ref<Instance> NewInstance(Class* cls) { return New<Instance>(Ref<Class>(cls)); }

}  // namespace object
