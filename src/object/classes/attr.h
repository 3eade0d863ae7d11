// The attribute protocol: reading, writing and deleting `obj.name`.
//
// GetAttr honours an instance's __getattribute__ (then __getattr__) and
// otherwise hands the read to rawGetAttr, which dispatches once on the kind
// of the receiver: modules, classes, instances, properties, super objects,
// union types and generic aliases have rules of their own; every other
// value goes through one shared chain (functions and methods here, built-in
// values through BuiltinValueAttr) that ends in the AttributeError.
//
// Names are Str records; they are interned on entry (free when they already
// are), since class namespaces and instance layouts key on interned names.
//
// Method calls: LookupMethod finds what `obj.m` would give without making a
// bound method when the attribute is a plain function on the instance's
// class, so `obj.m(args)` costs no allocation; CallMethod builds on it.
#pragma once

#include <optional>

#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/text/str.h"
#include "object/core/value.h"

namespace object {

class Class;

// obj.name, with every hook and error of the protocol.
Result<Value> GetAttr(const Value& obj, const Str* name);
// The same, but a missing attribute gives nullopt: the protocol's own misses
// build no error, and an AttributeError raised by called code (a property,
// __getattr__) also counts as missing. Other errors pass through.
Result<std::optional<Value>> GetAttrOpt(const Value& obj, const Str* name);
// The read without __getattribute__ (what object.__getattribute__ does); it
// still calls __getattr__ for instances.
Result<Value> rawGetAttr(const Value& obj, const Str* name);

// obj.name = value, honouring an instance's __setattr__.
Status SetAttr(const Value& obj, const Str* name, Value value);
// The write without __setattr__ (object.__setattr__, super().__setattr__).
Status rawSetAttr(const Value& obj, const Str* name, Value value);
// del obj.name, honouring an instance's __delattr__.
Status DelAttr(const Value& obj, const Str* name);

// A special method of the value's type, bound to the value: for an instance
// the class attribute found along its class's MRO (never its own fields);
// for a class the attribute of its metaclass. nullopt when the type does
// not define it (built-in values included: their behaviour is native).
Result<std::optional<Value>> LookupSpecial(const Value& obj, const Str* name);

// What `obj.name` gives for a call: either a ready callable, or (self_first)
// a function that must be called with obj put in front of the arguments.
struct MethodRef {
  Value callable;
  bool self_first = false;
};
Result<MethodRef> LookupMethod(const Value& obj, const Str* name);

// obj.name(*args, **kwargs) through the call hooks; no bound method is made
// for a plain function found on an instance's class.
Result<Value> CallMethod(const Value& recv, const Str* name, Args args, Kwargs kwargs = {});

// Whether an error is an AttributeError (or of a subclass of it).
bool isAttributeErr(const Error& err);
// Whether an error means that a module was not found.
bool isModuleNotFound(const Error& err);

// "AttributeError: '<type>' object has no attribute '<name>'".
Error NoAttributeError(std::string_view type_name, std::string_view name);

}  // namespace object
