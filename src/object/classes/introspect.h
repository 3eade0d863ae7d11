// Introspection services of the core: the names dir() lists, the identity
// number id() gives and the length of built-in containers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// The attribute names dir(v) lists, sorted by their bytes, each once:
// a module's namespace names; a class's own and inherited attribute names
// (not the metaclass's); an instance's class names plus its set fields; for
// any other value the methods registered for its type name (a bool also
// gets the positional int methods). No special-method names for built-in
// values.
std::vector<std::string> DirNames(const Value& v);

// id(v): the record's address for heap values. Inline values (ints, floats,
// None, bools, ...) have no address; each gets a number of its own above
// 2^64, so it can never meet an address, and equal inline values share it.
Value IdOf(const Value& v);

// The length of a built-in container: range, list, tuple, bytes,
// bytearray, dict, set, frozenset and str (code points); 0 for any other
// value. A range longer than int64 can count fails with OverflowError.
Result<int64_t> BuiltinLen(const Value& v);

}  // namespace object
