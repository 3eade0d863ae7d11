// See json_write.h for the rules this writer keeps.
#include "mcp/json_write.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>


namespace mcp {
namespace {

void WriteInteger(std::string& out, auto n) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, r.ptr);
}

constexpr int64_t kExact = int64_t{1} << 53;

}  // namespace

void WriteJsonInteger(std::string& out, int64_t n, WriteOptions opts) {
  if (opts.exact_integers || (n >= -kExact && n <= kExact)) WriteInteger(out, n);
  else WriteJsonNumber(out, static_cast<double>(n));
}

void WriteJsonUnsigned(std::string& out, uint64_t n, WriteOptions opts) {
  if (opts.exact_integers || n <= static_cast<uint64_t>(kExact)) WriteInteger(out, n);
  else WriteJsonNumber(out, static_cast<double>(n));
}

void WriteJsonFloat(std::string& out, double d) {
  // Non-finite numbers have no JSON form; the parser never produces them.
  if (std::isfinite(d)) WriteJsonNumber(out, d);
  else out += "null";
}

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
      WriteJsonInteger(out, v.get<int64_t>(), opts);
      return;
    case T::number_unsigned:
      WriteJsonUnsigned(out, v.get<uint64_t>(), opts);
      return;
    case T::number_float:
      WriteJsonFloat(out, v.get<double>());
      return;
    case T::string:
      WriteJsonString(out, v.get_ref<const std::string&>());
      return;
    case T::binary:
      out += "null";
      return;
    case T::array: {
      out.push_back('[');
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
