// Native functions as values: a native method and its receiver. Calling it
// calls fn with the receiver and the positional arguments, or kwfn with the
// keyword arguments too. Methods installed on classes (the exception
// methods, object's __new__) have no receiver (None) and get the instance as
// their first argument.
#pragma once

#include <string>

#include "object/native.h"
#include "object/value.h"

namespace object {

class BuiltinMethod final : public Obj {
 public:
  static constexpr Kind kKind = Kind::BuiltinMethod;
  BuiltinMethod(Value recv, NativeMethod fn, std::string name)
      : Obj(kKind), recv(std::move(recv)), fn(fn), name(std::move(name)) {}
  BuiltinMethod(Value recv, NativeKwMethod kwfn, std::string name)
      : Obj(kKind), recv(std::move(recv)), kwfn(kwfn), name(std::move(name)) {}
  std::string_view TypeName() const override { return "builtin_function_or_method"; }
  void Traverse(Visitor& v) override {
    if (recv.IsHeap()) v.Visit(recv.obj());
  }

  // Calls the native function with the receiver.
  Result<Value> Call(Args args, Kwargs kwargs = {}) const;

  const Value recv;
  const NativeMethod fn = nullptr;
  const NativeKwMethod kwfn = nullptr;
  const std::string name;
};

}  // namespace object
