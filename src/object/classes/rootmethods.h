// Methods of the root class read from an instance whose classes do not
// define them (see rootmethods.cpp).
#pragma once

#include <optional>

#include "object/containers/dict.h"
#include "object/text/str.h"
#include "object/core/value.h"

namespace object {

// `obj.<name>` for __str__, __repr__, __hash__, __eq__, __ne__, the four
// order comparisons, __format__, __init__, __dir__, __getattribute__,
// __setattr__, __delattr__ and __sizeof__: a method bound to obj; for the
// class methods __init_subclass__ and __subclasshook__ of an instance, a
// method bound to its class; nullopt for every other name.
std::optional<Value> RootMethodOf(const Value& obj, const Str* name);

// `cls.<name>` for the same names when nothing along the class's resolution
// order defines them: the root class's own method, one value per name,
// taking the object as its first argument; the two class methods bound to
// cls. nullopt for every other name.
std::optional<Value> RootClassAttr(const Value& cls, const Str* name);

// The root class's namespace as `object.__dict__` shows it: those methods
// (the class methods bound to root).
Ref<Dict> RootClassDict(const Value& root);

// `v.<name>` of a built-in value (not an instance, class or module) for
// __getattribute__, __setattr__, __delattr__, __dir__, __sizeof__,
// __init_subclass__, __reduce__ and __reduce_ex__, the root class's
// methods that its type does not answer itself; nullopt otherwise.
std::optional<Value> ValueRootMethodOf(const Value& v, const Str* name);
// Whether name is one of those.
bool IsValueRootMethodName(const Str* name);

// Whether name is a method of the root class in any of the tables above.
bool IsRootMethodName(std::string_view name);

}  // namespace object
