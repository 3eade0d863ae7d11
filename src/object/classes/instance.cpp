#include "object/classes/instance.h"

#include <algorithm>
#include <atomic>

#include "object/containers/dict.h"

namespace object {

int64_t NextIdentityNumber() {
  static std::atomic<int64_t> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Instance::Traverse(Visitor& v) {
  v.Visit(cls_.get());
  for (auto& s : slots_)
    if (s.IsHeap()) v.Visit(s.obj());
  if (ddict_.IsHeap()) v.Visit(ddict_.obj());
  if (payload.IsHeap()) v.Visit(payload.obj());
}

void Instance::Clear() {
  std::vector<Value> slots;
  slots.swap(slots_);
  Value d = std::move(ddict_);
  ddict_ = Value();
  Value p = std::move(payload);
  payload = Value();
}

const Value* Instance::FindField(const Str* name) const {
  // A text key always hashes, so the dictionary operations cannot fail.
  if (has_dict()) return MUST(ddict_.as<object::Dict>()->Lookup(Value(const_cast<Str*>(name))));
  int64_t i = cls_->layout.IndexOf(name);
  if (i < 0 || static_cast<size_t>(i) >= slots_.size() || slots_[i].IsUnbound()) return nullptr;
  return &slots_[i];
}

void Instance::SetField(const Ref<Str>& name, Value value) {
  if (has_dict()) {
    MUST(ddict_.as<object::Dict>()->Set(Value(name), std::move(value)));
    return;
  }
  int64_t at = cls_->layout.IndexOf(name.get());
  if (at < 0 && cls_->layout.size() < kMaxLayoutSlots) at = cls_->layout.Add(name);
  if (at < 0 || (static_cast<size_t>(at) >= slots_.size() && !SlotFits(static_cast<size_t>(at)))) {
    Dict();
    MUST(ddict_.as<object::Dict>()->Set(Value(name), std::move(value)));
    return;
  }
  size_t i = static_cast<size_t>(at);
  if (i >= slots_.size()) GrowTo(i);
  slots_[i] = std::move(value);
}

void Instance::GrowTo(size_t i) {
  // Room for the fields the class's other instances have: a new instance
  // setting them one by one in __init__ then grows its array once.
  if (i >= slots_.capacity()) slots_.reserve(std::max(i + 1, std::min(cls_->layout.size(), i + 8)));
  slots_.resize(i + 1, Value::Unbound());
}

bool Instance::SlotFits(size_t i) const {
  if (i >= kMaxLayoutSlots) return false;
  size_t set = 0;
  for (const Value& s : slots_) set += !s.IsUnbound();
  return i + 1 <= 2 * set + 8;
}

bool Instance::DeleteField(const Str* name) {
  if (has_dict()) return MUST(ddict_.as<object::Dict>()->Delete(Value(const_cast<Str*>(name))));
  int64_t i = cls_->layout.IndexOf(name);
  if (i < 0 || static_cast<size_t>(i) >= slots_.size() || slots_[i].IsUnbound()) return false;
  slots_[i] = Value::Unbound();
  return true;
}

std::vector<Ref<Str>> Instance::FieldNames() const {
  std::vector<Ref<Str>> out;
  if (has_dict()) {
    ddict_.as<object::Dict>()->ForEach([&](const Value& k, const Value&) {
      if (auto* s = k.dyn<Str>()) out.push_back(Intern(s));
    });
    return out;
  }
  const auto& names = cls_->layout.names();
  for (size_t i = 0; i < slots_.size() && i < names.size(); ++i)
    if (!slots_[i].IsUnbound()) out.push_back(names[i]);
  return out;
}

Value Instance::Dict() {
  if (has_dict()) return ddict_;
  auto d = NewDict();
  // Slot order is the order in which the class first saw each name.
  const auto& names = cls_->layout.names();
  for (size_t i = 0; i < slots_.size() && i < names.size(); ++i) {
    if (!slots_[i].IsUnbound()) MUST(d->Set(Value(names[i]), std::move(slots_[i])));
  }
  slots_.clear();
  slots_.shrink_to_fit();
  ddict_ = Value(std::move(d));
  return ddict_;
}

void Instance::SetClass(Ref<Class> cls) {
  if (has_dict()) {
    cls_ = std::move(cls);
    return;
  }
  std::vector<std::pair<Ref<Str>, Value>> fields;
  const auto& names = cls_->layout.names();
  for (size_t i = 0; i < slots_.size() && i < names.size(); ++i)
    if (!slots_[i].IsUnbound()) fields.emplace_back(names[i], std::move(slots_[i]));
  slots_.clear();
  cls_ = std::move(cls);
  for (auto& [name, value] : fields) SetField(name, std::move(value));
}

int64_t Instance::IdentityHash() {
  if (hid_ == 0) hid_ = NextIdentityNumber();
  return hid_;
}

}  // namespace object
