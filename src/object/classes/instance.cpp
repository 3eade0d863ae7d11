/*
 * Keeps an instance's fields in an array indexed by its class's layout, and moves them into a
 * dictionary when one is asked for or a new field does not fit the array. The field methods test
 * has_dict() first, because after that move the dictionary is the only store. An Unbound slot
 * below size_ is a field not set, and slots from size_ to cap_ are constructed but Unbound. Make
 * and the destroying delete must compute the same block size.
 */
#include "object/classes/instance.h"

#include <algorithm>
#include <atomic>

#include "object/containers/dict.h"
#include "object/exceptions/exc.h"
#include "object/exceptions/traceback.h"

namespace object {

// Numbers start at 1, which leaves 0 free to mean "not assigned yet" in IdentityHash. Relaxed
// order is enough because only uniqueness matters.
int64_t NextIdentityNumber() {
  static std::atomic<int64_t> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

Ref<Instance> Instance::Make(Ref<Class> cls, bool tracked) {
  // As many slots as the class's instances have come to hold so far.
  const size_t n = std::min(cls->layout.size(), kInlineSlots);
  void* block = FreeBlocks::Take(BlockBytes(n));
  auto* inst = ::new (block) Instance(std::move(cls), static_cast<uint32_t>(n));
  Value* p = inst->slots_;
  // Every slot needs a constructed Value, used or not, since the destructor destroys all cap_ of
  // them.
  for (size_t i = 0; i < n; ++i) ::new (p + i) Value(Value::Unbound());
  Ref<Instance> r(inst);
  if (tracked) TrackNew(inst);
  return r;
}

Instance::~Instance() {
  for (uint32_t i = 0; i < cap_; ++i) slots_[i].~Value();
  // Inline slots are part of the instance's own block; only an array made by GrowTo is freed
  // separately.
  if (slots_ != inlineSlots()) ::operator delete(slots_);
}

void Instance::operator delete(Instance* p, std::destroying_delete_t) {
  // Read before the destructor ends the object's life. inline_cap_ keeps the count Make allocated
  // for, while cap_ changes when the array grows.
  const size_t bytes = BlockBytes(p->inline_cap_);
  p->~Instance();
  FreeBlocks::Give(p, bytes);
}

void Instance::Traverse(Visitor& v) {
  v.Visit(cls_.get());
  for (uint32_t i = 0; i < size_; ++i)
    if (slots_[i].IsHeap()) v.Visit(slots_[i].obj());
  if (ddict_.IsHeap()) v.Visit(ddict_.obj());
  if (payload.IsHeap()) v.Visit(payload.obj());
}

void Instance::DropSlots() {
  // Moved out first, released after: a field's teardown may read this instance.
  std::vector<Value> old;
  old.reserve(size_);
  for (uint32_t i = 0; i < size_; ++i) {
    old.push_back(std::move(slots_[i]));
    slots_[i] = Value::Unbound();
  }
  size_ = 0;
}

// Both members are reset before d and p are released at the end, so a teardown that reads this
// instance finds them empty.
void Instance::Clear() {
  DropSlots();
  Value d = std::move(ddict_);
  ddict_ = Value();
  Value p = std::move(payload);
  payload = Value();
}

const Value* Instance::FindField(const Str* name) const {
  // A text key always hashes, so the dictionary operations cannot fail.
  if (has_dict()) return MUST(ddict_.as<object::Dict>()->Lookup(Value(const_cast<Str*>(name))));
  int64_t i = cls_->layout.IndexOf(name);
  // Three cases read as absent: the class has no such name, this instance's array does not reach
  // it, or the slot is Unbound.
  if (i < 0 || static_cast<uint64_t>(i) >= size_ || slots_[i].IsUnbound()) return nullptr;
  return &slots_[i];
}

void Instance::SetField(const Ref<Str>& name, Value value) {
  if (has_dict()) {
    MUST(ddict_.as<object::Dict>()->Set(Value(name), std::move(value)));
    return;
  }
  int64_t at = cls_->layout.IndexOf(name.get());
  if (at < 0 && cls_->layout.size() < kMaxLayoutSlots) at = cls_->layout.Add(name);
  if (at < 0 || (static_cast<uint64_t>(at) >= size_ && !SlotFits(static_cast<size_t>(at)))) {
    // Moves the fields already set into the dictionary first, so none is left behind in the array.
    Dict();
    MUST(ddict_.as<object::Dict>()->Set(Value(name), std::move(value)));
    return;
  }
  size_t i = static_cast<size_t>(at);
  if (i >= size_) GrowTo(i);
  slots_[i] = std::move(value);
}

void Instance::GrowTo(size_t i) {
  // With i = 0 and 3 names in the layout the new capacity is max(1, min(3, 8)) = 3; with 20 names
  // it is 8.
  if (i >= cap_) {
    // Room for the fields the class's other instances have: a new instance
    // setting them one by one in __init__ then grows its array once.
    const size_t cap = std::max(i + 1, std::min(cls_->layout.size(), i + 8));
    auto* grown = static_cast<Value*>(::operator new(cap * sizeof(Value)));
    for (uint32_t k = 0; k < cap_; ++k) {
      ::new (grown + k) Value(std::move(slots_[k]));
      slots_[k].~Value();
    }
    for (size_t k = cap_; k < cap; ++k) ::new (grown + k) Value(Value::Unbound());
    if (slots_ != inlineSlots()) ::operator delete(slots_);
    slots_ = grown;
    cap_ = static_cast<uint32_t>(cap);
  }
  // Slots skipped between the old size_ and i stay Unbound, so those fields read as not set.
  size_ = static_cast<uint32_t>(i + 1);
}

// Limits how sparse the array may get: with one field set the bound is 2 * 1 + 8 = 10, so index 9
// fits and index 10 does not.
bool Instance::SlotFits(size_t i) const {
  if (i >= kMaxLayoutSlots) return false;
  size_t set = 0;
  for (uint32_t k = 0; k < size_; ++k) set += !slots_[k].IsUnbound();
  return i + 1 <= 2 * set + 8;
}

bool Instance::DeleteField(const Str* name) {
  if (has_dict()) return MUST(ddict_.as<object::Dict>()->Delete(Value(const_cast<Str*>(name))));
  int64_t i = cls_->layout.IndexOf(name);
  if (i < 0 || static_cast<uint64_t>(i) >= size_ || slots_[i].IsUnbound()) return false;
  // Released on return, when the slot already reads as unset, so a teardown that looks at this
  // instance does not find the field.
  Value gone = std::move(slots_[i]);
  slots_[i] = Value::Unbound();
  return true;
}

std::vector<Ref<Str>> Instance::FieldNames() const {
  std::vector<Ref<Str>> out;
  // A raised exception's pending traceback shows as its entries.
  if (IsExceptionClass(cls_.get())) SettleTraceback(const_cast<Instance*>(this));
  if (has_dict()) {
    ddict_.as<object::Dict>()->ForEach([&](const Value& k, const Value&) {
      if (auto* s = k.dyn<Str>()) out.push_back(Intern(s));
    });
    return out;
  }
  const auto& names = cls_->layout.names();
  for (size_t i = 0; i < size_ && i < names.size(); ++i)
    if (!slots_[i].IsUnbound()) out.push_back(names[i]);
  return out;
}

// Returns the live store, not a snapshot: from here on SetField and DeleteField work on this same
// dictionary.
Value Instance::Dict() {
  if (has_dict()) return ddict_;
  if (IsExceptionClass(cls_.get())) SettleTraceback(this);
  auto d = NewDict();
  // Slot order is the order in which the class first saw each name.
  const auto& names = cls_->layout.names();
  for (size_t i = 0; i < size_ && i < names.size(); ++i) {
    if (!slots_[i].IsUnbound()) MUST(d->Set(Value(names[i]), std::move(slots_[i])));
  }
  DropSlots();
  ddict_ = Value(std::move(d));
  return ddict_;
}

void Instance::SetClass(Ref<Class> cls) {
  if (has_dict()) {
    cls_ = std::move(cls);
    return;
  }
  // Slot positions belong to the old class's layout, so the fields are carried over by name.
  std::vector<std::pair<Ref<Str>, Value>> fields;
  const auto& names = cls_->layout.names();
  for (size_t i = 0; i < size_ && i < names.size(); ++i)
    if (!slots_[i].IsUnbound()) fields.emplace_back(names[i], std::move(slots_[i]));
  DropSlots();
  cls_ = std::move(cls);
  // Must follow the change of cls_, as SetField takes positions from the current class's layout;
  // it may also switch the instance to a dictionary.
  for (auto& [name, value] : fields) SetField(name, std::move(value));
}

int64_t Instance::IdentityHash() {
  if (hid_ == 0) hid_ = NextIdentityNumber();
  return hid_;
}

}  // namespace object
