// See json_write.h for the rules this writer keeps.
#include "mcp/json_write.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "mcp/utf8.h"

namespace mcp {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void WriteInteger(std::string& out, auto n) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, r.ptr);
}

}  // namespace

void WriteJsonString(std::string& out, std::string_view s) {
  out.push_back('"');
  size_t start = 0;  // first byte not yet copied
  size_t i = 0;
  auto flush = [&] { out.append(s.data() + start, i - start); };
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (c >= 0x20 && c != '"' && c != '\\' && c != '<' && c != '>' && c != '&') {
        ++i;
        continue;
      }
      flush();
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          out += "\\u00";
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 15]);
      }
      start = ++i;
      continue;
    }
    size_t len = Utf8SeqLen(s, i);
    if (len == 0) {
      flush();
      out += "\\ufffd";
      start = ++i;
      continue;
    }
    if (len == 3 && c == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(s[i + 2]) & 0xFE) == 0xA8) {
      flush();
      out += (s[i + 2] & 1) ? "\\u2029" : "\\u2028";
      start = i += 3;
      continue;
    }
    i += len;
  }
  flush();
  out.push_back('"');
}

void WriteJsonNumber(std::string& out, double d) {
  char buf[40];
  double a = std::fabs(d);
  bool exponent = a != 0 && (a < 1e-6 || a >= 1e21);
  auto r = std::to_chars(buf, buf + sizeof buf, d,
                         exponent ? std::chars_format::scientific : std::chars_format::fixed);
  char* end = r.ptr;
  // A one-digit negative exponent is written without the padding zero
  // ("1e-7", not "1e-07"); positive ones only occur from 1e21 up.
  if (exponent && end - buf >= 4 && end[-4] == 'e' && end[-3] == '-' && end[-2] == '0') {
    end[-2] = end[-1];
    --end;
  }
  out.append(buf, end);
}

void WriteJson(std::string& out, const Json& v, WriteOptions opts) {
  using T = Json::value_t;
  constexpr int64_t kExact = int64_t{1} << 53;
  switch (v.type()) {
    case T::null:
    case T::discarded:
      out += "null";
      return;
    case T::boolean:
      out += v.get<bool>() ? "true" : "false";
      return;
    case T::number_integer: {
      int64_t n = v.get<int64_t>();
      if (opts.exact_integers || (n >= -kExact && n <= kExact)) WriteInteger(out, n);
      else WriteJsonNumber(out, static_cast<double>(n));
      return;
    }
    case T::number_unsigned: {
      uint64_t n = v.get<uint64_t>();
      if (opts.exact_integers || n <= static_cast<uint64_t>(kExact)) WriteInteger(out, n);
      else WriteJsonNumber(out, static_cast<double>(n));
      return;
    }
    case T::number_float: {
      double d = v.get<double>();
      // Non-finite numbers have no JSON form; the parser never produces them.
      if (std::isfinite(d)) WriteJsonNumber(out, d);
      else out += "null";
      return;
    }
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
