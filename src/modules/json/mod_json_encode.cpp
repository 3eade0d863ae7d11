// The JSON writer: one pass over a tree of plain values into one buffer.
//
// Value kinds are told apart by their concrete type, never by class: an
// instance of a subclass of dict or str is declined, and the script-level
// encoder of the json module takes over. Strings go through the shared
// escaper in its ASCII style. The containers being written are kept on a stack,
// so that nesting past kMaxJsonDepth can tell a value that holds itself
// from one that is merely deep.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "jsontext/json_string.h"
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

// Strings stay pure ASCII, as the language's json.dumps writes them.
constexpr auto kAscii = jsontext::StringStyle::kAscii;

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
      case Kind::Str: jsontext::WriteJsonString(out_, v.as<Str>()->view(), kAscii); return true;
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

  Result<bool> sequence(const Obj* container, std::span<const Value> items) {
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
      jsontext::WriteJsonString(out_, d->KeyAt(i).as<Str>()->view(), kAscii);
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
