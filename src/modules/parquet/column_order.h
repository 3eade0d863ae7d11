// The key-value entry that keeps the caller's column order: its key, the
// JSON text written for a list of names, and the order read back from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parquet {

inline constexpr std::string_view kColumnOrderKey = "korvo_columns";

// A compact JSON array of JSON strings, written by the host's one escaper
// (src/jsontext/json_string.h).
std::string NamesToJson(const std::vector<std::string>& names);

// The names of a JSON array of strings with at least one element; nullopt
// for anything else (unparsable text, null, an empty array, a non-string
// element).
std::optional<std::vector<std::string>> NamesFromJson(std::string_view text);

}  // namespace parquet
