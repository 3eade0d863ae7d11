#include "modules/parquet/column_order.h"

#include <nlohmann/json.hpp>

#include "object/text/str.h"

namespace parquet {

namespace {

void appendEscaped(std::string& out, std::string_view s) {
  static const char* kHex = "0123456789abcdef";
  auto unicode = [&](int32_t cp) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(cp >> shift) & 0xf]);
  };
  out.push_back('"');
  for (size_t i = 0; i < s.size();) {
    int32_t cp;
    int len = object::Utf8SeqLen(s, i, &cp);
    if (len == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no valid sequence
      i++;
      continue;
    }
    switch (cp) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '<':
      case '>':
      case '&':
      case 0x2028:
      case 0x2029: unicode(cp); break;
      default:
        if (cp < 0x20) unicode(cp);
        else out.append(s.substr(i, static_cast<size_t>(len)));
    }
    i += static_cast<size_t>(len);
  }
  out.push_back('"');
}

}  // namespace

std::string NamesToJson(const std::vector<std::string>& names) {
  std::string out = "[";
  for (size_t i = 0; i < names.size(); i++) {
    if (i) out.push_back(',');
    appendEscaped(out, names[i]);
  }
  out.push_back(']');
  return out;
}

std::optional<std::vector<std::string>> NamesFromJson(std::string_view text) {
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
