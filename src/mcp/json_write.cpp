// See json_write.h for the rules this writer keeps.
#include "mcp/json_write.h"

#include <cstdint>
#include <string>

namespace mcp {

// Appends, so text already in `out` stays. It calls itself once per nesting level, so stack use
// grows with the depth of the tree, which the caller has to bound.
void WriteJson(std::string& out, const Json& v, WriteOptions opts) {
  using T = Json::value_t;
  switch (v.type()) {
    case T::null:
    case T::discarded:
      out += "null";
      return;
    case T::boolean:
      out += v.get<bool>() ? "true" : "false";
      return;
    case T::number_integer:
      // The option matters for the two integer kinds alone, yet it is handed down in the recursive
      // calls, so integers nested in arrays and objects follow it too.
      WriteJsonInteger(out, v.get<int64_t>(), opts.exact_integers);
      return;
    case T::number_unsigned:
      WriteJsonUnsigned(out, v.get<uint64_t>(), opts.exact_integers);
      return;
    case T::number_float:
      WriteJsonNumber(out, v.get<double>());
      return;
    case T::string:
      WriteJsonString(out, v.get_ref<const std::string&>());
      return;
    case T::binary:
      // JSON has no binary form; null keeps the surrounding text valid.
      out += "null";
      return;
    case T::array: {
      out.push_back('[');
      // The comma goes before each element but the first, so an empty array gives "[]".
      bool first = true;
      for (const auto& e : v) {
        if (!first) out.push_back(',');
        first = false;
        WriteJson(out, e, opts);
      }
      out.push_back(']');
      return;
    }
    case T::object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [k, e] : v.items()) {
        if (!first) out.push_back(',');
        first = false;
        WriteJsonString(out, k);
        out.push_back(':');
        WriteJson(out, e, opts);
      }
      out.push_back('}');
      return;
    }
  }
}

std::string ToJson(const Json& value, WriteOptions opts) {
  std::string out;
  WriteJson(out, value, opts);
  return out;
}

}  // namespace mcp
