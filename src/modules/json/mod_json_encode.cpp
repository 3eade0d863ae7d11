// The JSON writer: one pass over a tree of plain values into one buffer.
//
// Value kinds are told apart by their concrete type, never by class: an
// instance of a subclass of dict or str is declined, and the script-level
// encoder of the json module takes over. Strings are scanned once; runs of
// printable ASCII are copied as they are, everything else is escaped so
// the text stays ASCII. The containers being written are kept on a stack,
// so that nesting past kMaxJsonDepth can tell a value that holds itself
// from one that is merely deep.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "modules/json/mod_json.h"
#include "object/containers/dict.h"
#include "object/numbers/floatrepr.h"
#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace builtins {

using namespace object;

namespace jsonmod {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Bytes copied without escaping: printable ASCII other than " and \.
struct PlainTable {
  bool plain[256] = {};
  constexpr PlainTable() {
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  }
};
constexpr PlainTable kPlain;

void appendU(std::string& out, uint32_t unit) {
  char buf[6] = {'\\', 'u', kHex[(unit >> 12) & 15], kHex[(unit >> 8) & 15], kHex[(unit >> 4) & 15], kHex[unit & 15]};
  out.append(buf, 6);
}

// The code point of the UTF-8 sequence at s[i] and its length; an invalid
// byte is U+FFFD of length 1.
int32_t decodeAt(std::string_view s, size_t i, size_t& len) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  auto cont = [&](size_t k) { return k < s.size() && (b(k) & 0xC0) == 0x80; };
  len = 1;
  if (c >= 0xC2 && c <= 0xDF && cont(i + 1)) {
    len = 2;
    return ((c & 0x1F) << 6) | (b(i + 1) & 0x3F);
  }
  if (c >= 0xE0 && c <= 0xEF && cont(i + 1) && cont(i + 2)) {
    int32_t cp = ((c & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
    if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
      len = 3;
      return cp;
    }
  }
  if (c >= 0xF0 && c <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
    int32_t cp = ((c & 0x07) << 18) | ((b(i + 1) & 0x3F) << 12) | ((b(i + 2) & 0x3F) << 6) | (b(i + 3) & 0x3F);
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      len = 4;
      return cp;
    }
  }
  return 0xFFFD;
}

void quote(std::string& out, std::string_view s) {
  out += '"';
  size_t i = 0, n = s.size();
  while (i < n) {
    size_t from = i;
    while (i < n && kPlain.plain[static_cast<unsigned char>(s[i])]) ++i;
    out.append(s.data() + from, i - from);
    if (i >= n) break;
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default: appendU(out, c);
      }
      ++i;
      continue;
    }
    size_t len;
    int32_t cp = decodeAt(s, i, len);
    i += len;
    if (cp < 0x10000) {
      appendU(out, static_cast<uint32_t>(cp));
    } else {
      uint32_t v = static_cast<uint32_t>(cp) - 0x10000;
      appendU(out, 0xD800 + (v >> 10));
      appendU(out, 0xDC00 + (v & 0x3FF));
    }
  }
  out += '"';
}

class Encoder {
 public:
  Encoder(std::string& out, bool sort_keys, std::string_view item_sep, std::string_view kv_sep)
      : out_(out), sort_keys_(sort_keys), item_sep_(item_sep), kv_sep_(kv_sep) {}

  Result<bool> encode(const Value& v) {
    switch (v.tag()) {
      case Value::Tag::None: out_ += "null"; return true;
      case Value::Tag::Bool: out_ += v.AsBool() ? "true" : "false"; return true;
      case Value::Tag::Int: {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v.AsSmallInt());
        out_.append(buf, static_cast<size_t>(r.ptr - buf));
        return true;
      }
      case Value::Tag::Float: {
        double f = v.AsFloat();
        if (std::isinf(f)) out_ += f > 0 ? "Infinity" : "-Infinity";
        else if (std::isnan(f)) out_ += "NaN";
        else AppendFloat(out_, f);
        return true;
      }
      case Value::Tag::Heap: break;
      default: return false;
    }
    switch (v.obj()->kind()) {
      case Kind::Str: quote(out_, v.as<Str>()->view()); return true;
      case Kind::BigInt: out_ += IntToString(v); return true;
      case Kind::List: return sequence(v.obj(), v.as<List>()->items);
      case Kind::Tuple: return sequence(v.obj(), v.as<Tuple>()->items());
      case Kind::Dict: return dict(v.as<Dict>());
      default: return false;
    }
  }

 private:
  Status enter(const Obj* container) {
    stack_.push_back(container);
    if (stack_.size() <= static_cast<size_t>(kMaxJsonDepth)) return Ok();
    std::vector<const Obj*> seen = stack_;
    std::sort(seen.begin(), seen.end());
    if (std::adjacent_find(seen.begin(), seen.end()) != seen.end())
      return Err("ValueError", "Circular reference detected");
    return Err("RecursionError", "maximum recursion depth exceeded while encoding a JSON object");
  }

  Result<bool> sequence(const Obj* container, const std::vector<Value>& items) {
    TRY(enter(container));
    out_ += '[';
    for (size_t i = 0; i < items.size(); ++i) {
      if (i) out_ += item_sep_;
      if (!TRY(encode(items[i]))) return false;
    }
    out_ += ']';
    stack_.pop_back();
    return true;
  }

  Result<bool> dict(Dict* d) {
    TRY(enter(d));
    int64_t n = d->size();
    std::vector<int64_t> order(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
      if (!d->KeyAt(i).Is(Kind::Str)) return false;
      order[static_cast<size_t>(i)] = i;
    }
    if (sort_keys_)
      std::stable_sort(order.begin(), order.end(), [d](int64_t a, int64_t b) {
        return d->KeyAt(a).as<Str>()->view() < d->KeyAt(b).as<Str>()->view();
      });
    out_ += '{';
    bool first = true;
    for (int64_t i : order) {
      if (!first) out_ += item_sep_;
      first = false;
      quote(out_, d->KeyAt(i).as<Str>()->view());
      out_ += kv_sep_;
      if (!TRY(encode(d->ValueAt(i)))) return false;
    }
    out_ += '}';
    stack_.pop_back();
    return true;
  }

  std::string& out_;
  bool sort_keys_;
  std::string_view item_sep_, kv_sep_;
  std::vector<const Obj*> stack_;
};

}  // namespace
}  // namespace jsonmod

Result<bool> EncodeJSON(std::string& out, const Value& v, bool sort_keys, std::string_view item_sep,
                        std::string_view kv_sep) {
  return jsonmod::Encoder(out, sort_keys, item_sep, kv_sep).encode(v);
}

}  // namespace builtins
