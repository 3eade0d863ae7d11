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
#pragma once

#include <optional>
#include <string_view>

#include "object/core/result.h"
#include "object/text/str.h"
#include "object/core/value.h"

namespace object {

// The attribute `name` of the built-in value v; nullopt when no stage has
// one. Errors come only from computing an attribute that exists.
Result<std::optional<Value>> BuiltinValueAttr(const Value& v, const Str* name);


}  // namespace object
