// See json_read.h.
#include "mcp/json_read.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "mcp/utf8.h"

namespace mcp {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of the "\uXXXX" escape at s[i], or -1.
int EscapeAt(std::string_view s, size_t i) {
  if (i + 6 > s.size() || s[i] != '\\' || s[i + 1] != 'u') return -1;
  int v = 0;
  for (size_t k = 2; k < 6; ++k) {
    int h = HexValue(s[i + k]);
    if (h < 0) return -1;
    v = v * 16 + h;
  }
  return v;
}

// Returns `in`, or `buf` holding a repaired copy when `in` has invalid UTF-8
// or lone surrogate escapes. Backslash pairs are stepped over as units so
// that an escaped backslash followed by "u" is left alone.
std::string_view Repair(std::string_view in, std::string& buf) {
  bool copying = false;
  size_t i = 0;
  auto begin_copy = [&] {
    if (!copying) {
      buf.assign(in.data(), i);
      copying = true;
    }
  };
  while (i < in.size()) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    if (c == '\\' && i + 1 < in.size()) {
      int v = EscapeAt(in, i);
      if (v >= 0xD800 && v <= 0xDBFF) {
        int low = EscapeAt(in, i + 6);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          if (copying) buf.append(in.data() + i, 12);
          i += 12;
          continue;
        }
      }
      if (v >= 0xD800 && v <= 0xDFFF) {
        begin_copy();
        buf += "\\ufffd";
        i += 6;
        continue;
      }
      if (copying) buf.append(in.data() + i, 2);
      i += 2;
      continue;
    }
    if (c < 0x80) {
      if (copying) buf.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    size_t len = Utf8SeqLen(in, i);
    if (len == 0) {
      begin_copy();
      buf += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (copying) buf.append(in.data() + i, len);
    i += len;
  }
  return copying ? std::string_view(buf) : in;
}

// What a scan outside strings finds: nesting deeper than kMaxJsonDepth,
// and numbers the number policy must read (see NumbersByPolicy): words that
// start with N or I (strict JSON has only true, false and null), exponents
// and runs of digits long enough to leave a double's range. Malformed text
// is left for the parser to refuse.
struct Outline {
  bool too_deep = false;
  bool beyond_json = false;
};

Outline Scan(std::string_view s) {
  Outline o;
  int depth = 0;
  bool in_string = false;
  size_t digits = 0;  // the run of digits just before
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
      continue;
    }
    switch (c) {
      case '"': in_string = true; break;
      case '[':
      case '{':
        if (++depth > kMaxJsonDepth) o.too_deep = true;
        break;
      case ']':
      case '}': --depth; break;
      case 'N':
      case 'I': o.beyond_json = true; break;
      case 'e':
      case 'E':
        if (digits > 0) o.beyond_json = true;
        break;
      default: break;
    }
    digits = c >= '0' && c <= '9' ? digits + 1 : 0;
    if (digits > std::numeric_limits<double>::max_exponent10) o.beyond_json = true;
  }
  return o;
}

// The number policy (src/jsontext/json_number.h) on the way in: NaN,
// Infinity, -Infinity (which the language's json.dumps writes) and numbers
// beyond a double's range (an integer of any size, 1e400) are read as
// null, for JSON has no form for them and one such number must not cost the
// whole answer. Strings and everything else are copied for the parser.
std::string NumbersByPolicy(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  bool in_string = false;
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if (in_string) {
      out.push_back(c);
      ++i;
      if (c == '\\' && i < s.size()) out.push_back(s[i++]);
      else if (c == '"') in_string = false;
      continue;
    }
    std::string_view rest = s.substr(i);
    size_t word = rest.starts_with("NaN") ? 3 : rest.starts_with("Infinity") ? 8 : rest.starts_with("-Infinity") ? 9 : 0;
    if (word) {
      out += "null";
      i += word;
      continue;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      size_t end = rest.find_first_not_of("+-.0123456789eE");
      std::string number(rest.substr(0, end));
      if (std::isinf(std::strtod(number.c_str(), nullptr))) out += "null";
      else out += number;
      i += number.size();
      continue;
    }
    if (c == '"') in_string = true;
    out.push_back(c);
    ++i;
  }
  return out;
}

