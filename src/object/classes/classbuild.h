// Class creation: from a class statement's parts (or type(name, bases, ns))
// to a Class value.
//
// BuildClassKw picks the metaclass (the statement's own, else the first base
// that has one; no "most derived" search and no conflict check), lets a
// metaclass that is a Class build the class through its __new__ and
// __init__, and otherwise builds it with makeClass. makeClass copies the
// namespace, records the defining module and the inherited built-in base,
// marks functions as owned by the class, then calls __set_name__ on the
// descriptor instances (namespace order) and the nearest __init_subclass__.
// Everything that runs script code goes through the call hooks; without them
// (before any script has run) classes are still made, silently skipping
// those calls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// The class a base expression's value stands for: a Class itself, the
// built-in base class of a subclassable built-in type object, the origin
// class of a generic alias, or the root metaclass for the type object
// `type`; null when the value is no base (the type object `object` among
// them, so naming it is the same as naming no base).
Class* ClassBase(const Value& v);

// The ClassBase results of a tuple's items, non-bases skipped; empty for
// any other value.
std::vector<Ref<Class>> tupleToClasses(const Value& v);

// Creates the class of a class statement. meta is None when the statement
// names no metaclass. The result is normally a Class, but a metaclass
// __new__ may return any value, which is then the result.
Result<Value> BuildClassKw(std::string_view name, std::vector<Ref<Class>> bases, Dict& ns,
                           const Value& meta, Kwargs kw);

// Builds a class without consulting the metaclass's methods; meta is only
// recorded.
Result<Ref<Class>> makeClass(std::string_view name, std::vector<Ref<Class>> bases, Dict& ns,
                             const Value& meta, Kwargs kw);

// Calls the nearest __init_subclass__ of cls's bases with the keywords.
Status runInitSubclass(Class* cls, Kwargs kw);

// Marks a namespace value (and what a classmethod, staticmethod or property
// wraps) as belonging to cls, through the owner hook.
void SetMethodOwner(const Value& v, Class* cls);

// The exception an error carries, with note appended to its __notes__.
Error excWithNote(const Error& err, std::string_view note);

// The built-in type name a class inherits (its own, else the first found
// depth-first through its bases), empty for none.
std::string_view inheritedBuiltinBase(const Class* c);

// The native type.__new__(metaclass, name, bases, namespace, **kw).
Result<Value> typeNew(const Value& recv, Args args, Kwargs kw);

// Puts type.__new__ into the root metaclass's namespace (at its creation).
void installTypeNew(Class* type);

}  // namespace object
