// Reading JSON text that comes from outside: request lines from the client
// and the answers the workbook application leaves behind.
//
// nlohmann's parser is strict where the protocol's peers are not: it refuses
// invalid UTF-8 and lone surrogate escapes ("\ud800"), which clients do send
// (a JavaScript string may hold half a surrogate pair). Such text is read the
// lenient way instead: each invalid byte and each lone surrogate becomes
// U+FFFD. Nesting is bounded before parsing, so that no later recursive walk
// (the writer, the application) meets an unbounded depth.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mcp/json_write.h"
#include "object/core/result.h"

namespace mcp {

// Deeper than any message the server or the application has a use for.
inline constexpr int kMaxJsonDepth = 1000;

// Parses one JSON text; the error is the parser's message.
object::Result<Json> ParseJson(std::string_view text);

// The depth check and repair of ParseJson alone, for readers that walk the
// text event by event: the text to parse (`text` itself, or a repaired copy
// in `buf`), or the error.
object::Result<std::string_view> PrepareJson(std::string_view text, std::string& buf);

// One member of an object: its key and its value's JSON text.
struct JsonMember {
  std::string key;
  std::string text;
};

// The members of the JSON object `text` in key order, each value's text
// exactly as WriteJson writes the parsed value (a key given twice keeps its
// last value, as in the parsed tree), without building the tree. Fails as
// ParseJson does, and with "not a JSON object" for any other JSON value.
// Made for the application's answers, which the language's json.dumps
// writes: its NaN, Infinity and -Infinity are read as null, the number
// policy's form for them (src/jsontext/json_number.h).
object::Result<std::vector<JsonMember>> ReadObjectMembers(std::string_view text);

// Appends the object of `members` (in their order) as WriteJson writes it.
void WriteJsonMembers(std::string& out, const std::vector<JsonMember>& members);

}  // namespace mcp
