// See json_write.h for the rules this writer keeps.
#include "mcp/json_write.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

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
  // The shortest digits come from to_chars in scientific form; the decimal
  // point is then placed by hand, because to_chars in fixed form writes a
  // large double's exact value ("12345678901234567168") where the shortest
  // digits padded with zeros ("12345678901234567000") are wanted.
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
  size_t e = sci.find('e');
  std::string_view mant = sci.substr(0, e);
  int exp = 0;
  std::string_view ex_text = sci.substr(e + 1);
  if (ex_text.starts_with('+')) ex_text.remove_prefix(1);
  std::from_chars(ex_text.data(), ex_text.data() + ex_text.size(), exp);
  if (mant.starts_with('-')) {
    out.push_back('-');
    mant.remove_prefix(1);
  }
  std::string digits;
  for (char c : mant)
    if (c != '.') digits.push_back(c);
  double a = std::fabs(d);
  if (a != 0 && (a < 1e-6 || a >= 1e21)) {
    out.push_back(digits[0]);
    if (digits.size() > 1) out.append(".").append(digits, 1);
    out.push_back('e');
    out.push_back(exp < 0 ? '-' : '+');
    std::string ex = std::to_string(exp < 0 ? -exp : exp);
    // Positive exponents have at least two digits; negative ones do not.
    if (exp > 0 && ex.size() < 2) ex.insert(0, "0");
    out += ex;
    return;
  }
  int point = exp + 1;  // digits before the decimal point
  if (point <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-point), '0');
    out += digits;
  } else if (static_cast<size_t>(point) >= digits.size()) {
    out += digits;
    out.append(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    out.append(digits, 0, static_cast<size_t>(point));
    out.push_back('.');
    out.append(digits, static_cast<size_t>(point));
  }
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
