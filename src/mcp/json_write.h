// The protocol's JSON writer: a parsed tree (nlohmann's, the reader's) in
// the host's wire form.
//
// Every line the server writes and every JSON text it hands to the workbook
// application comes from here: compact output, object keys in ascending byte
// order (nlohmann's default object is a std::map, which already iterates that
// way), strings and numbers by the one host policy of src/jsontext/ (strings
// safe inside HTML and JavaScript, numbers as doubles, non-finite ones as
// null). Request ids are the one exception: they are echoed with their exact
// integer digits (WriteOptions::exact_integers).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "jsontext/json_number.h"
#include "jsontext/json_string.h"

namespace mcp {

using Json = nlohmann::json;

struct WriteOptions {
  bool exact_integers = false;
};

// Appends the compact JSON text of `value` to `out`.
void WriteJson(std::string& out, const Json& value, WriteOptions opts = {});
std::string ToJson(const Json& value, WriteOptions opts = {});

// The string and number forms, for writers that follow a parser's events
// instead of a tree.
using jsontext::WriteJsonInteger;
using jsontext::WriteJsonNumber;
using jsontext::WriteJsonString;
using jsontext::WriteJsonUnsigned;

}  // namespace mcp
