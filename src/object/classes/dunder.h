// Special methods of built-in values read as attributes: `[1, 2].__len__()`,
// `d.__getitem__(k)`, `x.__eq__(y)`, `s.__mod__(args)`.
//
// Built-in values have no class dictionary, so these names are answered by
// a fixed lookup: each hit is a new bound native method that forwards to the
// core operation the same syntax uses (equality, hashing, subscription,
// iteration, membership, the binary operators). The name is classified by
// its text without a table and nothing is allocated for a miss.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// The bound special method `name` of the built-in value v, or nullopt when
// the name is not one the value's kind answers. Numbers get only the
// general names here (__eq__, __ne__, __str__, __repr__, __hash__,
// __format__); their arithmetic names are the numeric lookup's.
std::optional<Value> BuiltinDunder(const Value& v, std::string_view name);

// Whether a.__eq__(b) compares at all or answers NotImplemented: numbers
// compare with numbers of the same or a lower rank (bool/int < float <
// complex), containers with their own kind (set with frozenset, bytes with
// bytearray), every other kind with anything.
bool EqComparableKinds(const Value& a, const Value& b);

// format(v, spec) for the __format__ method. Installed by the formatting
// code; until then only an empty format spec is understood.
using FormatValueFn = Result<std::string> (*)(const Value& v, std::string_view spec);
void SetFormatValue(FormatValueFn fn);

}  // namespace object
