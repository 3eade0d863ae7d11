// See json_values.h. Built on nlohmann's SAX parser, which hands over the
// raw text of every non-integral or oversized number, so big integers stay
// exact.
#include "script/json_values.h"

#include <gmp.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "object/containers/dict.h"
#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/text/str.h"

namespace script {
namespace {

using object::Value;
using nlohmann::json;

// The parser calls one method per JSON event, and a false return stops the parse. Scalars go
// straight to put; a container is attached to its parent when it opens and filled while it is on
// top of stack_.
class Builder final : public nlohmann::json_sax<json> {
 public:
  bool null() override { return put(Value()); }
  bool boolean(bool b) override { return put(Value::Bool(b)); }
  bool number_integer(number_integer_t n) override { return put(object::MakeInt(n)); }
  bool number_unsigned(number_unsigned_t n) override {
    // Values up to INT64_MAX fit the signed form; 9223372036854775808 is one too many and goes
    // through its decimal text.
    if (n <= static_cast<number_unsigned_t>(INT64_MAX)) return put(object::MakeInt(static_cast<int64_t>(n)));
    return put(bigFrom(std::to_string(n)));
  }
  bool number_float(number_float_t d, const string_t& raw) override {
    // Integers too large for 64 bits also arrive here, with d already rounded. Raw text without a
    // point or exponent marks them, and they are built from the digits. 1e3 has an exponent, so it
    // stays a float.
    if (raw.find_first_of(".eE") == std::string::npos) return put(bigFrom(raw));
    return put(Value::Float(d));
  }
  bool string(string_t& s) override { return put(Value(object::NewStr(std::move(s)))); }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return open(Value(object::NewDict())); }
  bool key(string_t& k) override {
    // Kept until the next put, which stores the member's value under it.
    key_ = Value(object::NewStr(std::move(k)));
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Value(object::NewList())); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& e) override {
    error_ = e.what();
    pos_ = pos;
    return false;
  }

  Value result;
  std::string error_;
  size_t pos_ = 0;

 private:
  static Value bigFrom(const std::string& digits) {
    mpz_t z;
    mpz_init(z);
    mpz_set_str(z, digits.c_str(), 10);
    Value v = object::MakeBig(z);
    mpz_clear(z);
    return v;
  }
  bool put(Value v) {
    // With no container open, the value is the whole document.
    if (stack_.empty()) {
      result = std::move(v);
      return true;
    }
    Value& top = stack_.back();
    if (auto* l = top.dyn<object::List>()) {
      l->items.push_back(std::move(v));
      return true;
    }
    // Uses up key_. A failed Set ends the parse without a message, so JsonToValue falls back to
    // "invalid JSON".
    return top.as<object::Dict>()->Set(std::move(key_), std::move(v)).ok();
  }
  bool open(Value container) {
    // The size is read before the push, so 1000 open containers are accepted and the 1001st is
    // refused.
    if (static_cast<int>(stack_.size()) >= kMaxJsonDepth) {
      error_ = "nesting too deep";
      return false;
    }
    // Both handles refer to one container, so what is added through the stack shows up in the
    // parent. Attaching must come before any inner key arrives: in {"a":{"b":1}} the inner dict
    // has to take "a" before "b" overwrites key_.
    Value copy = container;
    if (!put(std::move(copy))) return false;
    stack_.push_back(std::move(container));
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }

  std::vector<Value> stack_;
  Value key_;
};

}  // namespace

object::Result<Value> JsonToValue(std::string_view text) {
  Builder b;
  // The last two arguments make text after the value an error and refuse comments.
  bool ok = json::sax_parse(text.begin(), text.end(), &b, json::input_format_t::json, true, false);
  if (!ok) return object::Err("ValueError", b.error_.empty() ? std::string("invalid JSON") : b.error_);
  return std::move(b.result);
}

}  // namespace script
