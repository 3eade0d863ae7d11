// Classes derived from built-in types.
//
// A built-in type (int, list, dict, ...) is not a Class, so when a class
// statement names one as a base, or a script reads `int.__new__`, the core
// needs a real Class in its place: the built-in base class, one per type
// name, made on first use and kept for the process. Its only attributes are
// native __new__ and __init__ (receiver None; the class or instance comes as
// the first argument). An instance of a derived class carries a payload, a
// plain value of the built-in type that holds its built-in state; the
// built-in operations work on the payload in place.
//
// Immutable kinds (int, float, str, bytes, tuple, frozenset) are filled by
// __new__ and __init__ leaves them alone; the others (list, dict, set,
// bytearray) start empty and __init__ fills them. Filling reads only the
// first positional argument, the way the built-in constructor would (the
// keywords count for dict only).
#pragma once

#include <string>
#include <string_view>

#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/classes/instance.h"
#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// The built-in base class of a subclassable type name or "module"; null for
// any other name. The same Class for a name on every call.
Class* BuiltinBaseClass(std::string_view type_name);

// When new_fn and init_fn are the native __new__ and __init__ of a value
// type's built-in base class (a class overriding neither), the payload kind
// that NewPayloadInstance takes; -1 otherwise.
int PayloadCreationKind(const Value& new_fn, const Value& init_fn);
// Calls cls as its built-in base's __new__ and __init__ would, without a
// call through the interpreter: a class of PayloadCreationKind `kind`.
Result<Value> NewPayloadInstance(Class* cls, int kind, Args args, Kwargs kwargs);

// Whether k is the built-in base class of one of the subclassable value
// types (not of "module").
bool IsValueTypeBaseClass(Class* k);

// Fills an instance's payload from constructor arguments (those after the
// class or instance). Nothing happens for an instance without a payload.
Status PopulatePayload(Instance* inst, Args args, Kwargs kwargs);

// Adds the pairs of a source to d: a dict's entries in order, else the
// two-item elements of an iterable ("ValueError: dictionary update sequence
// element has length != 2" otherwise). An instance source stands for its
// payload. Pairs set before a failure stay set.
Status DictUpdateFrom(Dict& d, const Value& source);

// The built-in type name a class inherits: its own, else the first one
// found among its bases, depth first; empty when none.
std::string InheritedBuiltinBase(const Class* c);

// The special method `name` that an instance of cls runs: the first along
// its MRO, where the built-in base class of a value type counts as holding
// the special methods its values have (`class S(str, Mixin)` compares as str
// does, `class S(Mixin, str)` as Mixin does). Null when no class holds it or
// the built-in type's comes first: the caller then works on the payload.
const Value* SpecialLookup(Class* cls, const Str* name);

// The payload of an instance whose class does not define `name` along its
// resolution order (SpecialLookup); the value itself otherwise.
Value PayloadIfNotOverridden(const Value& v, std::string_view name);

// bytes(x) and bytearray(x) for one argument: a copy of a bytes-like
// value's bytes, a count of zero bytes, a str's UTF-8 bytes, the result of
// __bytes__ (bytes only), or the values 0..255 of an iterable.
Result<std::string> BytesFromValue(const Value& x, bool bytearray);

}  // namespace object