// Follows the parser's events and writes each value as WriteJson writes
// its tree: objects collect their members, sorted and written when they
// close. The outermost object's members are kept apart.
class MemberWriter {
 public:
  bool null() { return Scalar("null"); }
  bool boolean(bool b) { return Scalar(b ? "true" : "false"); }
  bool number_integer(Json::number_integer_t n) { return WriteJsonInteger(Slot(), n), true; }
  bool number_unsigned(Json::number_unsigned_t n) { return WriteJsonUnsigned(Slot(), n), true; }
  bool number_float(Json::number_float_t d, const std::string&) { return WriteJsonNumber(Slot(), d), true; }
  bool string(std::string& s) { return WriteJsonString(Slot(), s), true; }
  bool binary(Json::binary_t&) { return Scalar("null"); }
  bool start_object(size_t) {
    if (levels_.empty()) top_is_object_ = true;
    levels_.emplace_back(true);
    return true;
  }
  bool start_array(size_t) {
    levels_.emplace_back(false);
    levels_.back().text = "[";
    return true;
  }
  bool key(std::string& k) {
    levels_.back().members.push_back(JsonMember{std::move(k), std::string()});
    return true;
  }
  bool end_object() {
    Level l = std::move(levels_.back());
    levels_.pop_back();
    // Stable: of two equal keys the later one ends up last and is kept.
    // The application mostly answers in key order already.
    auto by_key = [](const JsonMember& a, const JsonMember& b) { return a.key < b.key; };
    if (!std::is_sorted(l.members.begin(), l.members.end(), by_key))
      std::stable_sort(l.members.begin(), l.members.end(), by_key);
    std::vector<JsonMember> kept;
    kept.reserve(l.members.size());
    for (auto& m : l.members) {
      if (!kept.empty() && kept.back().key == m.key) kept.back() = std::move(m);
      else kept.push_back(std::move(m));
    }
    if (levels_.empty()) {
      top_ = std::move(kept);
      return true;
    }
    WriteJsonMembers(Slot(), kept);
    return true;
  }
  bool end_array() {
    Level l = std::move(levels_.back());
    levels_.pop_back();
    l.text.push_back(']');
    if (!levels_.empty()) Slot() += l.text;
    return true;
  }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = e.what();
    return false;
  }

  object::Result<std::vector<JsonMember>> Result() {
    if (error_) return object::Error::Text(*error_);
    if (!top_is_object_) return object::Error::Text("not a JSON object");
    return std::move(top_);
  }

 private:
  struct Level {
    explicit Level(bool is_object) : object(is_object) {}
    bool object;
    std::vector<JsonMember> members;  // objects
    std::string text;                 // arrays: the text so far
    bool first = true;
  };

  // Where the next value's text goes: the open member of an object, or the
  // end of an array's text after a comma.
  std::string& Slot() {
    if (levels_.empty()) return scratch_;
    Level& l = levels_.back();
    if (l.object) return l.members.back().text;
    if (!l.first) l.text.push_back(',');
    l.first = false;
    return l.text;
  }
  bool Scalar(const char* text) {
    Slot() += text;
    return true;
  }

  std::vector<Level> levels_;
  std::vector<JsonMember> top_;
  std::string scratch_;  // a top-level value that is not an object
  bool top_is_object_ = false;
  std::optional<std::string> error_;
};

}  // namespace

void WriteJsonMembers(std::string& out, const std::vector<JsonMember>& members) {
  out.push_back('{');
  for (size_t i = 0; i < members.size(); ++i) {
    if (i) out.push_back(',');
    WriteJsonString(out, members[i].key);
    out.push_back(':');
    out += members[i].text;
  }
  out.push_back('}');
}

object::Result<std::vector<JsonMember>> ReadObjectMembers(std::string_view text) {
  Outline outline = Scan(text);
  if (outline.too_deep) return object::Error::Text("JSON nested too deeply");
  std::string buf, words;
  std::string_view clean = Repair(text, buf);
  if (outline.beyond_json) {
    words = NumbersByPolicy(clean);
    clean = words;
  }
  MemberWriter writer;
  Json::sax_parse(clean.begin(), clean.end(), &writer);
  return writer.Result();
}

object::Result<std::string_view> PrepareJson(std::string_view text, std::string& buf) {
  if (Scan(text).too_deep) return object::Error::Text("JSON nested too deeply");
  return Repair(text, buf);
}

object::Result<Json> ParseJson(std::string_view text) {
  std::string buf;
  std::string_view clean = TRY(PrepareJson(text, buf));
  try {
    return Json::parse(clean.begin(), clean.end());
  } catch (const Json::exception& e) {
    return object::Error::Text(e.what());
  }
}

}  // namespace mcp
