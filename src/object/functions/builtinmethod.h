// Native functions as values: a native method and its receiver.
//
// Calling one follows the method-call contract of the built-in types:
//  - a keyword form (kwfn) gets the receiver, the positional and the keyword
//    arguments;
//  - a positional form gets no keywords, except the few methods whose
//    parameters have names (split, encode, to_bytes, ...): their keywords
//    are moved onto positions first (see MethodKwNames);
//  - the unbound form (`str.upper`, made by UnboundMethod) takes the
//    receiver as its first argument and checks its type before the call;
//  - a bool receiver of an int method is handed over as the int 0 or 1.
// Methods installed on classes (the exception methods, object's __new__)
// have no receiver (None) and get the instance as their first argument.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "object/functions/native.h"
#include "object/core/value.h"

namespace object {

class BuiltinMethod final : public Container {
 public:
  static constexpr Kind kKind = Kind::BuiltinMethod;
  BuiltinMethod(Value recv, NativeMethod fn, std::string name)
      : Container(kKind), recv(std::move(recv)), fn(fn), name(std::move(name)) {}
  BuiltinMethod(Value recv, NativeKwMethod kwfn, std::string name)
      : Container(kKind), recv(std::move(recv)), kwfn(kwfn), name(std::move(name)) {}
  std::string_view TypeName() const override { return "builtin_function_or_method"; }
  void Traverse(Visitor& v) override {
    if (recv.IsHeap()) v.Visit(recv.obj());
  }

  // Calls the native function with the receiver.
  Result<Value> Call(Args args, Kwargs kwargs = {}) const;

  // Whether a call without keywords is the native function on the
  // receiver and the arguments as they are (no unbound form, no bool
  // receiver turned int): what the operator and attribute fast paths call
  // through CallPlain.
  bool Plain() const { return unbound_of.empty() && !bool_as_int; }
  Result<Value> CallPlain(Args args) const { return fn ? fn(recv, args) : kwfn(recv, args, {}); }

  const Value recv;
  const NativeMethod fn = nullptr;
  const NativeKwMethod kwfn = nullptr;
  const std::string name;
  // Set for the unbound form: the type whose method this is ("str" for
  // str.upper); the receiver then comes as the first argument.
  std::string unbound_of;
  // The method is an int method read on a bool: the receiver is passed as
  // the int 0 or 1.
  bool bool_as_int = false;
};

// The parameter names of the positional methods that accept keywords
// ("split" -> sep, maxsplit); null for every other method name.
const std::vector<std::string_view>* MethodKwNames(std::string_view method);

// The type check of the unbound form: the first argument must be of the
// method's type (a bool for an int method and a bytearray for a bytes
// method pass too).
Status UnboundSelfCheck(std::string_view type_name, std::string_view method, Args args);

}  // namespace object
