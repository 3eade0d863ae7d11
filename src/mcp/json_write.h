// The protocol's JSON writer.
//
// Every line the server writes and every JSON text it hands to the workbook
// application comes from here, so the wire form is decided in one place:
// compact output, object keys in ascending byte order (nlohmann's default
// object is a std::map, which already iterates that way), "<", ">", "&",
// U+2028 and U+2029 escaped so the text is safe to embed in HTML and in
// JavaScript source, invalid UTF-8 replaced by U+FFFD, and numbers carried
// as doubles and written in their shortest round-trip form ("1e+21" from
// 1e21 up and below 1e-6, plain decimals between).
//
// Integers that a double holds exactly (|n| <= 2^53) are written as the same
// digits; larger ones are first rounded to a double, as every number the
// server passes on is a double. Request ids are the one exception: they are
// echoed with their exact integer digits (WriteOptions::exact_integers).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "script/json_text.h"

namespace mcp {

using Json = nlohmann::json;

struct WriteOptions {
  bool exact_integers = false;
};

// Appends the compact JSON text of `value` to `out`.
void WriteJson(std::string& out, const Json& value, WriteOptions opts = {});
std::string ToJson(const Json& value, WriteOptions opts = {});

// The string and number forms (shared with the preview's state dump).
using script::WriteJsonNumber;
using script::WriteJsonString;

// The forms WriteJson gives integers and floating numbers, for writers
// that follow a parser's events instead of a tree.
void WriteJsonInteger(std::string& out, int64_t n, WriteOptions opts = {});
void WriteJsonUnsigned(std::string& out, uint64_t n, WriteOptions opts = {});
void WriteJsonFloat(std::string& out, double d);

}  // namespace mcp
