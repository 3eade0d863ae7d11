/*
 * Writes a list of column names as JSON text and reads such text back, keeping the order of the
 * names.
 */
#include "modules/parquet/column_order.h"

#include <nlohmann/json.hpp>

#include "jsontext/json_string.h"

namespace parquet {

std::string NamesToJson(const std::vector<std::string>& names) {
  std::string out = "[";
  for (size_t i = 0; i < names.size(); i++) {
    if (i) out.push_back(',');
    jsontext::WriteJsonString(out, names[i]);
  }
  out.push_back(']');
  return out;
}

std::optional<std::vector<std::string>> NamesFromJson(std::string_view text) {
  // With exceptions off, unparsable text yields a discarded value, which is not an array and so
  // ends in nullopt below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_array() || j.empty()) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& e : j) {
    if (!e.is_string()) return std::nullopt;
    names.push_back(e.get<std::string>());
  }
  return names;
}

}  // namespace parquet
