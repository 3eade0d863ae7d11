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
class Instance;
class Module;
class Property;
class Super;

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

// ---- the rules of the read by kind ----------------------------------------
// Shared by the stages of the read (attr.cpp) and the attributes of
// functions (funcattr.cpp). Each rule gives the attribute, nullopt for a
// miss (the entry point words the AttributeError for the receiver's kind,
// so a miss that nobody reports builds no text), or the error of code it
// called.

using AttrLookup = Result<std::optional<Value>>;

AttrLookup readInstanceAttr(const Value& obj, Instance* inst, const Str* name);
AttrLookup readClassAttr(Class* cls, const Str* name);
AttrLookup readModuleAttr(Module* m, const Str* name);
AttrLookup readPropertyAttr(const Value& obj, Property* p, const Str* name);
AttrLookup readSuperAttr(Super* s, const Str* name);
// Functions, methods and their wrappers; nullopt passes the name on to the
// built-in values' rules.
AttrLookup readCallableAttr(const Value& v, const Str* name);

// The AttributeError a miss on obj reports.
Error attrMissError(const Value& obj, const Str* name);

// ---- built-in values --------------------------------------------------------
// Attributes of built-in values: everything that is not a module, class,
// instance, property, super object, union type or generic alias.
//
// BuiltinValueAttr runs, in this order, the stages of the attribute read
// that serve such values:
//   1-9   data attributes: real/imag/numerator/denominator of numbers, the
//         fields of named tuples, the shape attributes of memory views,
//         start/stop/step of ranges and slices, slice.indices;
//   20    __class__, the type object (through the type_object hook);
//   21    the numeric special methods (__add__, __round__, ...);
//   22    the special methods of built-in values (__len__, __eq__, ...);
//   23    the native method registries, keyword registry first, with the int
//         methods serving bools;
//   24    the attributes of builtin function and type objects (`str.upper`);
//   25    the builtin_attr hook (a dict value's fromkeys);
//   26    __call__ of a callable, which is the value itself;
//   then  the root class's methods that built-in values take as they are
//         (__getattribute__, __sizeof__, __reduce_ex__, ...; rootmethods.h).
// The attribute protocol runs the stages of functions and methods (__name__,
// __doc__, __self__, ...) before calling this, and words the final
// AttributeError itself when the answer is nullopt.

// The attribute `name` of the built-in value v; nullopt when no stage has
// one. Errors come only from computing an attribute that exists.
Result<std::optional<Value>> BuiltinValueAttr(const Value& v, const Str* name);

}  // namespace object
