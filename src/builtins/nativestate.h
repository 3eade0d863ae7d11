// Native state behind script-visible objects of the native modules (a hash
// object's digest context, an HMAC's key and context): a heap record that
// a BuiltinMethod holds as its receiver, so the methods stored on the
// script-facing instance close over it.
//
// Every such record has the kind Native; a per-type tag tells them apart,
// so NativeState<T>::From never mistakes one module's record for another's.
#pragma once

#include <string_view>
#include <utility>

#include "object/core/value.h"

namespace builtins {

template <class T>
class NativeState final : public object::Obj {
 public:
  static constexpr object::Kind kKind = object::Kind::Native;
  template <class... A>
  explicit NativeState(std::string_view type_name, A&&... a)
      : Obj(kKind), type_name_(type_name), value(std::forward<A>(a)...) {}
  std::string_view TypeName() const override { return type_name_; }

  // The record behind v, or null when v holds another value.
  static NativeState* From(const object::Value& v) {
    auto* s = v.dyn<NativeState>();
    return s && s->tag_ == &tag ? s : nullptr;
  }

 private:
  static inline const char tag = 0;
  const void* tag_ = &tag;
  std::string_view type_name_;  // a literal, kept for the process

 public:
  T value;
};

}  // namespace builtins
