// Argument helpers shared by the methods of the built-in types.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace methods {

// The count check of native methods, always worded
// "TypeError: NAME() takes LO to HI arguments (N given)".
// Inline: every native method call runs it.
object::Error ArityError(std::string_view name, size_t given, size_t lo, size_t hi);
inline object::Status Arity(std::string_view name, object::Args args, size_t lo, size_t hi) {
  if (args.size() >= lo && args.size() <= hi) [[likely]]
    return object::Ok();
  return ArityError(name, args.size(), lo, hi);
}

// The text of a str argument; "TypeError: must be str or None, not T"
// for anything else.
object::Result<std::string_view> AsStr(const object::Value& v);

inline int64_t BoolToInt64(bool b) { return b ? 1 : 0; }

// An optional integer argument: an int that fits int64, or a bool; nullopt
// for anything else (the caller then uses its default).
std::optional<int64_t> OptionalInt(const object::Value& v);

// The first argument, or None.
inline object::Value Arg0OrNil(object::Args args) { return args.empty() ? object::Value() : args[0]; }

// The search window [start, stop) from the optional arguments at positions
// i and i + 1, clamped to [0, len]; negative values count from the end and
// values that are not OptionalInt keep the defaults 0 and len.
struct Window {
  int64_t start, stop;
};
Window StrBounds(object::Args args, size_t i, int64_t len);

}  // namespace methods
