// Reading the bytes of bytes-like values without copying.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "object/core/value.h"

namespace object {

// The bytes of a Bytes, ByteArray or MemoryView: the value's own storage
// (valid until that value changes). nullopt for every other value.
std::optional<std::string_view> BytesLike(const Value& v);

// The byte-or-bytes argument of byte searches: a bytes-like value's bytes,
// or one byte for an inline int or a bool in 0..255. nullopt otherwise (the
// caller words the error). A single byte is kept in *scratch.
std::optional<std::string_view> ByteSub(const Value& v, std::string* scratch);

inline Value BoolOf(bool b) { return Value::Bool(b); }

}  // namespace object
