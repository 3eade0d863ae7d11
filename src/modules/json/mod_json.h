// The JSON reader and writer behind the _json module, also used directly by
// the forms runtime to decode the arguments of every event.
#pragma once

#include <string>
#include <string_view>

#include "object/core/result.h"
#include "object/core/value.h"

namespace builtins {

// Parses one JSON value filling the whole text (white space around it
// allowed). Errors are "json.JSONDecodeError: MSG: line L column C (char P)"
// with byte positions, "ValueError: invalid number "TOKEN"" for a number
// that does not convert, and RecursionError past kMaxJsonDepth levels.
object::Result<object::Value> DecodeJSON(std::string_view text);

// Nesting that the reader and the writer follow before they stop.
constexpr int kMaxJsonDepth = 1000;

// Appends the JSON text of v (ASCII only, \uXXXX escapes) to out: true when
// the whole value was written, false when it holds something the writer
// does not cover (a set, bytes, an instance, a non-str key, ...), which the
// caller then encodes another way. Nesting beyond kMaxJsonDepth fails with
// "ValueError: Circular reference detected" when a container holds itself,
// else with RecursionError.
object::Result<bool> EncodeJSON(std::string& out, const object::Value& v, bool sort_keys,
                                std::string_view item_sep, std::string_view kv_sep);

}  // namespace builtins
