// In-place operators (x += y, x |= y, ...) and dict merging.
//
// InplaceBinary changes the mutable built-in values in place (list,
// bytearray, dict, non-frozen set), so every other holder of the value
// sees the change, and gives every other value the binary operation's new
// value. An instance takes part through its class's __iadd__ and friends;
// NotImplemented from one of those falls back to the binary operation.
#pragma once

#include <cstdint>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

class Dict;

// The value to bind to the target of `left op= right`; op is the plain
// operator's token kind (+ for +=).
Result<Value> InplaceBinary(int64_t op, const Value& left, const Value& right);

// Copies the entries of any value with a callable `keys` and subscription
// into d; false (nothing copied) when src has no callable keys.
Result<bool> dictUpdateFromMapping(Dict& d, const Value& src);

// Whether two dicts, or the dict payloads of dict-subclass instances, hold
// equal entries, without consulting the instances' own __eq__. Never fails:
// a failing comparison counts as unequal.
bool RawDictEqual(const Value& a, const Value& b);

}  // namespace object
