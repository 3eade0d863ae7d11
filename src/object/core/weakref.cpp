#include "object/core/weakref.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "object/core/bound.h"

namespace object {

// The side table; the only writer of the header bit.
class WeakTable {
 public:
  static WeakTable& Get() {
    static auto* t = new WeakTable();
    return *t;
  }

  void Add(WeakRef* w) {
    Obj* o = w->referent_;
    std::vector<WeakRef*>& list = refs_[o];
    o->weak_ = true;
    // Past the plain reference and proxy (those of them the list has).
    size_t at = 0;
    if (w->role_ != WeakRef::Role::Basic) {
      while (at < list.size() && at < 2 && list[at]->role_ != WeakRef::Role::Other &&
             (w->role_ == WeakRef::Role::Other || list[at]->role_ == WeakRef::Role::Basic))
        ++at;
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), w);
  }

  void Remove(WeakRef* w) {
    auto it = refs_.find(w->referent_);
    if (it == refs_.end()) return;
    std::vector<WeakRef*>& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
    if (list.empty()) {
      it->first->weak_ = false;
      refs_.erase(it);
    }
  }

  const std::vector<WeakRef*>* Find(const Obj* o) const {
    if (!o->weak_) return nullptr;
    auto it = refs_.find(const_cast<Obj*>(o));
    return it == refs_.end() ? nullptr : &it->second;
  }

  void ClearAll(Obj* dying, const std::unordered_set<const Obj*>* doomed) {
    auto it = refs_.find(dying);
    dying->weak_ = false;
    if (it == refs_.end()) return;
    std::vector<WeakRef*> list = std::move(it->second);
    refs_.erase(it);
    // Every reference is cleared before any callback is queued, so a
    // callback never sees a sibling reference still naming the record.
    for (WeakRef* w : list) w->referent_ = nullptr;
    // Callbacks not called are dropped only after the walk: dropping one
    // can free another reference of the list.
    std::vector<Value> dropped;
    for (WeakRef* w : list) {
      if (w->callback_.IsNone()) continue;
      // Garbage of the same collection: the collector drops the callback
      // with the rest of the reference.
      if (doomed && doomed->count(w->owner_)) continue;
      Value cb = std::move(w->callback_);
      w->callback_ = Value();
      // An owner at count zero is being freed itself: it gets no callback.
      if (w->owner_->refcount() == 0) dropped.push_back(std::move(cb));
      else pending_.push_back({std::move(cb), Value(w->owner_)});
    }
    if (!pending_.empty()) {
      internal::weak_callbacks_pending = true;
      BoundCheckSoon();  // the next statement runs them
    }
  }

  std::vector<WeakCallback> Take() {
    internal::weak_callbacks_pending = false;
    return std::exchange(pending_, {});
  }

 private:
  std::unordered_map<Obj*, std::vector<WeakRef*>> refs_;
  std::vector<WeakCallback> pending_;
};

WeakRef::~WeakRef() {
  if (referent_ != nullptr) WeakTable::Get().Remove(this);
}

WeakRef* WeakRef::From(const Value& payload) {
  auto* w = payload.Is(Kind::Native) ? static_cast<WeakRef*>(payload.obj()) : nullptr;
  return w && w->tag_ == &tag ? w : nullptr;
}

Ref<WeakRef> NewWeakRef(Obj* referent, Obj* owner, Value callback, WeakRef::Role role) {
  Ref<WeakRef> w(new WeakRef(referent, owner, std::move(callback), role));
  TrackNew(w.get());
  WeakTable::Get().Add(w.get());
  return w;
}

std::vector<WeakRef*> WeakRefsTo(const Obj* o) {
  const std::vector<WeakRef*>* list = WeakTable::Get().Find(o);
  return list ? *list : std::vector<WeakRef*>{};
}

void ClearWeakRefs(Obj* dying, const std::unordered_set<const Obj*>* doomed) {
  WeakTable::Get().ClearAll(dying, doomed);
}

std::vector<WeakCallback> TakeWeakCallbacks() { return WeakTable::Get().Take(); }

}  // namespace object
