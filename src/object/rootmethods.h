// Methods of the root class read from an instance whose classes do not
// define them (see rootmethods.cpp).
#pragma once

#include <optional>

#include "object/str.h"
#include "object/value.h"

namespace object {

// `obj.<name>` for __str__, __repr__, __hash__, __eq__, __ne__, the four
// order comparisons, __format__, __init__, __dir__, __getattribute__,
// __setattr__, __delattr__ and __sizeof__: a method bound to obj; nullopt
// for every other name.
std::optional<Value> RootMethodOf(const Value& obj, const Str* name);

}  // namespace object
