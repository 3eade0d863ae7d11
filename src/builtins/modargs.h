// Argument readings shared by the native modules: the integer option and
// the bytes-like argument (path-like text: ArgStr in ospathtext.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "object/text/byteslike.h"
#include "object/functions/native.h"
#include "object/core/value.h"

namespace builtins {

// The integer option at position i: an inline int gives its value, a bool
// 1 or 0; a missing argument and any other value (None, a float, a text, an
// int beyond int64) give the default.
inline int64_t optInt(object::Args args, size_t i, int64_t def) {
  if (i >= args.size()) return def;
  const object::Value& v = args[i];
  if (v.IsSmallInt()) return v.AsSmallInt();
  if (v.IsBool()) return v.AsBool() ? 1 : 0;
  return def;
}

// Whether the value is an integer option (inline int or bool).
inline bool isIntOption(const object::Value& v) { return v.IsSmallInt() || v.IsBool(); }

// The bytes of a bytes-like argument at position i (Bytes, ByteArray,
// MemoryView); nullopt for a missing argument and every other value.
inline std::optional<std::string_view> bytesArg(object::Args args, size_t i) {
  if (i >= args.size()) return std::nullopt;
  return object::BytesLike(args[i]);
}

}  // namespace builtins
