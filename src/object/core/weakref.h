// Weak references.
//
// A weak reference names a record without keeping it alive. Records pay
// nothing for the possibility: one header bit (Obj::weakly_referenced) says
// that some weak reference names the record, and only then does a side
// table (record -> its weak references) hold an entry. When such a record
// dies, every weak reference to it is cleared (its referent becomes null)
// before the record's memory goes: at the count reaching zero
// (Obj::Destroy), and in the collector for the whole garbage set before any
// of it is cleared or freed, so no weak reference ever reads a half-freed
// cycle.
//
// Callbacks are script code, and records die in the middle of arbitrary C++
// code (a destructor chain, a container being resized): they are queued
// here, with the weak reference they are called with, and the evaluator
// runs the queue at its next statement boundary. A weak reference that is
// itself being freed (count zero, or part of the same garbage) gets no
// callback.
//
// The script-visible reference is an instance whose payload is a WeakRef
// (so scripts can subclass it); the WeakRef names that instance as its
// owner without holding it.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "object/core/value.h"

namespace object {

class WeakRef final : public Container {
 public:
  static constexpr Kind kKind = Kind::Native;
  // Where a new reference goes in its referent's list: the plain reference
  // without callback first (shared by every such ref() of the object), then
  // the plain proxy, then the others, newest first; callbacks run in the
  // list's order.
  enum class Role : uint8_t { Basic, BasicProxy, Other };

  ~WeakRef() override;
  std::string_view TypeName() const override { return "weakref"; }
  void Traverse(Visitor& v) override {
    if (callback_.IsHeap()) v.Visit(callback_.obj());
  }
  void Clear() override {
    Value gone = std::move(callback_);
    callback_ = Value();
  }

  // The payload of a script-visible reference, or null.
  static WeakRef* From(const Value& payload);

  // Null once the referent has died.
  Obj* referent() const { return referent_; }
  // None when there is none, or once the referent has died.
  const Value& callback() const { return callback_; }
  Obj* owner() const { return owner_; }
  Role role() const { return role_; }

  // The referent's hash, remembered so it survives the referent.
  bool hashed = false;
  int64_t hash = 0;

 private:
  friend class WeakTable;
  friend Ref<WeakRef> NewWeakRef(Obj*, Obj*, Value, WeakRef::Role);
  WeakRef(Obj* referent, Obj* owner, Value callback, Role role)
      : Container(kKind), referent_(referent), owner_(owner), callback_(std::move(callback)), role_(role) {}

  static inline const char tag = 0;
  const void* tag_ = &tag;
  Obj* referent_;
  Obj* owner_;
  Value callback_;
  Role role_;
};

// A weak reference to `referent` for `owner`, the object scripts see, which
// will hold it as its payload. The caller has checked that the referent
// may be weakly referenced.
Ref<WeakRef> NewWeakRef(Obj* referent, Obj* owner, Value callback, WeakRef::Role role);

// The weak references to o in their list order; empty when none.
std::vector<WeakRef*> WeakRefsTo(const Obj* o);

// Clears the weak references to a dying record and queues their callbacks;
// those whose owner is in `doomed` (garbage of the same collection) get
// none. Called only for records marked weakly referenced.
void ClearWeakRefs(Obj* dying, const std::unordered_set<const Obj*>* doomed = nullptr);

// A callback due, with the reference it is called with.
struct WeakCallback {
  Value callback;
  Value ref;
};

namespace internal {
// Set while callbacks wait; the evaluator's statement prologue reads it.
inline bool weak_callbacks_pending = false;
}  // namespace internal

// Hands over the queued callbacks, oldest first, and empties the queue.
std::vector<WeakCallback> TakeWeakCallbacks();

}  // namespace object
